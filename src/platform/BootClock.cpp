/*
 * Reads the system's CLOCK_BOOTTIME through one helper and converts its seconds and nanoseconds to
 * a double or to a Clock time point.
 */
#include "platform/BootClock.h"

#include <time.h>

namespace kq {

namespace {

timespec bootTime() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now;
}

}  // namespace

double bootClockSeconds() {
    const timespec now = bootTime();
    // For example, 3 s and 500000000 ns give 3.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Clock::TimePoint bootClockNow() {
    const timespec now = bootTime();
    return Clock::TimePoint(std::chrono::duration_cast<Clock::Duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

}  // namespace kq
