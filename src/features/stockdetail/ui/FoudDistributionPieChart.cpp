/*
 * Draws the pie's legend and the two net figures itself, and leaves the slices to a child PieChart
 * that takes its values and colours back from this object as its data source. A new record passes
 * through showPieChartData, which stores the slices, texts and colours first and then calls
 * reloadData for the child and update for its own painting. drawRect only reads that stored state,
 * so new values must be in place before either call. The slices and the legend both take their
 * colours from sliceColors by index, so the two orders must match.
 */
#include "features/stockdetail/ui/FoudDistributionPieChart.h"

#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <cmath>

namespace kq {

namespace {

constexpr int kPieLeft = 8;
constexpr int kPieTop = 8;
constexpr int kLegendTop = 5;

// One legend entry in fixed pixels. The text starts after the square and a gap: the first Chinese
// entry has its square at 5 to 19 and its text at 24 to 74, clear of the next square at 85.
struct LegendPlace {
    const char* key;
    int squareLeft;
    int textWidth;
};

}  // namespace

FoudDistributionPieChart::FoudDistributionPieChart(const AppSetting& setting, QWidget* parent)
    : BaseDrawView(parent), m_setting(setting) {
    // The parent widget owns the pie, so m_pie is a plain pointer with no delete here.
    m_pie = adoptByParent(
        std::make_unique<PieChart>(QRectF(0, 0, kPieSide, kPieSide), QPointF(0, 0), kPieRadius), this);
    m_pie->move(kPieLeft, kPieTop);
    m_pie->setShowPercentage(true);
    m_pie->setTextColor(Qt::white);
    m_pie->setDataSource(this);
    m_pie->setDelegate(this);
    m_netColor = ThemeColors::colorWithName("g-appColor");
    m_mainNetColor = m_netColor;
    // Comes after the data source is set. Until a record arrives the slices are the placeholder
    // and three zeros, so the first colour fills the pie.
    m_pie->reloadData();
}

std::vector<QColor> FoudDistributionPieChart::sliceColors() {
    // Looked up at each call instead of being kept, so a repaint of the legend uses the theme's
    // current colours.
    return {ThemeColors::colorWithName("stocks-FoudDistribution-1", 1),
            ThemeColors::colorWithName("stocks-FoudDistribution-2", 1),
            ThemeColors::colorWithName("stocks-FoudDistribution-3", 1),
            ThemeColors::colorWithName("stocks-FoudDistribution-4", 1)};
}

QColor FoudDistributionPieChart::signColor(float value) {
    // Exactly 0 takes the blue key, as negative values do.
    return ThemeColors::colorWithName(value > 0 ? "stocks-FoudDistribution-RED"
                                                : "stocks-FoudDistribution-BLUE");
}

void FoudDistributionPieChart::showPieChartData(const std::optional<FundDistribution>& record) {
    // Cleared before the check, so a missing record also leaves the slice count at 0.
    m_slices.clear();
    if (!record) {
        m_pie->hide();
        return;
    }
    m_pie->show();
    m_slices = record->pieSlices();
    // A record without a single amount is no figure but its absence (a stock just changed, or data withheld
    // from the user): the placeholders stand, not a net flow of 0.
    if (record->inflow == FundDistribution::Amounts{} && record->outflow == FundDistribution::Amounts{}) {
        // Inflows that merely equal the outflows do not come here: such a record still gets
        // formatted figures.
        m_netText = m_mainNetText = QStringLiteral("--");
        m_netColor = m_mainNetColor = ThemeColors::colorWithName("g-appColor");
        m_pie->reloadData();
        update();
        return;
    }
    // Every record refreshes both figures, one order size alone too: they must agree with the columns below.
    const float net = record->netFlow();
    const float mainNet = record->mainForceNetFlow();
    m_netText = QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(net));
    m_mainNetText = QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(mainNet));
    // Judged on the unrounded amount, so a tiny positive flow is red however its text is rounded.
    m_netColor = signColor(net);
    m_mainNetColor = signColor(mainNet);
    m_pie->reloadData();
    update();
}

size_t FoudDistributionPieChart::numberOfSlicesInPieChart(PieChart& /*pieChart*/) {
    return m_slices.size();
}

double FoudDistributionPieChart::valueForSliceAtIndex(PieChart& /*pieChart*/, size_t index) {
    // Whole tenths of a percent: the pie normalises by the sum.
    return std::trunc(m_slices.at(index));
}

std::optional<QColor> FoudDistributionPieChart::colorForSliceAtIndex(PieChart& /*pieChart*/, size_t index) {
    const auto colors = sliceColors();
    // The modulo keeps the lookup in range: index 4 would take the first colour again.
    return colors[index % colors.size()];
}

void FoudDistributionPieChart::drawRect() {
    const bool english = m_setting.lang() == 3;
    static constexpr LegendPlace kChinese[] = {
        {"主力流出", 5, 50}, {"散户流出", 85, 50}, {"主力流入", 165, 50}, {"散户流入", 250, 50}};
    static constexpr LegendPlace kEnglish[] = {
        {"主力流出", 2, 70}, {"散户流出", 82, 75}, {"主力流入", 165, 70}, {"散户流入", 240, 75}};
    const auto colors = sliceColors();
    const int square = english ? 10 : 14;
    const int gap = english ? 2 : 5;
    QPainter& p = *painter();
    const QFont legendFont = Fonts::boldSystemFontOfSize(10);
    p.setFont(legendFont);
    for (size_t i = 0; i < 4; ++i) {
        const LegendPlace& place = english ? kEnglish[i] : kChinese[i];
        p.fillRect(QRect(place.squareLeft, kLegendTop, square, square), colors[i]);
        p.setPen(ThemeColors::colorWithName("g-appColor"));
        const QRect textBox(place.squareLeft + square + gap, kLegendTop, place.textWidth, 15);
        const QString text = QString::fromStdString(LocalizedString(place.key));
        // A translation wider than its box is cut with an ellipsis, so it cannot run into the next
        // entry.
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, place.textWidth));
    }
    // The two net figures right of the pie: titles at 37 and 67 from the top, figures centred beside them.
    const int titleLeft = kPieLeft + kPieSide + 10;
    // With the pie's 8 + 108 + 10, titles start at 126 and values at 226; a 320 wide view leaves
    // 94 for a value.
    const int valueLeft = titleLeft + 100;
    const int valueRight = width() - 20;
    p.setFont(Fonts::systemFontOfSize(12));
    const auto row = [&](const char* key, int titleTop, int valueTop, const QString& value,
                         const QColor& color) {
        p.setPen(ThemeColors::colorWithName("g-appColor"));
        p.drawText(QRect(titleLeft, titleTop, 100, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(LocalizedString(key)));
        p.setPen(color);
        // Below a width of 246 the difference turns negative, and the clamp makes the box empty
        // instead.
        p.drawText(QRect(valueLeft, valueTop, std::max(0, valueRight - valueLeft), 20), Qt::AlignCenter,
                   value);
    };
    row("净流向", 37, 32, m_netText, m_netColor);
    row("主力净流向", 67, 62, m_mainNetText, m_mainNetColor);
}

}  // namespace kq
