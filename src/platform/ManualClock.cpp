/*
 * Keeps scheduled calls in a map ordered by deadline, then id, and runs them from advance(), with
 * one mutex guarding time, ids and map.
 */
#include "platform/ManualClock.h"

#include <algorithm>

namespace kq {

// Starts well past the epoch so that "now minus an interval" stays a valid time.
ManualClock::ManualClock() : m_now(std::chrono::hours(24)) {}

Clock::TimePoint ManualClock::now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

Clock::Id ManualClock::schedule(TimePoint when, std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    const Id id = m_nextId++;
    m_calls.emplace(std::make_pair(when, id), std::move(fn));
    return id;
}

void ManualClock::cancel(Id id) {
    std::function<void()> dropped;  // destroyed outside the lock
    std::lock_guard lock(m_mutex);
    // Keys sort by time first, so finding an id takes a linear scan; one already extracted by
    // advance() is not found.
    auto it = std::find_if(m_calls.begin(), m_calls.end(),
                           [id](const auto& call) { return call.first.second == id; });
    if (it != m_calls.end()) {
        dropped = std::move(it->second);
        m_calls.erase(it);
    }
}

void ManualClock::advance(Duration by) {
    std::unique_lock lock(m_mutex);
    const TimePoint target = m_now + by;
    while (!m_calls.empty() && m_calls.begin()->first.first <= target) {
        auto node = m_calls.extract(m_calls.begin());
        // An overdue call does not turn time back: at 24 h, a 23 h deadline runs at 24 h.
        m_now = std::max(m_now, node.key().first);
        // Unlocked because the call, or its captures' destructors below, may re-enter the clock
        // and lock this non-recursive mutex.
        lock.unlock();
        node.mapped()();
        node = {};
        lock.lock();
    }
    m_now = target;
}

size_t ManualClock::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_calls.size();
}

}  // namespace kq
