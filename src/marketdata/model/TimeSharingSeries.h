#pragma once

#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kq {

class ItemTradeTick;

// Today's time-sharing series of one security, kept up to date one tick at a time: one bar per trading minute
// up to the market clock, each with its prices, volume, turnover and the day's running average. A tick costs
// amortised O(1): it lands in the minute at or after the last one touched, and reading the series works out
// again only the minutes changed since the last read (while the ticks keep up with the clock, one or two).
//
// The result after any sequence of ticks and clock moves is that of laying out the minutes to the latest
// clock and pouring every tick into them at once. A tick that finds no minute yet (stamped in a trading break
// before the next session's first minute is laid out) is poured again when the minutes grow.
//
// Not thread-safe: one owner feeds and reads it.
class TimeSharingSeries {
public:
    using Bars = std::vector<DayBarDiao>;
    using SessionList = std::vector<VQMinutesTime>;

    static constexpr int32_t kMinute = 60;
    static constexpr size_t kSlotCapacity = 512;

    // `sessions` in seconds of the day. `carry` fills the minutes before the first trade (the previous close,
    // else the open); 0 or less takes the first tick's price. `index`: the average line is the mean of the
    // closes. `trimAfterLastTrade`: no empty minutes after the last trade.
    TimeSharingSeries(SessionList sessions, int32_t date, float carry, bool index, bool trimAfterLastTrade);

    // Lays out the minutes up to `seconds` of the day; an earlier time changes nothing.
    void setClock(int32_t seconds);
    // The next tick of the pool. Ticks of types the charts leave out only count as the first price.
    void addTick(const ItemTradeTick& tick);
    // The same with the tick's fields; `charted` false only records the first price.
    void addTick(int32_t seconds, float price, double shares, double turnover, bool charted = true);

    // The minutes with price, average, volume and amount filled in.
    const Bars& bars();
    bool hasMinutes() const { return !m_slots.empty(); }
    // The minute the last tick went to.
    size_t position() const { return m_position; }

    // --- The rules the batch builders share.

    // Merges a trade into a minute.
    static void mergeTick(DayBarDiao& slot, float price, double shares, double turnover);
    // Sets each of the four prices and the average price that is 0 or less to `carry`.
    static void fillFromCarry(DayBarDiao& bar, float carry);
    // Moves `position` on to the minute a tick at `seconds` belongs to; true when it ran past the last minute
    // (and was held there).
    static bool advance(const Bars& slots, size_t& position, int32_t seconds, const SessionList& sessions);

private:
    struct Tick {
        int32_t seconds = 0;
        float price = 0;
        double shares = 0;
        double turnover = 0;
    };
    // What the last minute and the position were before the first tick that found no minute of its own,
    // and that tick with every one after it: they are poured again when minutes are added.
    struct Pending {
        size_t position = 0;
        std::optional<DayBarDiao> lastSlot;
        std::vector<Tick> ticks;
    };

    void pour(const Tick& tick);
    void markChanged(size_t slot) { m_valid = std::min(m_valid, slot); }

    SessionList m_sessions;
    int32_t m_date;
    float m_carry;
    bool m_index;
    bool m_trimAfterLastTrade;
    int32_t m_lastClose;

    // Laying out: the session and time of the next minute.
    int32_t m_limit = -1;
    size_t m_nextSession = 0;
    int32_t m_nextTime = 0;

    Bars m_slots;  // minutes as poured
    size_t m_position = 0;
    std::optional<Pending> m_pending;
    bool m_hasFirstPrice = false;
    float m_firstPrice = 0;

    // The finished minutes and the running sums up to each; valid below m_valid.
    Bars m_bars;
    std::vector<double> m_shareSums;
    std::vector<double> m_turnoverSums;
    std::vector<double> m_priceSums;
    size_t m_valid = 0;
};

}  // namespace kq
