#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kq {

// The status bar's clock. "ZONE_CN" shows China time (UTC+8) whatever the machine's zone; every other
// setting shows US Eastern time with its summer time.
struct StatusClock {
    using WallTime = std::chrono::system_clock::time_point;
    // The clock's period.
    static constexpr int kTickMilliseconds = 500;

    static bool isUSZone(std::string_view zoneSetting);
    // "GMT HH:mm:ss" or "EST HH:mm:ss".
    static std::string clockText(std::string_view zoneSetting, WallTime moment);
    // The zone menu's two entries: "(GMT)<北京> MM/dd HH:mm:ss" and "(EST) <美东> MM/dd HH:mm:ss", with the
    // localized place names given.
    static std::string chinaMenuTitle(std::string_view placeName, WallTime moment);
    static std::string usMenuTitle(std::string_view placeName, WallTime moment);
    // How long from `moment` until the clock's next tick: ticks fall a millisecond past each half second, so
    // the tick that reads a new second comes as it begins.
    static std::chrono::milliseconds untilNextTick(WallTime moment);
};

}  // namespace kq
