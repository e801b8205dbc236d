/*
 * Builds the running net-flow curve once, in the constructor, and then answers what a chart needs
 * to scale it: the value range for y, and the trading minutes and step for x. A caller takes the
 * range from calculateAbsMax and asks canDrawLine before dividing by it.
 */
#include "features/stockdetail/core/FoudFlowSeries.h"

#include <cmath>

namespace kq {

namespace {

// HHmmss as hours and minutes; nothing when it is no time of day (the time-text conversion's "--").
std::optional<int32_t> minuteOfDay(int32_t hhmmss) {
    // The remainder turns 240000 into 0, midnight; a negative one is refused below. 145930 splits
    // into 14, 59 and 30 and gives minute 899.
    const int32_t value = hhmmss % 240000;
    if (value < 0) {
        return std::nullopt;
    }
    const int32_t hours = value / 10000;
    const int32_t minutes = value / 100 % 100;
    const int32_t seconds = value % 100;
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

}  // namespace

FoudFlowSeries::FoudFlowSeries(const std::vector<VQMoneyFlowOL>& records,
                               const std::vector<VQMinutesTime>& sessions) {
    // Both totals live outside the loop, so they run on: records with inflows 10 then 5 and
    // outflows 4 then 8 give the points 6 and 3.
    float inflow = 0;
    float outflow = 0;
    m_arrayData.reserve(records.size());
    for (const auto& record : records) {
        for (const auto& point : record.inflow) {
            inflow += std::fabs(point.value);
        }
        for (const auto& point : record.outflow) {
            outflow += std::fabs(point.value);
        }
        m_arrayData.push_back({record.time, inflow - outflow});
    }
    if (!m_arrayData.empty()) {
        m_stockNumber = m_arrayData.back().vol;
    }
    m_arrayTradeTime.reserve(sessions.size());
    for (const auto& session : sessions) {
        m_arrayTradeTime.push_back({session.open(), session.close()});
    }
}

std::optional<FoudFlowSeries::Range> FoudFlowSeries::calculateAbsMax() const {
    if (m_arrayData.empty()) {
        return std::nullopt;
    }
    // Starting from the first point instead of 0 keeps an all-negative series right: -5 and -2
    // give the range -5 to -2. fmax and fmin pass over a NaN when the other value is a number.
    Range range{m_arrayData.front().vol, m_arrayData.front().vol};
    for (const auto& item : m_arrayData) {
        range.absMax = std::fmax(range.absMax, item.vol);
        range.absMin = std::fmin(range.absMin, item.vol);
    }
    return range;
}

bool FoudFlowSeries::canDrawLine(size_t points, const Range& range) {
    // The scale divides by the range: a flat or one-point series would put every y at infinity or NaN.
    const float span = range.absMax - range.absMin;
    return points >= 2 && std::isfinite(span) && span != 0;
}

int32_t FoudFlowSeries::calculateMinute(const TradeTime& session) {
    const auto start = minuteOfDay(session.start);
    const auto end = minuteOfDay(session.end);
    if (!start || !end) {
        return 0;
    }
    return *end - *start;
}

// Breaks between sessions do not count: 093000 to 113000 and 130000 to 150000 give 120 + 120 =
// 240, for which the default width yields a step of about 1.04.
int32_t FoudFlowSeries::calculateTradeMinute() const {
    int32_t minutes = 0;
    for (const auto& session : m_arrayTradeTime) {
        minutes += calculateMinute(session);
    }
    return minutes;
}

float FoudFlowSeries::calculateTradeMinuteWith(int32_t minutes, float width) {
    return minutes == 0 ? 0.0f : width / static_cast<float>(minutes);
}

}  // namespace kq
