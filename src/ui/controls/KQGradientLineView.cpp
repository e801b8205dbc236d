#include "ui/controls/KQGradientLineView.h"

#include <QPaintEvent>
#include <QPainter>

namespace kq {

KQGradientLineView::KQGradientLineView(QWidget* parent) : QWidget(parent) {}

const QGradientStops& KQGradientLineView::gradientStops() {
    static const QGradientStops stops = [] {
        QColor clear = kBaseColor;
        clear.setAlphaF(0);
        return QGradientStops{{0.0, clear}, {0.35, kBaseColor}, {0.65, kBaseColor}, {1.0, clear}};
    }();
    return stops;
}

void KQGradientLineView::paintEvent(QPaintEvent* event) {
    // Across the area being drawn, not the bounds: the gradient spans what is repainted.
    const QRect area = event->rect();
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setStops(gradientStops());
    QPainter painter(this);
    painter.fillRect(area, gradient);
}

}  // namespace kq
