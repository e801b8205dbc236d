#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "localmarket/DayTicks.h"
#include "localmarket/MarketSimulation.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// The server side of the quote messages, laid out from their byte tables: the pushes of an open channel, the
// broker list of an items-data request and the rows of a page snapshot. Every frame is little-endian and
// packed; codes are 11-byte zero-filled fields; prices are float32 as they stand.
class QuoteFrames {
public:
    // Date (yyyymmdd) and time (HHMMSS) of a frame.
    struct Stamp {
        int32_t date = 0;
        int32_t time = 0;
        // The 16-bit time of the broker list and the tick: two-second units since midnight.
        uint16_t frameTime = 0;
    };
    // The stamp of `secondsOfDay` on `date`, as the market's clock (MarketHours) gives them.
    static Stamp at(int32_t date, int32_t secondsOfDay);

    // Value-type codes of the single-value push.
    static constexpr int16_t kValuePreviousClose = 0;
    static constexpr int16_t kValueOpen = 1;
    static constexpr int16_t kValueHigh = 2;
    static constexpr int16_t kValueLow = 3;
    static constexpr int16_t kValueTrades = 9;

    // 11011, 37 bytes: last price, volume, turnover.
    static Bytes lastSnapshot(const Stamp& stamp, std::string_view code,
                              const MarketSimulation::Quote& quote);
    // 11007, 31 bytes: one float32 field.
    static Bytes floatValue(const Stamp& stamp, std::string_view code, int16_t valueType, float value);
    // 11023, 31 bytes: one int32 field.
    static Bytes intValue(const Stamp& stamp, std::string_view code, int16_t valueType, int32_t value);
    // 11012, 41 bytes: best bid and ask with quantities.
    static Bytes level1(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote);
    // 11022, 125 bytes, and 11041, 225 bytes: five or ten levels a side with quantities and broker counts.
    static Bytes levels(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote,
                        size_t count);
    // 11018, 104 bytes: one side of the broker queue (`bid`: the bid side), forty numbers.
    static Bytes brokers(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote,
                         bool bid);

    // 11037, 293 bytes: the whole quote report with the ten-level book, the items-data reply of data type 11.
    static Bytes reportSnapshotL10(const Stamp& stamp, std::string_view code,
                                   const MarketSimulation::Quote& quote);
    // 41 bytes, the 35-byte trade record with its broker: 11015 on the market-wide tick feed, 11040 on a
    // security's own channels.
    static Bytes tradeTick(int16_t type, int32_t date, std::string_view code, const DayTicks::Tick& tick);

    // 11024, 56 bytes: a security's teletext message, UTF-8 in a 39-byte field (no stamp).
    static Bytes teletext(std::string_view code, std::string_view message);

    // The 139-byte REPORT_SNAPSHOT_INTERNET row.
    static Bytes snapshotRow(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote);
};

}  // namespace kq::localmarket
