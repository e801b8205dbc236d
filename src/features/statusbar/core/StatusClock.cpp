/*
 * Formats a given moment for the chosen zone and tells how long to wait for the next tick. The
 * moment is passed in, so nothing here reads the system time.
 */
#include "features/statusbar/core/StatusClock.h"

#include "platform/MarketClock.h"

namespace kq {

bool StatusClock::isUSZone(std::string_view zoneSetting) {
    // An empty or unknown setting counts as US.
    return zoneSetting != MarketClock::kStatusZoneChina;
}

std::string StatusClock::clockText(std::string_view zoneSetting, WallTime moment) {
    if (isUSZone(zoneSetting)) {
        return "EST " + MarketClock::statusBarTime(MarketClock::kStatusZoneUS, moment);
    }
    return "GMT " + MarketClock::statusBarTime(MarketClock::kStatusZoneChina, moment);
}

std::string StatusClock::chinaMenuTitle(std::string_view placeName, WallTime moment) {
    return "(GMT)" + std::string(placeName) + " " +
           MarketClock::statusBarTime(MarketClock::kStatusZoneChina, moment, "MM/dd HH:mm:ss");
}

std::string StatusClock::usMenuTitle(std::string_view placeName, WallTime moment) {
    return "(EST) " + std::string(placeName) + " " +
           MarketClock::statusBarTime(MarketClock::kStatusZoneUS, moment, "MM/dd HH:mm:ss");
}

std::chrono::milliseconds StatusClock::untilNextTick(WallTime moment) {
    constexpr auto period = std::chrono::milliseconds(kTickMilliseconds);
    const auto into = moment.time_since_epoch() % period;
    // The remainder is negative for moments before the epoch; this brings it into 0 to under 500
    // ms.
    const auto positive = into < WallTime::duration::zero() ? into + period : into;
    // Rounded up so that the tick can't come early: at 300 ms past the second, 200 remain and the
    // result is 201, which lands on 501.
    return std::chrono::ceil<std::chrono::milliseconds>(period - positive) + std::chrono::milliseconds(1);
}

}  // namespace kq
