#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace kq {

// Time as timers see it. Production code runs on SystemClock; tests drive a ManualClock so that
// 40 s pings, 4 s reconnects and 15 s refreshes pass without sleeping.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;
    using Id = uint64_t;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;
    // Calls `fn` once, at or after `when`, on the clock's own thread: keep it short and hand the real
    // work to a queue. Clocks never call out while holding their own lock, so callers may hold theirs
    // across schedule() and cancel(). Returns a non-zero id.
    virtual Id schedule(TimePoint when, std::function<void()> fn) = 0;
    // Drops a call that has not started; unknown and finished ids are ignored.
    virtual void cancel(Id id) = 0;
};

}  // namespace kq
