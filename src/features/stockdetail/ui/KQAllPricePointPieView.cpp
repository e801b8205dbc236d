/*
 * Turns a list of volumes into pie slices and paints them with their labels. showPieChartData
 * stores the slices and shows or hides the widget; paintEvent works from the stored slices alone.
 */
#include "features/stockdetail/ui/KQAllPricePointPieView.h"

#include "features/stockdetail/core/PricePointStatistics.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <cmath>

namespace kq {

KQAllPricePointPieView::KQAllPricePointPieView(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
}

void KQAllPricePointPieView::showPieChartData(const std::vector<double>& values) {
    if (values.empty()) {
        m_slices.clear();
        hide();
        return;
    }
    m_slices = PricePointStatistics::pieSlices(values);
    show();
    update();
}

void KQAllPricePointPieView::paintEvent(QPaintEvent*) {
    int64_t sum = 0;
    for (const int32_t slice : m_slices) {
        sum += slice;
    }
    // With volumes that are all zero the widget can be visible yet draws nothing, and the division
    // by the sum below is never reached.
    if (sum <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {ThemeColors::colorWithName("g-red"), ThemeColors::colorWithName("g-blue"),
                             ThemeColors::colorWithName("g-appColor")};
    const QRectF disc(kSide / 2.0 - kRadius, kSide / 2.0 - kRadius, 2.0 * kRadius, 2.0 * kRadius);
    QFont label = font();
    label.setPixelSize(10);
    painter.setFont(label);
    // From twelve o'clock, clockwise.
    double start = 90.0;
    for (size_t i = 0; i < m_slices.size(); ++i) {
        // Dividing by the actual sum closes the circle even if rounded slices miss 1000. Qt counts
        // angles counterclockwise in sixteenths of a degree, hence the minus sign and the factor
        // 16: slices 500, 300, 200 span -180, -108 and -72 degrees.
        const double span = -360.0 * m_slices[i] / static_cast<double>(sum);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors[i % 3]);
        painter.drawPie(disc, static_cast<int>(std::lround(start * 16)),
                        static_cast<int>(std::lround(span * 16)));
        if (m_slices[i] > 0) {
            // The label sits at 0.6 of the radius on the slice's bisector; y is subtracted because
            // it grows downwards. A first slice of 500 has its middle at 0 degrees, so its label
            // centres on (80.4, 54).
            const double middle = (start + span / 2) * M_PI / 180.0;
            const QPointF at(kSide / 2.0 + std::cos(middle) * kRadius * 0.6,
                             kSide / 2.0 - std::sin(middle) * kRadius * 0.6);
            painter.setPen(Qt::white);
            painter.drawText(QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter,
                             QString::fromStdString(PricePointStatistics::pieLabel(m_slices, i)));
        }
        start += span;
    }
}

}  // namespace kq
