#pragma once

#include "localmarket/DayTicks.h"
#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kq::localmarket {

// The money flow the stock page's cards ask for: an index's flow through the trading day, one row a minute
// from its open to its market's time now (12029 → 12030), the day's totals of the same rows (12031 → 12032),
// and a security's 3-, 5- and 20-day totals (items data of type 21 → 12130). A stock's day is its day ticks,
// those the terminal is served for it, classed and laid into minutes as the stock page does it, so that the
// money-flow lists and the stock page show the same flow. An index trades no ticks of its own: its rows, as
// the past days, are drawn from the seed, the code, the day and the minute, sized by the turnover, so that
// asking again gives the same rows, today's totals are the sum of the rows, and the 20 days hold the 5,
// which hold the 3.
//
// A 34-byte row: uint16 time (HHmm), float32 inflow of super-large, large, medium, small orders, then the
// four outflows.
class MoneyFlowDesk {
public:
    static constexpr int16_t kTypeMarketFlow = 12029;
    static constexpr int16_t kTypeMarketFlowReply = 12030;
    static constexpr int16_t kTypeMarketSum = 12031;
    static constexpr int16_t kTypeMarketSumReply = 12032;
    static constexpr int32_t kItemsMoneyFlowHistory = 21;
    static constexpr int16_t kTypeHistoryReply = 12130;
    static constexpr int kHistoryDays = 20;
    // Stocks through which no money has flowed: every row of theirs is zero, today and over the days, and
    // their trades fall on neither side.
    static constexpr std::string_view kQuietCodes[] = {"E00002", "E00003"};
    static bool isQuiet(std::string_view code);

    struct Row {
        uint16_t time = 0;
        float inflow[4] = {};
        float outflow[4] = {};
    };

    MoneyFlowDesk(const SecurityUniverse& universe, const MarketSimulation& simulation, const DayTicks& ticks,
                  const MarketHours& hours, uint32_t seed);

    static bool handles(int16_t type) { return type == kTypeMarketFlow || type == kTypeMarketSum; }
    // The reply to a 12029 or 12031 frame (head included); nothing for a code that is not an index.
    std::vector<Bytes> answer(int16_t type, ByteView frame) const;
    // Items data of type 21: one 12130 for each listed code the universe holds.
    std::vector<Bytes> history(ByteView frame) const;

    // Today's rows of security `index` up to its market's time now. A stock's run over every minute of its
    // sessions, each session's close included, and a minute holds the trades after the minute before it up
    // to its own time.
    std::vector<Row> dayRows(size_t index) const;
    // The order class of a trade, an index into a row's flows (super-large first): the terminal's bounds,
    // which it must keep, for dearer shares need larger orders to count as large.
    static size_t orderClass(float price, float turnover);
    // The 3-, 5- and 20-day totals of security `index`; zeros for one that lists on the next trading day,
    // which has traded on none of them.
    std::vector<Row> historyRows(size_t index) const;
    // The security lists on the next trading day: before it, it trades in the grey market only.
    static bool listsTomorrow(const SecurityUniverse::Security& security);

private:
    // A number in [0, 1) drawn from the seed and the four keys.
    double draw(size_t index, int64_t a, int64_t b, int64_t c) const;
    Row rowOf(size_t index, double amount, int64_t day, int64_t minute) const;
    std::vector<Row> tickRows(size_t index, const std::vector<MarketHours::Session>& sessions,
                              int32_t secondsOfDay) const;
    static std::vector<Row> rowsOf(std::span<const DayTicks::Tick> ticks,
                                   const std::vector<MarketHours::Session>& sessions, int32_t secondsOfDay);

    const SecurityUniverse& m_universe;
    const MarketSimulation& m_simulation;
    const DayTicks& m_ticks;
    const MarketHours& m_hours;
    uint32_t m_seed;
};

}  // namespace kq::localmarket
