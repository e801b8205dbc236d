#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"

namespace kq::localmarket {

// The day's trades of every security as the simulation makes them, numbered as they are pushed, so that a
// client that missed some, or comes in late, can ask for what it lacks (11035 → 11036). A security keeps
// its whole day, however long it runs: the reply's verify record names the day's first tick and counts the
// day, and the day's figures made from the ticks (the money flow, the brokers' trading) cover all of it. At
// the default rate of two trades a second a security's day is some 40,000 ticks of 20 bytes.
class DayTicks {
public:
    // Ticks per 11036 packet: a packet stays well under the client's frame limit.
    static constexpr size_t kTicksPerPacket = 1000;
    static constexpr int16_t kTypeRequest = 11035;
    static constexpr int16_t kTypeReply = 11036;
    // The trade type of every simulated trade: an automatch, which the terminal charts and counts.
    static constexpr uint8_t kTradeType = ' ';

    struct Tick {
        uint16_t frameTime = 0;  // two-second units since midnight
        float price = 0;
        int32_t shares = 0;
        float turnover = 0;
        uint16_t id = 0;  // the day's tick number, wrapping at 65536
        int8_t flag = 0;  // -1 bought at the ask (outer), 1 sold at the bid (inner), 0 neither
        uint16_t broker = 0;
    };

    explicit DayTicks(size_t securities);

    // Adds a trade of `date` (yyyymmdd); a new date starts the security's day again.
    void record(size_t index, int32_t date, const Tick& tick);
    size_t count(size_t index) const;
    // The day's record of security `index`, oldest first.
    std::vector<Tick> ticks(size_t index) const;
    // Hands `reader` the day's record of security `index` in place, oldest first, under the record's lock:
    // the reader must not call back into this record.
    void read(size_t index, const std::function<void(std::span<const Tick>)>& reader) const;

    // The 11036 packets that answer a today's-ticks request (head included) of security `index`: the ticks
    // after those the request says it holds when they are the start of this day's record, else the whole
    // record. Every packet carries the record's verify fields; the last one is flagged.
    std::vector<Bytes> reply(size_t index, std::string_view code, ByteView request) const;

private:
    struct Day {
        int32_t date = 0;
        std::vector<Tick> ticks;
    };

    mutable std::mutex m_mutex;
    std::vector<Day> m_days;  // guarded by m_mutex
};

}  // namespace kq::localmarket
