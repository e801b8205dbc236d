#include "ui/controls/KQPercent_view.h"

#include <QPainter>

namespace kq {

KQPercent_view::KQPercent_view(QWidget* parent) : QWidget(parent) {}

void KQPercent_view::showData(float fraction, float /*ignored*/, const QColor& color) {
    if (fraction > 1.0f) {
        return;
    }
    m_backColor = color.isValid() ? color : kDefaultColor;
    m_percent = std::max(fraction, 0.0f);
    update();
}

QString KQPercent_view::getStr(float value) {
    return QString::asprintf("%.2f%%", static_cast<double>(value * 100));
}

QRectF KQPercent_view::barRect() const {
    return barRectIn(size(), m_percent);
}

QRectF KQPercent_view::barRectIn(QSize size, float percent) {
    // The product is taken in single precision; the bar spans the full height, so y up or down is the same.
    const float width = static_cast<float>(size.width()) * percent;
    return QRectF(0, 0, width, size.height());
}

void KQPercent_view::paintEvent(QPaintEvent*) {
    if (!m_backColor.isValid()) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(barRect(), m_backColor);
}

}  // namespace kq
