/*
 * Computes the band for the bars in view, one record per bar, and draws it as three overlay lines
 * with a read-out. calculateBOLLLine() must run first, because drawing, the read-out and the
 * highest and lowest values all work from the records it stores. The window may reach back before
 * the first visible bar, so closes are read from the whole series, not just the visible part.
 */
#include "features/chart/core/KQKlineBOLL.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kq {

float KQKlineBOLL::getRKSMAAvgLineWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    float sum = 0;
    int count = 0;
    // The lower bound is exclusive: with n = 20, bar 25 averages bars 25 down to 6, and bar 3 only
    // 3, 2 and 1. Bar 0 never enters a window.
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        sum += series.close(static_cast<size_t>(j));
        ++count;
    }
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

float KQKlineBOLL::calculateBOLL_MDWith(int n, int64_t i, float average) const {
    const auto& series = *kline_data();
    float sum = 0;
    // Must walk the same window as the average, or the deviations would refer to a mean of other
    // bars.
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const double difference = series.close(static_cast<size_t>(j)) - average;
        sum = static_cast<float>(static_cast<double>(sum) + difference * difference);
    }
    return sum;
}

bool KQKlineBOLL::calculateBOLLLine() {
    // Refused before the old records are cleared, so a failed call leaves the previous band in
    // place.
    if (currentCount() == 0 || !kline_data() || currentFirst() + currentCount() > kline_data()->size()) {
        return false;
    }
    m_BOLLLine_Data.clear();
    m_BOLLLine_Data.reserve(currentCount());
    const auto first = static_cast<int64_t>(currentFirst());
    const auto last = first + static_cast<int64_t>(currentCount());
    for (int64_t i = first; i < last; ++i) {
        BOLLObject record{kNoValue, kNoValue, kNoValue};
        const float mid = getRKSMAAvgLineWithIndex(i, kPeriod);
        if (i > 0 && hasValue(mid)) {
            const float squares = calculateBOLL_MDWith(kPeriod, i, mid);
            const float variance = squares / static_cast<float>(kPeriod);
            const auto deviation = static_cast<float>(std::sqrt(static_cast<double>(variance)));
            const float upper = mid + 2 * deviation;
            const float lower = mid - 2 * deviation;
            record.mid = mid;
            record.upper = hasValue(upper) ? upper : kNoValue;
            // A mid of 10 with a deviation of 6 gives 22 above and -2 below, so the lower edge is
            // left without a value.
            record.lower = lower > 0 && hasValue(lower) ? lower : kNoValue;
        }
        m_BOLLLine_Data.push_back(record);
    }
    return true;
}

void KQKlineBOLL::draw(ChartCanvas& canvas) {
    std::vector<float> values(m_BOLLLine_Data.size());
    for (int line = 0; line < 3; ++line) {
        for (size_t k = 0; k < values.size(); ++k) {
            const BOLLObject& record = m_BOLLLine_Data[k];
            values[k] = static_cast<float>(line == 0 ? record.mid : line == 1 ? record.upper : record.lower);
        }
        drawOverlayLine(canvas, values, overlayLineColor(line, isFS() > 0));
    }
}

void KQKlineBOLL::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    const auto position = readOutPosition(index, m_BOLLLine_Data.size());
    if (!position) {
        return;
    }
    const BOLLObject& record = m_BOLLLine_Data[*position];
    const std::array<ReadOutPair, 3> pairs = {{
        {"MID:", valueText(record.mid, 3), overlayLineColor(0, isFS() > 0)},
        {"UPPER:", valueText(record.upper, 3), overlayLineColor(1, isFS() > 0)},
        {"LOWER:", valueText(record.lower, 3), overlayLineColor(2, isFS() > 0)},
    }};
    drawReadOutRow(canvas, pairs);
}

float KQKlineBOLL::getHighestValue() const {
    float highest = 0;
    for (const auto& record : m_BOLLLine_Data) {
        if (hasValue(record.upper)) {
            highest = std::max(highest, static_cast<float>(record.upper));
        }
    }
    return highest;
}

float KQKlineBOLL::getLowestValue() const {
    float lowest = 0;
    for (const auto& record : m_BOLLLine_Data) {
        // 0 can serve as the mark for nothing found yet because a lower edge is stored only when
        // it is above 0.
        if (hasValue(record.lower) && (lowest == 0 || record.lower < lowest)) {
            lowest = static_cast<float>(record.lower);
        }
    }
    return lowest;  // 0: no bound from the band
}

}  // namespace kq
