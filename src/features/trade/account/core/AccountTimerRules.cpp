/*
 * Decides from the caller's clock when cash and holdings queries may go out.
 */
#include "features/trade/account/core/AccountTimerRules.h"

namespace kq {

bool CashTickRule::tick(double now) {
    if (!m_recentDate) m_recentDate = now;
    const double elapsed = now - *m_recentDate;
    // Every tick restarts the window: after one at 10, 14 yields false, 20 true.
    m_recentDate = now;
    return elapsed > kCacheWindow;
}

bool HoldingsThrottle::wouldPass(double now) const {
    return m_timeThrottle == 0 || now - m_timeThrottle > kInterval;
}

bool HoldingsThrottle::pass(double now) {
    if (!wouldPass(now)) return false;
    m_timeThrottle = now;
    return true;
}

}  // namespace kq
