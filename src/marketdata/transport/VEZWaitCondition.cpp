/*
 * Blocks threads on a condition variable whose deadline comes from a Clock callback instead of a
 * timed wait. waitForSignalAfter and pause both end in waitUntil, where the blocking happens.
 * Signals, guarded reads and the deadline share one mutex, so each test of the condition sees a
 * settled state.
 */
#include "marketdata/transport/VEZWaitCondition.h"

#include "platform/SystemClock.h"

#include <algorithm>
#include <chrono>

namespace kq {

VEZWaitCondition::VEZWaitCondition(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()) {}

uint64_t VEZWaitCondition::signals() const {
    std::lock_guard guard(m_state->mutex);
    return m_state->signals;
}

void VEZWaitCondition::signal() {
    signal([] {});
}

void VEZWaitCondition::signal(const std::function<void()>& change) {
    {
        std::lock_guard guard(m_state->mutex);
        // The data and the count change in one critical section, so a waiter cannot see the new
        // count with the old data.
        change();
        ++m_state->signals;
    }
    m_state->variable.notify_all();
}

uint64_t VEZWaitCondition::guarded(const std::function<void()>& use) const {
    std::lock_guard guard(m_state->mutex);
    use();
    return m_state->signals;
}

bool VEZWaitCondition::waitForSignalAfter(uint64_t seen, double seconds, uint64_t* now) const {
    return waitUntil(
        [&] {
            if (now) {
                *now = m_state->signals;
            }
            return m_state->signals != seen;
        },
        seconds);
}

bool VEZWaitCondition::waitUntil(const std::function<bool()>& ready, double seconds) const {
    // Set under the mutex by the clock's call, so the waiter cannot miss it.
    auto expired = std::make_shared<bool>(false);
    const Clock::Id id = m_clock->schedule(m_clock->now() + durationOf(seconds), [state = m_state, expired] {
        {
            std::lock_guard guard(state->mutex);
            *expired = true;
        }
        state->variable.notify_all();
    });
    bool done;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->variable.wait(lock, [&] { return ready() || *expired; });
        // Asked again after the wait, so a condition that came true together with the deadline
        // still counts as met.
        done = ready();
    }
    m_clock->cancel(id);
    return done;
}

void VEZWaitCondition::pause(const std::shared_ptr<Clock>& clock, double seconds) {
    // Nobody else can reach this local condition, so the deadline alone ends the wait.
    const VEZWaitCondition never(clock);
    never.waitForSignalAfter(never.signals(), seconds);
}

Clock::Duration VEZWaitCondition::durationOf(double seconds) {
    // Written as a negation so that NaN, which fails the comparison, also gives zero.
    if (!(seconds > 0)) {
        return Clock::Duration::zero();
    }
    // Far beyond any wait of the session, and safe from overflow.
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(std::min(seconds, 1e7)));
}

}  // namespace kq
