/*
 * Walks the visible bars once, carrying a value, a trend direction and a factor from bar to bar,
 * and stores one record for each. The value worked out at a bar is the one shown at the next, so
 * the loop depends on its order. Drawing, the read-out and the bounds only read these records, so
 * the calculation must have run for the current window first.
 */
#include "features/chart/core/KQKlineSAR.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

// The window stops short of bar 0: with n = 4, bar 3 looks at bars 3, 2 and 1, while bar 10 looks
// at bars 10 to 7.
float KQKlineSAR::getHighestValueWithHighSign(bool highest, int64_t i, int n) const {
    const auto& series = *kline_data();
    float found = highest ? 0 : std::numeric_limits<float>::max();
    for (int64_t j = i; j > std::max<int64_t>(0, i - n); --j) {
        const auto at = static_cast<size_t>(j);
        if (highest && series.high(at) > found) {
            found = series.high(at);
        } else if (!highest && series.low(at) < found) {
            found = series.low(at);
        }
    }
    return found;
}

// The trend comes from the close at i against the close n - 1 bars earlier, so i must be at least
// n - 1. A rising trend starts from the window's lowest low and a falling one from its highest
// high, hence the negated argument.
bool KQKlineSAR::calculateSARValueWithIndex(int64_t i, int n) {
    const auto& series = *kline_data();
    const auto at = static_cast<size_t>(i);
    // Equal closes start a falling trend.
    const bool rising = series.close(at) > series.close(static_cast<size_t>(i - n + 1));
    const float extreme = getHighestValueWithHighSign(!rising, i, n);
    m_SAR_Data.push_back({SARObject::kTurn, extreme, series.date(at)});
    return rising;
}

bool KQKlineSAR::calculateSARWith(int n, float rate, float upRate) {
    // The range is checked before the clear, so a false result leaves the earlier records as they
    // were.
    if (currentCount() == 0 || !kline_data() || currentFirst() + currentCount() > kline_data()->size()) {
        return false;
    }
    const auto& series = *kline_data();
    m_SAR_Data.clear();
    m_SAR_Data.reserve(currentCount());
    float value = 0;
    int kind = SARObject::kNone;
    float factor = rate;
    bool rising = true;
    const auto first = static_cast<int64_t>(currentFirst());
    const auto last = first + static_cast<int64_t>(currentCount());
    for (int64_t i = first; i < last; ++i) {
        const auto bar = static_cast<size_t>(i);
        const int date = series.date(bar);
        // Warm-up bars still get a record, because a record's position must match its bar's
        // position in the window. The skip also keeps bar - 1 below from going under 0 with
        // windows of 4 or 7.
        if (i < n - 1) {
            m_SAR_Data.push_back({SARObject::kNone, 0, date});
            continue;
        }
        const float previousHigh = series.high(bar - 1);
        const float previousLow = series.low(bar - 1);
        // Scrolled past the warm-up, the trend starts at the first visible bar, otherwise at bar n
        // - 1. From an extreme of 10 and a previous high of 11, a factor of 0.02 gives 10.02 for
        // the next bar.
        if (i == n - 1 || i == first) {
            rising = calculateSARValueWithIndex(i, n);
            const float extreme = m_SAR_Data.back().BB_value;
            kind = rising ? SARObject::kRising : SARObject::kFalling;
            value = extreme + factor * ((rising ? previousHigh : previousLow) - extreme);
            factor += rate;  // the start does not reset the factor
            continue;
        }
        // This is the value worked out on the bar before; a turn below overwrites it with the
        // window's extreme.
        m_SAR_Data.push_back({kind, value, date});
        if (rising && value > series.close(bar)) {
            rising = false;
            value = getHighestValueWithHighSign(true, i, n);
            // After a turn the factor is reset and stepped up once before use, so with a rate of
            // 0.02 the next value moves by a factor of 0.04.
            factor = rate;
            m_SAR_Data.back() = {SARObject::kTurn, value, date};
            factor += rate;
            kind = SARObject::kFalling;
            value = value + factor * (previousHigh - value);
        } else if (rising) {
            kind = SARObject::kRising;
            value = value + factor * (previousHigh - value);
            if (series.high(bar) > previousHigh) {
                factor += rate;
                factor = factor >= upRate ? upRate : factor;
            }
        } else if (series.close(bar) > value) {
            rising = true;
            value = getHighestValueWithHighSign(false, i, n);
            factor = rate;
            m_SAR_Data.back() = {SARObject::kTurn, value, date};
            factor += rate;
            kind = SARObject::kRising;
            value = value + factor * (previousLow - value);
        } else {
            kind = SARObject::kFalling;
            value = value + factor * (previousLow - value);
            if (series.low(bar) < previousLow) {
                factor += rate;
                factor = factor >= upRate ? upRate : factor;
            }
        }
    }
    return true;
}

void KQKlineSAR::draw(ChartCanvas& canvas) {
    const float slot = klineWindow() ? klineWindow()->currentW() : 0;
    const float gap = isFS() > 0 ? 0 : 2;
    // A slot of 8 less the gap of 2 gives a circle of 4; while the gap applies, a slot of 2 or
    // less draws nothing.
    const float diameter = (slot - gap) * 2 / 3;
    if (!(diameter > 0) || !hasValue(diameter)) {
        return;
    }
    const ThemeColor turn = ThemeColor::colorWithName("kline-GrayColor");
    static const ThemeColor kRisingColor = ThemeColor::fromRGB(235, 79, 75);
    static const ThemeColor kFallingColor = ThemeColor::fromRGB(7, 170, 63);
    for (size_t k = 0; k < m_SAR_Data.size(); ++k) {
        const SARObject& record = m_SAR_Data[k];
        if (!(record.BB_value > 0) || record.circleType == SARObject::kNone || !hasValue(record.BB_value)) {
            continue;
        }
        const double centreX = centreXOfPosition(static_cast<int64_t>(k));
        const double centreY = getRKAvgLineYCoordinateWithValue(record.BB_value);
        if (!std::isfinite(centreX) || !std::isfinite(centreY)) {
            continue;
        }
        const ThemeColor& color = record.circleType == SARObject::kTurn      ? turn
                                  : record.circleType == SARObject::kRising ? kRisingColor
                                                                             : kFallingColor;
        canvas.strokeEllipse({centreX - diameter / 2.0, centreY - diameter / 2.0, diameter, diameter}, color,
                             0.5);
    }
}

void KQKlineSAR::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    const auto position = readOutPosition(index, m_SAR_Data.size());
    if (!position) {
        return;
    }
    const std::array<ReadOutPair, 1> pairs = {{
        {std::string(readOutLabel()), valueText(m_SAR_Data[*position].BB_value, 3),
         ThemeColor::colorWithName("kline-GrayColor")},
    }};
    drawReadOutRow(canvas, pairs);
}

float KQKlineSAR::getHighestValue() const {
    float highest = 0;
    for (const auto& record : m_SAR_Data) {
        if (hasValue(record.BB_value)) {
            highest = std::max(highest, record.BB_value);
        }
    }
    return highest;
}

// A lowest of 0 means no bound found yet, so the first positive value is taken whatever its size.
// Warm-up zeros are passed over: records of 0, 9.8 and 9.5 give 9.5.
float KQKlineSAR::getLowestValue() const {
    float lowest = 0;
    for (const auto& record : m_SAR_Data) {
        if (record.BB_value > 0 && hasValue(record.BB_value) && (lowest == 0 || record.BB_value < lowest)) {
            lowest = record.BB_value;
        }
    }
    return lowest;  // 0: warm-up bars only, no bound
}

}  // namespace kq
