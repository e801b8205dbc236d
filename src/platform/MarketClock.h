#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace kq {

// The terminal's one wall clock. Its local time is China time (UTC+8), whatever zone the machine is set to:
// the markets it shows keep that clock (Hong Kong and the mainland share it, and the sessions of the US
// market are kept in New York time by the frames themselves). Every date, "today", time of day, session and
// day-change decision reads this clock; tests inject one that moves only when they say so.
//
// Times carried by the market-data protocol are the exchange's own and are never shifted through here.
// Formatters that show a user's own records (search history, saved accounts) keep the machine's zone and say
// so where they are.
class MarketClock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    static constexpr std::string_view kZoneId = "Asia/Shanghai";
    static constexpr std::string_view kUSEasternZoneId = "America/New_York";
    // China has kept no summer time since 1991, so the offset is one number.
    static constexpr std::chrono::seconds kUtcOffset{8 * 3600};
    // The status bar's zone settings.
    static constexpr std::string_view kStatusZoneChina = "ZONE_CN";
    static constexpr std::string_view kStatusZoneUS = "ZONE_US";

    // The current moment. Where the environment names a file in KQ_WALL_CLOCK_SHIFT_FILE, the machine's clock
    // moved by the seconds the file holds, read again as it changes: a test sets a running terminal's clock
    // as a machine's clock is set, the steady clock going on unmoved.
    static WallTime now();
    // The steady clock that now() moves with while nobody sets the wall clock: two readings of it measure
    // the time between them even when the wall clock was stepped in between (the injected clock's, when a
    // test set one).
    static Clock::TimePoint steadyNow();
    // From now on the current moment is `wallNow` plus however far `clock` moves from this call on. Tests
    // pass a ManualClock; nothing in production calls it.
    static void setClock(std::shared_ptr<const Clock> clock, WallTime wallNow);
    // Back to the system's clock.
    static void useSystemClock();

    // The moment's China date as yyyyMMdd; without an argument, today's.
    static int32_t today();
    static int32_t today(WallTime moment);
    // The moment's China time of day as HHmmss.
    static int32_t timeOfDay();
    static int32_t timeOfDay(WallTime moment);
    // Seconds since China midnight, 0 ... 86399.
    static int32_t secondsOfDay(WallTime moment);
    // 1 Sunday, 2 Monday ... 7 Saturday, in China.
    static int weekday(WallTime moment);
    // The moment of `hhmmss` on China day `yyyymmdd`.
    static WallTime at(int32_t yyyymmdd, int32_t hhmmss = 0);

    // A zone's civil fields of a moment: date yyyyMMdd, time HHmmss, weekday 1 (Sunday) ... 7.
    struct CivilTime {
        int32_t date = 0;
        int32_t time = 0;
        int weekday = 0;
    };
    // `zoneId`: kZoneId is computed here; any other IANA id goes through the zone database.
    static CivilTime civilTime(WallTime moment, std::string_view zoneId);

    // The status bar's clock: China time for "ZONE_CN" (and any other value), US Eastern time with its summer
    // time for "ZONE_US", as `pattern` (Unicode date pattern) of the current moment.
    static std::string statusBarTime(std::string_view zoneSetting, std::string_view pattern = "HH:mm:ss");
    static std::string statusBarTime(std::string_view zoneSetting, WallTime moment,
                                     std::string_view pattern = "HH:mm:ss");
};

}  // namespace kq
