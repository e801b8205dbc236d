#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace kq {

// Delayed and repeating calls of the screens, bound to an owner. A call runs on the main thread, only while
// its owner lives: the owner's end cancels every call it holds, so a closed screen is never called back.
//
// Time is counted on one Clock for all screens, the system clock unless a test sets a manual one. A clock
// that fires on the main thread (a manual clock advanced by the test) runs the call at once; any other hands
// it to the main queue first. Main thread only.
class OwnerTimers {
public:
    using Id = uint64_t;

    // The clock of every call scheduled afterwards; null goes back to the system clock.
    static void setClock(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> clock();

    // Calls `fn` once, `seconds` from now (a negative delay counts as 0). Returns a non-zero id; 0 and
    // nothing scheduled for a null owner or an empty function.
    static Id after(double seconds, QObject* owner, std::function<void()> fn);
    // Calls `fn` every `seconds` (at least one clock tick apart) until cancelled. Started within a frame
    // (16 ms) of a running call of the same period, it takes that call's phase: both fall due at once.
    static Id every(double seconds, QObject* owner, std::function<void()> fn);

    // Drops a call that has not run; unknown ids are ignored. Safe from inside the call itself.
    static void cancel(Id id);
    // Drops every call the owner holds.
    static void cancelAll(const QObject* owner);

    // How many calls the owner holds (a repeating call counts once).
    static size_t pendingCount(const QObject* owner);
    static bool isPending(Id id);

    static Clock::Duration durationFromSeconds(double seconds);
};

}  // namespace kq
