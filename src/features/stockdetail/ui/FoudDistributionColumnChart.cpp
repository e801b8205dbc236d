/*
 * Draws four fund values as columns from a common zero line, each with its title and figure, over
 * a grid. showColumnChartData() only stores the values and asks for a repaint; drawRect() then
 * finds the largest magnitude, which sets the scale for all columns, and draws the grid before the
 * columns so that they lie on top.
 */
#include "features/stockdetail/ui/FoudDistributionColumnChart.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <cmath>

namespace kq {

namespace {

// Indexed together with m_arrayData, so the order has to match FundDistribution::columnValues().
constexpr const char* kTitles[] = {"净超大", "净大单", "净中单", "净小单"};

}  // namespace

FoudDistributionColumnChart::FoudDistributionColumnChart(QWidget* parent) : BaseDrawView(parent) {}

void FoudDistributionColumnChart::showColumnChartData(const std::optional<FundDistribution>& record) {
    const auto values = FundDistribution::columnValues(record);
    m_arrayData.assign(values.begin(), values.end());
    update();
}

void FoudDistributionColumnChart::calculateAbsMax() {
    // Without data the old maximum stays, but drawDatas() then draws no column that could use it.
    if (m_arrayData.empty()) {
        return;
    }
    m_absMax = 0;
    for (const float value : m_arrayData) {
        if (std::fabs(value) > m_absMax) {
            m_absMax = std::fabs(value);
        }
    }
}

QRectF FoudDistributionColumnChart::calculateDataCGRect(float value, int index) const {
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    const float t = kTextTitleheight;
    const float zero = t + (h - t) / 2;
    // All values 0 leave no scale: the columns lie flat on the zero line.
    const float scale = m_absMax > 0 ? ((h - t - 25) / 2) / m_absMax : 0.0f;
    // The largest magnitude fills half of h - t - 25. If that room is 100 and m_absMax is 8, a
    // value of -4 gives -25, a column 25 tall.
    float height = value * scale;
    // A NaN value never wins the comparison in calculateAbsMax() and arrives here as NaN; an
    // infinite one makes the scale 0 and its own product NaN. Both end up flat.
    if (!std::isfinite(height)) {
        height = 0;
    }
    // Four columns leave five equal gaps. For a width of 200 and columns of 20 the gap is 24, and
    // the columns start at 24, 68, 112 and 156.
    const float gap = (w - 4 * kColumnWidth) / 5;
    const float x = gap * static_cast<float>(index + 1) + static_cast<float>(index) * kColumnWidth;
    if (height > 0) {
        return {x, zero, kColumnWidth, height};
    }
    // Turning the height positive makes y the upper edge, which drawDatas() compares with the zero
    // line to place the figure.
    return {x, zero + height, kColumnWidth, -height};
}

void FoudDistributionColumnChart::drawRect() {
    // Has to come first, as calculateDataCGRect() scales by m_absMax.
    calculateAbsMax();
    drawX();
    drawY();
    drawDatas();
}

void FoudDistributionColumnChart::drawX() {
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    const float t = kTextTitleheight;
    const QColor color = ThemeColors::colorWithName("stocks-FoudDistribution-X-Y", 1);
    for (int i = 0; i <= 6; ++i) {
        const float y = t + static_cast<float>(i) * (h - t) / 6;
        drawLineStarPoint(QPointF(0, y), QPointF(w, y), i % 3 != 0, color);
    }
}

void FoudDistributionColumnChart::drawY() {
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    const QColor color = ThemeColors::colorWithName("stocks-FoudDistribution-X-Y", 1);
    drawLineStarPoint(QPointF(0, kTextTitleheight), QPointF(0, h), false, color);
    drawLineStarPoint(QPointF(w, kTextTitleheight), QPointF(w, h), false, color);
}

void FoudDistributionColumnChart::drawDatas() {
    if (m_arrayData.size() < 4) {
        return;
    }
    const float zero = kTextTitleheight + (static_cast<float>(height()) - kTextTitleheight) / 2;
    for (int i = 0; i < 4; ++i) {
        const float value = m_arrayData[static_cast<size_t>(i)];
        const QRectF column = calculateDataCGRect(value, i);
        drawConstomerRect(column,
                          ThemeColors::colorWithName(
                              value < 0 ? "stocks-FoudDistribution-1" : "stocks-FoudDistribution-4", 1));
        drawText(QString::fromStdString(LocalizedString(kTitles[i])),
                 QPointF(column.x(), kTextTitleheight / 4 - 2),
                 ThemeColors::colorWithName("g-appSecondColor", 1), 12);
        // The figure goes at the column's far end from the zero line. A flat column starts on that
        // line, so its figure goes below.
        const double textY = column.y() < zero ? column.y() - 14 : column.y() + column.height();
        drawText(QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(value)),
                 QPointF(column.x(), textY), ThemeColors::colorWithName("g-appColor", 1), 12);
    }
}

}  // namespace kq
