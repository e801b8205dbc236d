/*
 * Passes the trades heard for a security through a throttle, which lets the read handler run at
 * once, later or not again. hear() asks the throttle with the current time; a deferred answer arms
 * a single-shot timer that comes back through fireDeferred(), and a pending answer relies on the
 * timer already armed.
 */
#include "features/chart/ui/ThrottledMarketFollower.h"

#include "ui/OwnerTimers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace kq {

ThrottledMarketFollower::ThrottledMarketFollower() {
    m_deferred.setSingleShot(true);
    QObject::connect(&m_deferred, &QTimer::timeout, &m_deferred, [this] { fireDeferred(); });
}

void ThrottledMarketFollower::follow(const std::shared_ptr<QuotesPort>& manager, const std::string& code,
                                     const std::vector<int16_t>& replyKinds, ReadHandler onRead) {
    m_onRead = std::move(onRead);
    m_live.follow(
        manager, code, [this] { hear(); }, replyKinds);
}

void ThrottledMarketFollower::stop() {
    m_live.stop();
    resetThrottle();
}

void ThrottledMarketFollower::resetThrottle() {
    m_deferred.stop();
    m_throttle.reset();
}

double ThrottledMarketFollower::now() const {
    if (m_clock) {
        return m_clock();
    }
    const auto since = OwnerTimers::clock()->now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void ThrottledMarketFollower::hear() {
    if (m_onHeard) {
        m_onHeard();
    }
    const double at = now();
    switch (m_throttle.push(at)) {
    case KQTickThrottle::Decision::Now:
        read();
        break;
    case KQTickThrottle::Decision::Deferred:
        // Rounded up so that the wait is not cut short: 0.2504 s left gives 251 ms. A due time
        // already past gives 0.
        m_deferred.start(std::max(0, static_cast<int>(std::ceil((m_throttle.dueAt() - at) * 1000))));
        break;
    case KQTickThrottle::Decision::Pending:
        break;
    }
}

void ThrottledMarketFollower::fireDeferred() {
    if (!m_throttle.isPending()) {
        return;
    }
    // The call need not come from the timer, so it is stopped here to keep one deferral to one
    // read.
    m_deferred.stop();
    m_throttle.fired(now());
    read();
}

void ThrottledMarketFollower::read() {
    if (m_onRead) {
        m_onRead();
    }
}

}  // namespace kq
