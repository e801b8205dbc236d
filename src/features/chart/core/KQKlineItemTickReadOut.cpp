// The tick chart's hover read-out.
#include "features/chart/core/KQKlineItemTick.h"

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

constexpr std::array<double, 4> kCrossHairDash = {2, 2, 4, 4};
// How far the time box keeps from the chart's edges: half its width.
constexpr double kTimeBoxHalf = 40;

// Only a value above zero gets an explicit plus; a negative one brings its own sign from the
// format. So 1.234 gives "+1.23%", -0.5 gives "-0.50%" and 0 gives "0.00%".
std::string percentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, percent > 0 ? "+%.2f%%" : "%.2f%%", percent);
    return text;
}

}  // namespace

// The index is a position among the visible ticks, not in the whole list; callers pass -1 when no
// tick is hovered.
void KQKlineItemTick::tellIndicators(ChartCanvas& canvas, int64_t index) {
    if (m_klineZB) {
        m_klineZB->mouseMoveAtIndex(canvas, index);
    }
    for (auto& indicator : m_JSZBObjs) {
        indicator->mouseMoveAtIndex(canvas, index);
    }
}

// Settles which visible tick is hovered, then hands that tick and the centre of its slot to the
// helpers below, so that cross-hair, dot and boxes agree. m_currentIndex carries the choice from
// one frame to the next.
void KQKlineItemTick::drawShowData(ChartCanvas& canvas) {
    const double start = m_ux();
    if (!mouseInside()) {
        // Forgetting the position here lets the next hover start from the pointer rather than from
        // an old cursor.
        m_currentIndex = kNoIndex;
        if (mode() == kModeFull && m_currentCount > 0) {
            // The count is tested first because it is unsigned: with no visible ticks,
            // m_currentCount - 1 would wrap round to a huge position.
            drawMouseInsideShowDataWithContext(canvas, visible(m_currentCount - 1), start);
        }
        tellIndicators(canvas, -1);
        return;
    }
    const double px = mousePoint().x;
    const double w = stepWidth();
    // Testing the step here keeps the division below from dividing by zero; stepWidth() is 0 while
    // there is no window. Excluding the left edge itself makes the quotient positive, so the
    // pointer gives position 0 or above.
    if (px <= m_x() || px >= m_maxX() || w <= 0) {
        tellIndicators(canvas, -1);
        return;
    }
    // Rounding up and taking one off gives a slot its right edge but not its left. With m_x() 50
    // and a step of 8, a pointer at 67 gives 17 / 8 = 2.125, rounded up to 3, so position 2; at 66
    // the quotient is exactly 2, so position 1.
    int64_t k =
        std::clamp<int64_t>(KLineWindow::truncated(std::ceil((px - m_x()) / w)), INT32_MIN, INT32_MAX) - 1;
    // The keyboard cursor wins until the mouse moves again (which clears it).
    if (m_currentIndex == kNoIndex || m_currentIndex == k) {
        m_currentIndex = k;
    } else {
        k = m_currentIndex;
    }
    // When the ticks do not fill the pane, the pointer can stand over a slot that has none.
    // Nothing is drawn then, and visible() is not asked for a position past the end.
    if (k < 0 || k >= static_cast<int64_t>(m_currentCount)) {
        return;
    }
    const ItemTradeTick& tick = visible(static_cast<size_t>(k));
    // The middle of the slot, wherever in it the pointer stands: position 2 with m_x() 50 and a
    // step of 8 gives 50 + 16 + 4 = 70.
    const double x = m_x() + static_cast<double>(k) * w + w / 2;
    drawMouseInsideLineWithContext(canvas, x);
    if (mode() == kModeFull) {
        drawMouseInsideShowDataWithContext(canvas, tick, start);
    }
    tellIndicators(canvas, k);
    drawShowDataCircleWithContext(canvas, tick, x);
    drawShowDataTextWithContext(canvas, tick);
    drawShowDataTimeWithContext(canvas, tick, x);
}

// The line ends at m_dmaxY(), which is also the top of the time box, so the two meet.
void KQKlineItemTick::drawMouseInsideLineWithContext(ChartCanvas& canvas, double x) {
    const std::array<ChartPoint, 2> line = {ChartPoint{x, m_uy()}, ChartPoint{x, m_dmaxY()}};
    canvas.strokeSegments(line, lineColor(), 1, kCrossHairDash);
}

void KQKlineItemTick::drawMouseInsideShowDataWithContext(ChartCanvas& canvas, const ItemTradeTick& tick,
                                                         double startX) {
    const float price = tick.price();
    // Without a previous close the percentage and the colours are measured from the middle of the
    // price range instead: a range of 10 to 12 gives 11.
    const double base = m_prevClose != 0 ? m_prevClose : (static_cast<double>(m_maxPrice) + m_minPrice) / 2;
    const double percent = (price - base) / base * 100;
    std::string percentValue;
    std::string changeValue;
    // A zero price against a zero base is 0 / 0, which is NaN. Both texts then stay empty, though
    // their labels are still drawn.
    if (!std::isnan(percent)) {
        const std::string difference =
            ReportBase::formatPrice(static_cast<double>(price) - m_prevClose, stockCode());
        percentValue = percentText(percent);
        changeValue = percent > 0 ? "+" + difference : difference;
    }
    const ThemeColor appColor = ThemeColor::colorWithName(ThemeColor::kAppColor);
    // Compared with the same base as the percentage, so colour and sign agree. A price equal to
    // the base, or one that is NaN, takes the third colour.
    const ThemeColor direction = price > base ? riseColor() : price < base ? fallColor() : pingColor();
    const int16_t flag = tick.inOutFlag();
    const std::string side = LocalizedString(flag == ItemTradeTick::kOuter   ? "外盘"
                                             : flag == ItemTradeTick::kInner ? "内盘"
                                                                             : "不明盘");
    const ThemeColor sideColor = ThemeColor::colorWithValue(flag == ItemTradeTick::kOuter   ? 1.0f
                                                            : flag == ItemTradeTick::kInner ? -1.0f
                                                                                            : 0.0f);
    struct Entry {
        // A key for LocalizedString(), looked up only when the entry is drawn; the value is
        // already finished text.
        const char* label;
        std::string value;
        ThemeColor color;
    };
    // The order is also the priority: drawing goes from left to right and stops once the width is
    // used up, so what stands last is lost first.
    std::vector<Entry> entries = {
        {"价格", ReportBase::formatPrice(stockCode(), price), direction},
        {"涨幅", percentValue, direction},
        {"涨跌", changeValue, direction},
        {"量", ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.volume()), appColor},
        {"额", ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.amount()), appColor},
        {"盘型", side, sideColor},
    };
    if (ReportBase::isHK(stockCode())) {
        // The handler is tested before the call because calling an empty std::function throws. An
        // unset handler and a seat without a name both end as "--".
        const auto seat = m_brokerName ? m_brokerName(tick.wBrokerNo(), m_isAnpan) : std::nullopt;
        entries.push_back({"对手席位", seat.value_or("--"), appColor});
    }
    // One label's height serves for the whole row, so all entries share the same y and sit centred
    // in the band.
    const double h = canvas.textSize(LocalizedString("价格"), kChartFontSize).height;
    const double y = (kReadOutBand - h) / 2;
    double x = startX;
    for (const Entry& entry : entries) {
        const std::string label = LocalizedString(entry.label);
        canvas.drawText(label, {x, y}, appColor, kChartFontSize);
        x += canvas.textSize(label, kChartFontSize).width + kReadOutGap;
        canvas.drawText(entry.value, {x, y}, entry.color, kChartFontSize);
        x += std::min(canvas.textSize(entry.value, kChartFontSize).width, kReadOutValueWidth) + kReadOutGap;
        if (x > m_ux() + m_uwidth()) {
            break;  // a narrow chart drops the trailing entries
        }
    }
}

void KQKlineItemTick::drawShowDataCircleWithContext(ChartCanvas& canvas, const ItemTradeTick& tick,
                                                    double x) {
    const double y = yOfPrice(tick.price());
    if (std::isnan(y)) {
        return;
    }
    // The ellipse is placed by its top left corner, so half the diameter is taken off both ways to
    // centre it on the price.
    const double r = kHoverDotDiameter / 2;
    canvas.fillEllipse({x - r, y - r, kHoverDotDiameter, kHoverDotDiameter}, lineColor());
}

void KQKlineItemTick::drawShowDataTextWithContext(ChartCanvas& canvas, const ItemTradeTick& tick) {
    const double y = yOfPrice(tick.price());
    if (std::isnan(y)) {
        return;
    }
    // The box fills the left inset beside the pane and is centred on the price: at y 100 it
    // reaches from 91 to 109.
    const ChartRect box{0, y - kPriceBoxHeight / 2, edgeInset().left, kPriceBoxHeight};
    // The fill has to come first, or it would cover the outline and the text.
    canvas.fillRects(std::span(&box, 1), ThemeColor::colorWithName("kline-PriceBackGroundColor"));
    canvas.strokeRects(std::span(&box, 1), lineColor(), 1);
    const std::string text = ReportBase::formatPrice(stockCode(), tick.price());
    const ChartSize size = canvas.textSize(text, kChartFontSize);
    canvas.drawText(text, {(box.width - size.width) / 2, y - size.height / 2},
                    ThemeColor::colorWithName(ThemeColor::kAppColor), kChartFontSize);
}

void KQKlineItemTick::drawShowDataTimeWithContext(ChartCanvas& canvas, const ItemTradeTick& tick, double x) {
    // Near an edge the box stops while the cross-hair goes on: with a pane from 50 to 450, an x of
    // 60 gives centre 90 and a box from 50 to 130. NaN is handled apart because std::clamp would
    // hand it back unchanged.
    const double centre = std::isnan(x) ? m_maxX() - kTimeBoxHalf
                                        : std::clamp(x, m_x() + kTimeBoxHalf, m_maxX() - kTimeBoxHalf);
    const ChartRect box{centre - kTimeBoxHalf, m_dmaxY(), kTimeBoxWidth, kPriceBoxHeight};
    canvas.fillRects(std::span(&box, 1), ThemeColor::colorWithName("kline-PriceBackGroundColor"));
    canvas.strokeRects(std::span(&box, 1), lineColor(), 1);
    // Date and time are digits packed into integers, so a time of 143005 reads "14:30"; the
    // seconds are not shown.
    const std::string text = DateUtils::convertDateToStringWithIntValue(tick.date(), "yyyyMMdd", "MM/dd") +
                             " " + DateUtils::convertTimeToStringWithIntValue(tick.time(), "HHmmss", "HH:mm");
    const ChartSize size = canvas.textSize(text, kChartFontSize);
    canvas.drawText(text, {centre - size.width / 2, box.y + (box.height - size.height) / 2},
                    ThemeColor::colorWithName(ThemeColor::kAppColor), kChartFontSize);
}

}  // namespace kq
