// The candlestick chart's cross-hair read-out: the strip of the bar under the pointer, the dashed lines
// through it and the pointer's price, the date under the chart and the indicators' values at that bar.
#include "features/chart/core/KlineItemKline.h"

#include "features/chart/core/ChartStyle.h"
#include "foundation/DateUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kq {

namespace {

constexpr double kGap = 8;
constexpr std::array<double, 4> kCrossHairDash = {2, 2, 4, 4};
// Half the width of the date box: the box is 80 wide, and its centre stays at least this far from
// the chart's right edge where there is room.
constexpr double kDateBoxHalf = 40;
constexpr double kBoxHeight = 18;

ThemeColor crossHairColor() {
    return ThemeColor::fromRGB(48, 143, 255);
}

ThemeColor appColor() {
    return ThemeColor::colorWithName(ThemeColor::kAppColor);
}

// Centres the text by its measured size: a text 50 wide in a box of 80 starts 15 in. A text wider
// than the box overhangs both sides equally.
void drawBox(ChartCanvas& canvas, const ChartRect& box, const std::string& text) {
    canvas.fillRects(std::span(&box, 1), ThemeColor::colorWithName("kline-PriceBackGroundColor"));
    canvas.strokeRects(std::span(&box, 1), crossHairColor(), 1);
    const ChartSize size = canvas.textSize(text, kChartFontSize);
    canvas.drawText(text, {box.x + (box.width - size.width) / 2, box.y + (box.height - size.height) / 2},
                    appColor(), kChartFontSize);
}

}  // namespace

// The index counts from the first visible bar and must name a visible one; the kline window must
// be set. The strip is filled before the values are written, or it would cover them.
void KlineItemKline::drawCrossHairReadOut(ChartCanvas& canvas, int64_t index) {
    const double w = m_klineWindow->currentW();
    // The middle of the bar, by the same formula as the ex-rights icons: with w = 8 and index 5 it
    // is 43 points right of m_x().
    const double x = m_x() + static_cast<double>(index) * w + (w - 2) / 2;
    // The strip over the price pane.
    const ChartRect strip{m_x() + 1, m_y(), m_width() - 2, kReadOutBand};
    canvas.fillRects(std::span(&strip, 1), ThemeColor::colorWithName("kline-showdata"));
    const std::array<ChartPoint, 2> vertical = {ChartPoint{x, m_uy() + kReadOutBand},
                                                ChartPoint{x, m_dmaxY()}};
    canvas.strokeSegments(vertical, crossHairColor(), 1, kCrossHairDash);
    drawCrossHairBarValues(canvas, index, m_ux() + kGap);
    // The bar's date right under the indicator pane.
    const size_t bar = m_currentFirst + static_cast<size_t>(index);
    // The line follows the bar exactly, but the box stops at the edges: in a chart from 0 to 600,
    // a bar at 590 gets a box from 520 to 600. In a chart narrower than the box the left edge
    // wins.
    const double centre = std::max(m_x() + kDateBoxHalf, std::min(m_maxX() - kDateBoxHalf, x));
    drawBox(canvas, {centre - kDateBoxHalf, m_dmaxY(), 2 * kDateBoxHalf, kBoxHeight},
            mouseInsideDateText(m_klineData->date(bar), m_klineData->time(bar)));
    // The pointer's price, inside the price pane only.
    const double y = mousePoint().y;
    // The height test guards the division below.
    if (y > m_uy() && y < m_umaxY() && m_uheight() > 0) {
        const std::array<ChartPoint, 2> horizontal = {ChartPoint{m_ux(), y}, ChartPoint{m_maxX(), y}};
        canvas.strokeSegments(horizontal, crossHairColor(), 1, kCrossHairDash);
        // Linear from the highest price at the pane's top to the lowest at its bottom: for a range
        // of 20 to 10 over 200 points, a pointer 50 below the top reads 17.5.
        const double price = m_highestKline - (static_cast<double>(m_highestKline) - m_lowestKline) /
                                                  m_uheight() * (y - m_uy());
        // The box fills the left margin and is centred on the horizontal line.
        drawBox(canvas, {0, y - kBoxHeight / 2, edgeInset().left, kBoxHeight},
                ReportBase::formatPrice(stockCode(), price));
    }
}

// Writes label and value pairs from startX rightwards, each placed by the measured width of what
// came before.
void KlineItemKline::drawCrossHairBarValues(ChartCanvas& canvas, int64_t index, double startX) {
    const size_t bar = m_currentFirst + static_cast<size_t>(index);
    const ChartSeries& bars = *m_klineData;
    // bar indexes the whole series, so the first visible bar is still compared with the one just
    // out of view. The test for bar > 0 must come first: bar is unsigned, and bar - 1 would wrap
    // round at 0.
    const bool hasPrevious = bar > 0 && bar - 1 < bars.size();
    const float previous = hasPrevious ? bars.close(bar - 1) : 0;
    const float change = hasPrevious ? bars.close(bar) - previous : 0;
    std::string changeText = "--";
    if (hasPrevious) {
        char percent[32];
        // A previous close of 0 gives a rate of 0 instead of a division by zero.
        const double rate = previous != 0 ? change / previous * 100 : 0;
        // Only a rise needs its sign added, as a fall prints its own minus: from 10 to 10.5 gives
        // (+5.00%), from 10 to 9.5 gives (-5.00%).
        std::snprintf(percent, sizeof percent, change > 0 ? "(+%.2f%%)" : "(%.2f%%)", rate);
        // The number comes first here, while the other calls pass the code first; the argument
        // order selects a different overload.
        changeText = ReportBase::formatPrice(change, stockCode()) + percent;
    }
    // All four prices are coloured against the previous close, not against the bar's own open.
    // Without a previous bar they take the neutral colour.
    const auto direction = [&](float price) {
        if (!hasPrevious || price == previous) {
            return pingColor();
        }
        return price > previous ? riseColor() : fallColor();
    };
    struct Entry {
        std::string label;
        std::string value;
        ThemeColor color;
    };
    const std::string code = stockCode();
    std::vector<Entry> entries = {
        {"开", ReportBase::formatPrice(code, bars.open(bar)), direction(bars.open(bar))},
        {"高", ReportBase::formatPrice(code, bars.high(bar)), direction(bars.high(bar))},
        {"低", ReportBase::formatPrice(code, bars.low(bar)), direction(bars.low(bar))},
        {"收", ReportBase::formatPrice(code, bars.close(bar)), direction(bars.close(bar))},
    };
    // Outside the full mode the strip ends after the four prices.
    if (mode() == kModeFull) {
        entries.push_back({LocalizedString("涨跌幅"), changeText, ThemeColor::colorWithValue(change)});
        entries.push_back({"量", ReportBase::ZXG_alloc_bigFloatPrecision_2(bars.share(bar)), appColor()});
        entries.push_back({LocalizedString("额"),
                           ReportBase::ZXG_alloc_bigFloatPrecision_2(bars.turnover(bar)), appColor()});
    }
    // One label's height serves the whole row, so that all texts share the same y.
    const double h = canvas.textSize("开", kChartFontSize).height;
    const double y = kReadOutBand + (kReadOutBand - h) / 2;
    double x = startX;
    for (const Entry& entry : entries) {
        canvas.drawText(entry.label, {x, y}, appColor(), kChartFontSize);
        x += canvas.textSize(entry.label, kChartFontSize).width + kGap;
        canvas.drawText(entry.value, {x, y}, entry.color, kChartFontSize);
        x += canvas.textSize(entry.value, kChartFontSize).width + kGap;
        if (x > m_ux() + m_uwidth()) {
            break;  // the entry that crossed the edge is drawn whole, the later ones not at all
        }
    }
}

// The year is left out: 20240315 and 143000 give "03/15 14:30".
std::string KlineItemKline::mouseInsideDateText(int32_t date, int32_t time) const {
    return DateUtils::convertDateToStringWithIntValue(date, "yyyyMMdd", "MM/dd") + " " +
           DateUtils::convertTimeToStringWithIntValue(time, "HHmmss", "HH:mm");
}

}  // namespace kq
