/*
 * Paints a track and, over it, a bar whose length follows the current value. Only setDoubleValue
 * asks for a repaint; the range and colour setters just store, so call them before it.
 */
#include "ui/controls/KQProgressIndicator.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace kq {

namespace {

// The desktop's quaternary label colour: its text colour at a tenth.
QColor quaternaryLabelColor(const QWidget& view) {
    QColor color = view.palette().color(QPalette::WindowText);
    color.setAlphaF(0.1f);
    return color;
}

}  // namespace

KQProgressIndicator::KQProgressIndicator(QWidget* parent) : QWidget(parent) {}

void KQProgressIndicator::setDoubleValue(double value) {
    m_value = value;
    update();
}

void KQProgressIndicator::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF drawn = event->rect();
    painter.fillRect(drawn, m_backgroundColor.isValid() ? m_backgroundColor : quaternaryLabelColor(*this));
    // A value of 30 between 20 and 60 gives 0.25. The two limits must differ, and both start at 0.
    const double fraction = (m_value - m_minValue) / (m_maxValue - m_minValue);
    painter.fillRect(QRectF(drawn.x(), drawn.y(), fraction * drawn.width(), drawn.height()),
                     m_foregroundColor.isValid() ? m_foregroundColor : kDefaultForegroundColor);
}

}  // namespace kq
