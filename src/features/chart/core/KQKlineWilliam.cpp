/*
 * Rates each visible close within the high-low range of its trailing 9 and 18 bars and draws the
 * two results as lines. Each draw first recalculates the records and their bounds, then the scale
 * and the lines use those bounds, so that order must stay. The read-out takes its values from the
 * records of the latest calculation.
 */
#include "features/chart/core/KQKlineWilliam.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

const ThemeColor& williamLineColor(bool day9) {
    static const ThemeColor kDay9 = ThemeColor::fromRGB(55, 146, 251);
    static const ThemeColor kDay18 = ThemeColor::fromRGB(207, 100, 229);
    return day9 ? kDay9 : kDay18;
}

}  // namespace

// With n = 9, bar 3 searches bars 3 to 1 and bar 20 searches bars 20 to 12.
float KQKlineWilliam::getWilliamLineWithIndex(int64_t i, int n, bool isHeightest) const {
    const auto& series = *kline_data();
    float found = isHeightest ? 0 : std::numeric_limits<float>::max();
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const auto at = static_cast<size_t>(j);
        if (isHeightest && series.high(at) > found) {
            found = series.high(at);
        } else if (!isHeightest && series.low(at) < found) {
            found = series.low(at);
        }
    }
    return found;
}

float KQKlineWilliam::percentR(int64_t i, int n) const {
    if (i <= 0) {
        return kNoValue;  // the window holds no bar
    }
    const float highest = getWilliamLineWithIndex(i, n, true);
    const float lowest = getWilliamLineWithIndex(i, n, false);
    // A close of 11.5 between a low of 10 and a high of 12 gives 75. A flat window divides by
    // zero, and the test below turns that result into kNoValue.
    const float value = (kline_data()->close(static_cast<size_t>(i)) - lowest) / (highest - lowest) * 100;
    return hasValue(value) ? value : kNoValue;
}

bool KQKlineWilliam::calculateWilliam() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    m_william_Data.clear();
    const size_t end = std::min(currentFirst() + currentCount(), kline_data()->size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const auto bar = static_cast<int64_t>(i);
        m_william_Data.push_back({percentR(bar, 9), percentR(bar, 18)});
    }
    float highest = 0;
    float lowest = std::numeric_limits<float>::max();
    for (const auto& record : m_william_Data) {
        // Both lines share one pair of bounds, so they are drawn to the same scale; kNoValue
        // entries must not widen it.
        for (const float value : {record.day9, record.day18}) {
            if (hasValue(value)) {
                highest = std::max(highest, value);
                lowest = std::min(lowest, value);
            }
        }
    }
    m_highestWilliam = highest;
    // With no usable value the largest float is still in place, and both bounds become 0 instead
    // of spanning that range.
    m_lowestWilliam = lowest == std::numeric_limits<float>::max() ? highest : lowest;
    return true;
}

float KQKlineWilliam::getWilliamCoordianteOfYWithValue(float value) const {
    return rangeY(value, m_highestWilliam, m_lowestWilliam);
}

void KQKlineWilliam::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    // A failed calculation leaves the old records in place, so drawing stops before they are used.
    if (!calculateWilliam()) {
        return;
    }
    drawRangeScale(canvas, m_highestWilliam, m_lowestWilliam);
    strokeSubChartLines(
        canvas, std::span<const WilliamObject>(m_william_Data), 2,
        [](const WilliamObject& record, int line) { return line == 0 ? record.day9 : record.day18; },
        [this](float value) { return getWilliamCoordianteOfYWithValue(value); },
        [](int line) { return williamLineColor(line == 0); });
}

void KQKlineWilliam::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_william_Data.size());
    if (!position) {
        return;
    }
    const WilliamObject& record = m_william_Data[*position];
    const std::array<ReadOutText, 2> texts = {{
        {"9R:" + valueText(record.day9, 2), williamLineColor(true)},
        {"18R:" + valueText(record.day18, 2), williamLineColor(false)},
    }};
    drawSubChartReadOut(canvas, "%R:", texts);
}

}  // namespace kq
