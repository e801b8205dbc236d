/*
 * Derives two directional values and an index from the visible bars and paints them as three lines
 * in a sub-chart pane. draw() recalculates through calculateDMI(), which fills the records and
 * finds one common range for the three lines. That range feeds the scale labels and the mapping
 * from value to y. The read-out row uses the records of the latest calculation, so a calculation
 * has to come before it.
 */
#include "features/chart/core/KQKlineDMI.h"

#include "marketdata/model/records/FloatText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kq {

namespace {

// A line number outside 0 to 2 takes the colour of the nearest end.
const ThemeColor& dmiLineColor(int line) {
    static const std::array<ThemeColor, 3> kColors = {ThemeColor::fromRGB(55, 146, 251),
                                                      ThemeColor::fromRGB(207, 100, 229),
                                                      ThemeColor::fromRGB(253, 156, 51)};
    return kColors[static_cast<size_t>(std::clamp(line, 0, 2))];
}

// The numbering must agree with dmiLineColor() and the read-out: 0 is +DI, 1 is −DI, and other
// numbers give ADX.
float dmiLineValue(const DMIObject& record, int line) {
    return line == 0 ? record.DI_More : line == 1 ? record.DI_Less : record.ADX;
}

// The mean as its six-decimal text reads back: the value the division has always used.
float atSixDecimals(float mean) {
    // A mean over no pairs is NaN and passes through; DMIObjectWithDI_More() turns it into 0
    // later.
    if (!std::isfinite(mean)) {
        return mean;
    }
    // A mean of 1/3 becomes the text 0.333333 and then the float nearest to that, so smaller
    // digits never reach the ratios.
    return static_cast<float>(FloatText::leadingValue(FloatText::fixed(mean, 6)));
}

}  // namespace

DMIObject DMIObject::DMIObjectWithDI_More(float more, float less, float adx) {
    const auto kept = [](float value) { return std::isfinite(value) ? value : 0.0f; };
    return {kept(more), kept(less), kept(adx)};
}

KQKlineDMI::Movement KQKlineDMI::getMore_DMWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    float more = 0;
    float less = 0;
    int pairs = 0;
    // With n = 14, bar 20 uses the steps ending at bars 20 down to 7 and so reads back to bar 6.
    // Bar 3 has three steps and bar 0 has none.
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const auto at = static_cast<size_t>(j);
        float up = series.high(at) - series.high(at - 1);
        float down = series.low(at - 1) - series.low(at);
        // If the high goes from 10 to 12 and the low from 9 to 8, up is 2 and down is 1, so this
        // step adds 2 to more and nothing to less.
        up = up > 0 ? up : 0;
        down = down > 0 ? down : 0;
        // Only the larger movement counts; equal movements both stay.
        if (up > down) {
            down = 0;
        } else if (down > up) {
            up = 0;
        }
        more += up;
        less += down;
        ++pairs;
    }
    const auto count = static_cast<float>(pairs);
    return {atSixDecimals(more / count), atSixDecimals(less / count)};
}

float KQKlineDMI::getTRWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    float sum = 0;
    int pairs = 0;
    // The window must match getMore_DMWithIndex(), since the two means are divided by each other.
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const auto at = static_cast<size_t>(j);
        const float previousClose = series.close(at - 1);
        // The previous close brings in gaps: after a close of 10, a bar from 12 to 13 counts 3,
        // not 1.
        sum += std::max({std::abs(series.high(at) - series.low(at)), std::abs(series.high(at) - previousClose),
                         std::abs(series.low(at) - previousClose)});
        ++pairs;
    }
    return pairs == 0 ? 0 : sum / static_cast<float>(pairs);
}

bool KQKlineDMI::calculateDMI() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    m_DMI_Data.clear();
    const size_t end = std::min(currentFirst() + currentCount(), kline_data()->size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const auto bar = static_cast<int64_t>(i);
        const Movement movement = getMore_DMWithIndex(bar, kPeriod);
        const float range = getTRWithIndex(bar, kPeriod);
        // Means of 0.6 and 0.2 over a range of 2 give 30 and 10, and the index is 20 ÷ 40 × 100 =
        // 50.
        const float more = movement.more / range * 100;
        const float less = movement.less / range * 100;
        const float adx = std::abs(more - less) / (more + less) * 100;
        m_DMI_Data.push_back(DMIObject::DMIObjectWithDI_More(more, less, adx));
    }
    float highest = -std::numeric_limits<float>::max();
    float lowest = std::numeric_limits<float>::max();
    for (const auto& record : m_DMI_Data) {
        highest = std::max({highest, record.DI_More, record.DI_Less, record.ADX});
        lowest = std::min({lowest, record.DI_More, record.DI_Less, record.ADX});
    }
    // Without records the sentinels are replaced by an empty range of 0 to 0, for which rangeY()
    // gives NaN.
    m_highestDMI = m_DMI_Data.empty() ? 0 : highest;
    m_lowestDMI = m_DMI_Data.empty() ? 0 : lowest;
    return true;
}

float KQKlineDMI::getDMICoordianteOfYWithValue(float value) const {
    return rangeY(value, m_highestDMI, m_lowestDMI);
}

void KQKlineDMI::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!calculateDMI()) {
        return;
    }
    drawRangeScale(canvas, m_highestDMI, m_lowestDMI);
    strokeSubChartLines(
        canvas, std::span<const DMIObject>(m_DMI_Data), 3, dmiLineValue,
        [this](float value) { return getDMICoordianteOfYWithValue(value); }, dmiLineColor);
}

void KQKlineDMI::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_DMI_Data.size());
    if (!position) {
        return;
    }
    const DMIObject& record = m_DMI_Data[*position];
    const std::array<ReadOutText, 3> texts = {{
        {"+DI:" + valueText(record.DI_More, 2), dmiLineColor(0)},
        {"-DI:" + valueText(record.DI_Less, 2), dmiLineColor(1)},
        {"ADX:" + valueText(record.ADX, 2), dmiLineColor(2)},
    }};
    drawSubChartReadOut(canvas, "DMI:", texts);
}

}  // namespace kq
