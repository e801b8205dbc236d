/*
 * Spaces out recomputations by an interval kept in one atomic for all throttles, while each
 * throttle remembers its own last accepted time.
 */
#include "features/stockdetail/core/DetailTickThrottle.h"

#include <atomic>

namespace kq {

namespace {

std::atomic<float> g_sharedInterval{DetailTickThrottle::kDefaultInterval};

}  // namespace

float DetailTickThrottle::sharedInterval() {
    return g_sharedInterval.load(std::memory_order_relaxed);
}

void DetailTickThrottle::setSharedInterval(float seconds) {
    g_sharedInterval.store(seconds, std::memory_order_relaxed);
}

bool DetailTickThrottle::shouldRecompute(double now) {
    // Zero means nothing accepted yet. With an interval of 1 s, a push 1.1 s after the last
    // accepted one is refused and one at 1.3 s passes; a refusal leaves the remembered time alone.
    if (m_timeThrottle == 0 || now - m_timeThrottle > static_cast<double>(sharedInterval()) + kExtra) {
        m_timeThrottle = now;
        return true;
    }
    return false;
}

}  // namespace kq
