#include "foundation/TickRefreshThrottle.h"

#include <atomic>

namespace kq {

namespace {

std::atomic<float> g_tickRefreshInterval{TickRefreshThrottle::kDefaultInterval};

}  // namespace

float TickRefreshThrottle::sharedInterval() {
    return g_tickRefreshInterval.load(std::memory_order_relaxed);
}

void TickRefreshThrottle::setSharedInterval(float seconds) {
    g_tickRefreshInterval.store(seconds, std::memory_order_relaxed);
}

bool TickRefreshThrottle::shouldAccept(double now) {
    if (m_timeThrottle == 0 || now - m_timeThrottle > static_cast<double>(sharedInterval()) + m_extra) {
        m_timeThrottle = now;
        return true;
    }
    return false;
}

}  // namespace kq
