/*
 * Fills a record of three averages for each visible bar, then draws them as lines, prints one
 * record in a row and reports their bounds. Everything after the calculation works from the stored
 * records, where 0 stands for an average that is not defined. Records are addressed by position in
 * the visible window, not by bar number in the series.
 */
#include "features/chart/core/KQKlineSMA.h"

#include "marketdata/model/records/FloatText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

float smaLineValue(const MAAvgLineObject& record, int line) {
    return line == 0 ? record.day5 : line == 1 ? record.day10 : record.day20;
}

}  // namespace

bool KQKlineSMA::caculateMAAvgLine() {
    if (currentCount() == 0 || !kline_data() || currentFirst() + currentCount() > kline_data()->size()) {
        return false;
    }
    m_MAAvgLine_Data.clear();
    m_MAAvgLine_Data.reserve(currentCount());
    const auto first = static_cast<int64_t>(currentFirst());
    const auto last = first + static_cast<int64_t>(currentCount());
    for (int64_t i = first; i < last; ++i) {
        MAAvgLineObject record;
        // The 5-bar average first appears at bar 4, where its window holds bars 4 to 1, four
        // closes; from bar 5 on it holds five.
        record.day5 = i >= 4 ? getRKAvgLineWithIndex(i, 5) : 0;
        record.day10 = i >= 9 ? getRKAvgLineWithIndex(i, 10) : 0;
        record.day20 = i >= 19 ? getRKAvgLineWithIndex(i, 20) : 0;
        m_MAAvgLine_Data.push_back(record);
    }
    return true;
}

float KQKlineSMA::getRKAvgLineWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    const int64_t stop = std::max<int64_t>(0, i - n);
    float sum = 0;
    int count = 0;
    for (int64_t j = i; j > stop; --j) {
        sum += series.close(static_cast<size_t>(j));
        ++count;
    }
    // Dividing by the number of closes summed, not by n, keeps a shortened window a true mean.
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

void KQKlineSMA::draw(ChartCanvas& canvas) {
    std::vector<ChartPoint> points;
    points.reserve(m_MAAvgLine_Data.size());
    for (int line = 0; line < 3; ++line) {
        points.clear();
        for (size_t k = 0; k < m_MAAvgLine_Data.size(); ++k) {
            const float value = smaLineValue(m_MAAvgLine_Data[k], line);
            // Undefined averages are left out, so a line starts at its first real value instead of
            // dropping to zero.
            if (value == 0) {
                continue;
            }
            points.push_back(
                {centreXOfPosition(static_cast<int64_t>(k)), getRKAvgLineYCoordinateWithValue(value)});
        }
        if (!points.empty()) {
            canvas.strokePolyline(points, overlayLineColor(line, isFS() > 0), 1);
        }
    }
}

void KQKlineSMA::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    const size_t count = m_MAAvgLine_Data.size();
    // An index of -1 picks the last record. Other negative indexes become huge unsigned numbers
    // and fail the range test; the count test covers the empty list.
    const uint64_t position = index == -1 ? static_cast<uint64_t>(count) - 1 : static_cast<uint64_t>(index);
    if (count == 0 || position >= count) {
        return;
    }
    const MAAvgLineObject& record = m_MAAvgLine_Data[position];
    const std::string prefix(labelPrefix());
    const std::array<ReadOutPair, 3> pairs = {{
        {prefix + "5:", FloatText::fixed(record.day5, 3), overlayLineColor(0, isFS() > 0)},
        {prefix + "10:", FloatText::fixed(record.day10, 3), overlayLineColor(1, isFS() > 0)},
        {prefix + "20:", FloatText::fixed(record.day20, 3), overlayLineColor(2, isFS() > 0)},
    }};
    drawReadOutRow(canvas, pairs);
}

float KQKlineSMA::getHighestValue() const {
    float highest = 0;
    for (const auto& record : m_MAAvgLine_Data) {
        highest = std::max({highest, record.day5, record.day10, record.day20});
    }
    return highest;
}

// Zeros take part, so the result is not above 0 while an undefined average is in the window; with
// no records it is the largest float.
float KQKlineSMA::getLowestValue() const {
    float lowest = std::numeric_limits<float>::max();
    for (const auto& record : m_MAAvgLine_Data) {
        lowest = std::min({lowest, record.day5, record.day10, record.day20});
    }
    return lowest;
}

}  // namespace kq
