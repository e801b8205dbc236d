/*
 * Works out the percentage change of each visible close over 10 and 18 bars and draws both as
 * lines in a sub-chart. draw() renews the records and their range before the scale and the lines
 * use them, and mouseMoveAtIndex() prints from the same records. Nothing is carried from bar to
 * bar, since a value depends on just two closes.
 */
#include "features/chart/core/KQKlineMtm.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

const ThemeColor& mtmLineColor(bool day10) {
    static const ThemeColor kDay10 = ThemeColor::fromRGB(55, 146, 251);
    static const ThemeColor kDay18 = ThemeColor::fromRGB(207, 100, 229);
    return day10 ? kDay10 : kDay18;
}

}  // namespace

float KQKlineMtm::getMtmLineWithIndex(int64_t i, int n) const {
    // Keeps i − n from going negative, which the cast below would turn into a huge index. For n =
    // 10, bar 10 is the first with a reference, bar 0.
    if (i < n || n <= 0) {
        return 0;
    }
    return kline_data()->close(static_cast<size_t>(i - n));
}

float KQKlineMtm::momentum(int64_t i, int n) const {
    const float reference = getMtmLineWithIndex(i, n);
    if (reference == 0) {
        return 0;
    }
    // A close of 11 against 10 gives 110 − 100 = 10, and 8 against 10 gives −20.
    const float value = kline_data()->close(static_cast<size_t>(i)) / reference * 100 - 100;
    return hasValue(value) ? value : 0;
}

bool KQKlineMtm::calculateMtm() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    m_Mtm_Data.clear();
    const size_t end = std::min(currentFirst() + currentCount(), kline_data()->size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const auto bar = static_cast<int64_t>(i);
        m_Mtm_Data.push_back({momentum(bar, 10), momentum(bar, 18)});
    }
    // Starts from −max() because a float's min() is the smallest positive normal number and would
    // win over records that are all negative.
    float highest = -std::numeric_limits<float>::max();
    float lowest = std::numeric_limits<float>::max();
    for (const auto& record : m_Mtm_Data) {
        highest = std::max({highest, record.day10, record.day18});
        lowest = std::min({lowest, record.day10, record.day18});
    }
    m_highestMtm = m_Mtm_Data.empty() ? 0 : highest;
    m_lowestMtm = m_Mtm_Data.empty() ? 0 : lowest;
    return true;
}

float KQKlineMtm::getMtmCoordianteOfYWithValue(float value) const {
    return rangeY(value, m_highestMtm, m_lowestMtm);
}

void KQKlineMtm::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!calculateMtm()) {
        return;
    }
    drawRangeScale(canvas, m_highestMtm, m_lowestMtm);
    strokeSubChartLines(
        canvas, std::span<const MtmObject>(m_Mtm_Data), 2,
        [](const MtmObject& record, int line) { return line == 0 ? record.day10 : record.day18; },
        [this](float value) { return getMtmCoordianteOfYWithValue(value); },
        [](int line) { return mtmLineColor(line == 0); });
}

void KQKlineMtm::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_Mtm_Data.size());
    if (!position) {
        return;
    }
    const MtmObject& record = m_Mtm_Data[*position];
    const std::array<ReadOutText, 2> texts = {{
        {"10M:" + valueText(record.day10, 2), mtmLineColor(true)},
        {"18M:" + valueText(record.day18, 2), mtmLineColor(false)},
    }};
    drawSubChartReadOut(canvas, "Mtm:", texts);
}

}  // namespace kq
