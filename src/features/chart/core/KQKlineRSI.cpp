/*
 * Compares the rises with the falls inside three window lengths for each visible bar and draws the
 * results as lines in a sub-chart. relativeStrength() holds the arithmetic for both classes here,
 * which differ in the values they feed it and in the precision of the sums. calculateRSI() fills
 * the records and their range, and the scale, the lines and the read-out then work from these, so
 * draw() calls it first.
 */
#include "features/chart/core/KQKlineRSI.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

// The order counts: entries 0, 1 and 2 belong to the fields six, twelve and twentyfour in
// periodValue() and to the colours in periodColor().
constexpr std::array<int, 3> kPeriods = {6, 12, 24};

const ThemeColor& periodColor(size_t line) {
    static const std::array<ThemeColor, 3> kColors = {ThemeColor::fromRGB(55, 146, 251),
                                                      ThemeColor::fromRGB(253, 156, 51),
                                                      ThemeColor::fromRGB(207, 100, 229)};
    return kColors[std::min<size_t>(line, 2)];
}

float periodValue(const RSIObject& record, size_t line) {
    return line == 0 ? record.six : line == 1 ? record.twelve : record.twentyfour;
}

// 100 × rises ÷ (rises + falls) over the `n` changes into bars i − n + 1 … i, bar 0 counting as no change;
// the changes are summed in `Sum` precision and the strength narrowed to single precision.
template <typename Sum, typename ValueAt>
float relativeStrength(int64_t i, int n, ValueAt valueAt) {
    Sum up = 0;
    Sum down = 0;
    // Near the start of the series the window is cut at bar 0: with n = 6, bar 2 sees only the
    // changes into bars 2 and 1.
    for (int64_t k = i; k >= std::max<int64_t>(0, i - n + 1); --k) {
        const auto at = static_cast<size_t>(k);
        // Bar 0 has no predecessor, and without this test at − 1 would wrap around to a huge
        // index.
        const float change = k == 0 ? 0 : valueAt(at) - valueAt(at - 1);
        if (change > 0) {
            up += change;
        } else if (change < 0) {
            down += -change;
        }
    }
    // Without a fall there is nothing to divide by. This also covers a window with no change at
    // all, so bar 0 reads 100.
    if (down == 0) {
        return 100;
    }
    // Both sums are divided by the same n, so a shortened window does not skew the ratio. Rises of
    // 3 and falls of 1 give a strength of 3 and a result of 100 × 3 / 4 = 75.
    const auto strength = static_cast<float>((up / static_cast<Sum>(n)) / (down / static_cast<Sum>(n)));
    return static_cast<float>(100.0 * strength / (1.0 + strength));
}

}  // namespace

float KQKlineRSI::getRSIWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    return relativeStrength<float>(i, n, [&series](size_t at) { return series.close(at); });
}

float KQKlineWRSI::getRSIWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    // Each value is narrowed to float before the difference is taken; whole numbers above
    // 16,777,216 may be rounded by that, even though the sums run in double.
    return relativeStrength<double>(i, n, [&series](size_t at) { return static_cast<float>(series.share(at)); });
}

bool KQKlineRSI::calculateRSI() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    m_RSI_Data.clear();
    // Cuts the visible range to the bars that exist; a range starting beyond them leaves no
    // records.
    const size_t end = std::min(currentFirst() + currentCount(), kline_data()->size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const auto bar = static_cast<int64_t>(i);
        m_RSI_Data.push_back({getRSIWithIndex(bar, kPeriods[0]), getRSIWithIndex(bar, kPeriods[1]),
                              getRSIWithIndex(bar, kPeriods[2])});
    }
    // Results lie between 0 and 100, so −1 is below them all and the first value replaces both
    // bounds. Bounds still crossed after the loop show that none was found.
    m_highestRSI = -1;
    m_lowestRSI = std::numeric_limits<float>::max();
    for (const auto& record : m_RSI_Data) {
        for (const float value : {record.six, record.twelve, record.twentyfour}) {
            if (hasValue(value)) {
                m_highestRSI = std::max(m_highestRSI, value);
                m_lowestRSI = std::min(m_lowestRSI, value);
            }
        }
    }
    if (m_lowestRSI > m_highestRSI) {
        m_highestRSI = 0;  // nothing visible has a value
        m_lowestRSI = 0;
    }
    return true;
}

float KQKlineRSI::getRSICoordianteOfYWithValue(float value) const {
    if (!hasValue(value)) {
        return kNoValue;
    }
    // Equal bounds, as when the visible results are all 100, leave no width to scale by. The
    // negated comparison also catches a bound that is NaN.
    if (!(m_highestRSI > m_lowestRSI)) {
        return static_cast<float>(y() + h() / 2);  // an empty range: every value on the middle line
    }
    return rangeY(value, m_highestRSI, m_lowestRSI);
}

void KQKlineRSI::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!calculateRSI()) {
        return;
    }
    drawRSIBox(canvas);
    strokeSubChartLines(
        canvas, std::span<const RSIObject>(m_RSI_Data), static_cast<int>(kPeriods.size()),
        [](const RSIObject& record, int line) { return periodValue(record, static_cast<size_t>(line)); },
        [this](float value) { return getRSICoordianteOfYWithValue(value); },
        [](int line) { return periodColor(static_cast<size_t>(line)); });
}

void KQKlineRSI::drawRSIBox(ChartCanvas& canvas) const {
    constexpr double kFontSize = 12;
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    // `centring` is the share of the text height moved above `top`: 0 hangs the highest label
    // below the upper edge, 0.5 centres the middle one on its guide and 1 stands the lowest on the
    // bottom edge. A range of 20 … 80 is labelled 80, 50 and 20.
    const auto label = [&](float value, double top, double centring) {
        const std::string text = valueText(value, 2);
        const ChartSize size = canvas.textSize(text, kFontSize);
        canvas.drawText(text, {std::max(0.0, x() - size.width - 5), top - size.height * centring}, gray,
                        kFontSize);
    };
    label(m_highestRSI, y(), 0);
    label((m_highestRSI + m_lowestRSI) / 2, y() + 0.5 * h(), 0.5);
    label(m_lowestRSI, y() + h(), 1);
    // Two points make one segment, so these six are the guides at the top, middle and bottom.
    const std::array<ChartPoint, 6> guides = {{
        {x(), y()},
        {x() + w(), y()},
        {x(), y() + 0.5 * h()},
        {x() + w(), y() + 0.5 * h()},
        {x(), y() + h()},
        {x() + w(), y() + h()},
    }};
    static constexpr std::array<double, 2> kDash = {2, 3};
    canvas.strokeSegments(guides, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
}

void KQKlineRSI::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_RSI_Data.size());
    if (!position) {
        return;
    }
    const std::string prefix(titlePrefix());
    std::array<ReadOutText, 3> texts;
    for (size_t line = 0; line < kPeriods.size(); ++line) {
        texts[line] = {prefix + std::to_string(kPeriods[line]) + ":" +
                           valueText(periodValue(m_RSI_Data[*position], line), 2),
                       periodColor(line)};
    }
    drawSubChartReadOut(canvas, prefix + ":", texts);
}

}  // namespace kq
