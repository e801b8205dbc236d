/*
 * Spaces out ticks by letting one through at once or having the caller defer it, after which fired
 * must be called to end the wait.
 */
#include "features/chart/core/KQTickThrottle.h"

#include <atomic>

namespace kq {

namespace {

constexpr float kDefaultInterval = 0.8f;
std::atomic<float> g_interval{kDefaultInterval};

}  // namespace

float KQTickThrottle::tickThrottleInterval() {
    return g_interval.load(std::memory_order_relaxed);
}

void KQTickThrottle::setTickThrottleInterval(float seconds) {
    g_interval.store(seconds, std::memory_order_relaxed);
}

// With an interval of 0.8 and the last acceptance at 10.0, a push at 10.5 is Deferred, and later
// ones are Pending until fired or reset.
KQTickThrottle::Decision KQTickThrottle::push(double now) {
    if (m_pending) {
        return Decision::Pending;
    }
    if (!m_accepted || now - m_last > static_cast<double>(tickThrottleInterval())) {
        m_accepted = true;
        m_last = now;
        return Decision::Now;
    }
    m_pending = true;
    return Decision::Deferred;
}

void KQTickThrottle::fired(double now) {
    m_pending = false;
    m_accepted = true;
    m_last = now;
}

void KQTickThrottle::reset() {
    m_last = 0;
    m_accepted = false;
    m_pending = false;
}

}  // namespace kq
