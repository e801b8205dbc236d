/*
 * Draws a scroll bar as a bare rounded knob, half as thick as the style's slider, with no groove
 * or buttons.
 */
#include "ui/KQMyScroller.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace kq {

KQMyScroller::KQMyScroller(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    // Only the knob is painted, so Qt must still draw what lies behind the rest of the bar.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void KQMyScroller::setLightKnob(bool light) {
    m_lightKnob = light;
    update();
}

QRectF KQMyScroller::thinKnobRect(const QRectF& knob, Qt::Orientation orientation) {
    QRectF thin = knob;
    if (orientation == Qt::Horizontal) {
        const double height = std::round(knob.height() / 2);
        thin.setY(knob.y() + std::trunc((std::trunc(knob.height()) - height) / 2));
        thin.setHeight(height);
    } else {
        const double width = std::round(knob.width() / 2);
        // A knob 15 wide at 0 becomes 8 wide at 3: half of 15 rounds up to 8, and half of the
        // remaining 7 is truncated. setX() keeps the right edge, so the width has to be set after
        // it.
        thin.setX(knob.x() + std::trunc((std::trunc(knob.width()) - width) / 2));
        thin.setWidth(width);
    }
    return thin;
}

void KQMyScroller::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect knob =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (!knob.isValid()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_lightKnob ? kLightKnob : kDarkKnob);
    painter.drawRoundedRect(thinKnobRect(knob, orientation()), kKnobRadius, kKnobRadius);
}

}  // namespace kq
