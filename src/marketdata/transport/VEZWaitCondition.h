#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Clock.h"

namespace kq {

// What the legacy session's blocking calls wait on: a condition with a count of its signals and the data
// its signals announce. A caller reads the count before it writes its request and waits for the count to
// move, so a reply that arrives before the wait begins still counts, and nothing is held while the link is
// asked to write or connect. Deadlines count on the session's clock.
class VEZWaitCondition {
public:
    // `clock` null: the system clock.
    explicit VEZWaitCondition(std::shared_ptr<Clock> clock);
    VEZWaitCondition(const VEZWaitCondition&) = delete;
    VEZWaitCondition& operator=(const VEZWaitCondition&) = delete;

    uint64_t signals() const;
    void signal();
    // Runs `change` on the data the condition guards, then signals; `change` only touches that data.
    void signal(const std::function<void()>& change);
    // Runs `use` on the data the condition guards; the signal count at that moment.
    uint64_t guarded(const std::function<void()>& use) const;

    // Waits until the count differs from `seen` or `seconds` have passed; whether it moved. `now` gets the
    // count at the wake-up.
    bool waitForSignalAfter(uint64_t seen, double seconds, uint64_t* now = nullptr) const;
    // Waits until `ready` holds or `seconds` have passed; whether it holds. `ready` runs under the mutex, on
    // the data the condition guards, before the wait and after each signal.
    bool waitUntil(const std::function<bool()>& ready, double seconds) const;
    // Blocks the thread for `seconds` on `clock` (null: the system clock).
    static void pause(const std::shared_ptr<Clock>& clock, double seconds);
    // `seconds` as a duration: nothing for zero, negative or no number; at most a few months.
    static Clock::Duration durationOf(double seconds);

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable variable;
        uint64_t signals = 0;  // guarded by mutex
    };

    const std::shared_ptr<Clock> m_clock;
    // Shared, so that a deadline call that fires late finds it alive.
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace kq
