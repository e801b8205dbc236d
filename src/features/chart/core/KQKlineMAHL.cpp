/*
 * Averages the high, low and close over a trailing window for each visible bar and draws the three
 * results as overlay lines. calculateMAHLLine() fills the records; draw(), the read-out and the
 * two range getters only read them, so it has to run again after the visible bars change.
 */
#include "features/chart/core/KQKlineMAHL.h"

#include <algorithm>
#include <array>

namespace kq {

float KQKlineMAHL::calculateMahlValueWithIndex(int64_t i, int n, int field) const {
    const auto& series = *kline_data();
    float sum = 0;
    int count = 0;
    // The walk back stops before index 0, so bar 0 is in no window: with n = 8, bar 20 averages
    // bars 13 … 20 and bar 3 only bars 1 … 3. Dividing by the count instead of n keeps such short
    // windows true means.
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const auto at = static_cast<size_t>(j);
        sum += field == kHigh ? series.high(at) : field == kLow ? series.low(at) : series.close(at);
        ++count;
    }
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

bool KQKlineMAHL::calculateMAHLLine() {
    // A visible range reaching past the series is refused here, before any bar is read, and the
    // old records stay.
    if (currentCount() == 0 || !kline_data() || currentFirst() + currentCount() > kline_data()->size()) {
        return false;
    }
    m_MAHLLine_Data.clear();
    m_MAHLLine_Data.reserve(currentCount());
    const auto first = static_cast<int64_t>(currentFirst());
    const auto last = first + static_cast<int64_t>(currentCount());
    const auto valueOf = [this](int64_t i, int field) {
        const float value = calculateMahlValueWithIndex(i, kPeriod, field);
        return i > 0 && hasValue(value) ? value : kNoValue;
    };
    for (int64_t i = first; i < last; ++i) {
        m_MAHLLine_Data.push_back({valueOf(i, kHigh), valueOf(i, kClose), valueOf(i, kLow)});
    }
    return true;
}

void KQKlineMAHL::draw(ChartCanvas& canvas) {
    std::vector<float> values(m_MAHLLine_Data.size());
    for (int line = 0; line < 3; ++line) {
        for (size_t k = 0; k < values.size(); ++k) {
            const MAHLObject& record = m_MAHLLine_Data[k];
            values[k] = line == 0 ? record.day8High : line == 1 ? record.day8Low : record.day8Close;
        }
        drawOverlayLine(canvas, values, overlayLineColor(line, isFS() > 0));
    }
}

void KQKlineMAHL::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    const auto position = readOutPosition(index, m_MAHLLine_Data.size());
    if (!position) {
        return;
    }
    const MAHLObject& record = m_MAHLLine_Data[*position];
    // The low average comes before the close average.
    const std::array<ReadOutPair, 3> pairs = {{
        {"8H:", valueText(record.day8High, 3), overlayLineColor(0, isFS() > 0)},
        {"8L:", valueText(record.day8Low, 3), overlayLineColor(1, isFS() > 0)},
        {"8C:", valueText(record.day8Close, 3), overlayLineColor(2, isFS() > 0)},
    }};
    drawReadOutRow(canvas, pairs);
}

float KQKlineMAHL::getHighestValue() const {
    float highest = 0;
    for (const auto& record : m_MAHLLine_Data) {
        if (hasValue(record.day8High)) {
            highest = std::max(highest, record.day8High);
        }
    }
    return highest;
}

float KQKlineMAHL::getLowestValue() const {
    float lowest = 0;
    for (const auto& record : m_MAHLLine_Data) {
        // A lowest of 0 means nothing has been taken yet, so the first value replaces it whatever
        // its size.
        if (hasValue(record.day8Low) && (lowest == 0 || record.day8Low < lowest)) {
            lowest = record.day8Low;
        }
    }
    return lowest;  // 0: no bound from the averages
}

}  // namespace kq
