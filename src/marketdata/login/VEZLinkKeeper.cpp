/*
 * Follows the log-in and connection notifications, keeps the link state from them and, while
 * logged in, starts further reconnect cycles after growing pauses. A loss sets Reconnecting, a
 * failed cycle arms a one-shot timer in onGivenUp(), and retry() then logs in again or reconnects,
 * until loggedIn() clears the count. The notification handlers and the timer run on the main
 * queue, where they use m_failures and m_retryTimer without a lock; the status, login flag, clock
 * and silence limit are under m_mutex.
 */
#include "marketdata/login/VEZLinkKeeper.h"

#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/SystemClock.h"
#include "platform/Timer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kq {
namespace {

double secondsOf(Clock::Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

std::shared_ptr<VEZLinkKeeper> VEZLinkKeeper::create(std::shared_ptr<KQRDSRequestProxy> proxy,
                                                     std::function<void()> reLogin,
                                                     std::shared_ptr<Clock> clock) {
    auto keeper =
        std::make_shared<VEZLinkKeeper>(Private{}, std::move(proxy), std::move(reLogin), std::move(clock));
    // Cannot move into the constructor: weak_from_this() is empty until the shared_ptr owns the
    // object, and every handler would then do nothing.
    keeper->observe();
    return keeper;
}

VEZLinkKeeper::VEZLinkKeeper(Private, std::shared_ptr<KQRDSRequestProxy> proxy, std::function<void()> reLogin,
                             std::shared_ptr<Clock> clock)
    : m_proxy(std::move(proxy)),
      m_reLogin(std::move(reLogin)),
      m_clock(clock ? std::move(clock) : SystemClock::shared()) {
    m_status.since = m_clock->now();
}

VEZLinkKeeper::~VEZLinkKeeper() = default;

void VEZLinkKeeper::observe() {
    auto& center = NotificationCenter::defaultCenter();
    const auto main = DispatchQueue::main();
    // The observers hold the keeper weakly, so being registered does not keep it alive, and a
    // notification that arrives after its end is ignored.
    const std::weak_ptr<VEZLinkKeeper> weak = weak_from_this();
    const auto on = [&](std::string_view name, void (VEZLinkKeeper::*handler)()) {
        m_observers.push_back(
            center.addObserver(std::string(name), main, [weak, handler](const Notification&) {
                if (const auto self = weak.lock()) ((*self).*handler)();
            }));
    };
    on(kNotificationDidDisconnect, &VEZLinkKeeper::onLoss);
    on(kNotificationWillReConnect, &VEZLinkKeeper::onLoss);
    on(kNotificationReConnectFailure, &VEZLinkKeeper::onGivenUp);
    on(kNotificationDidReLogin, &VEZLinkKeeper::loggedIn);
    on(kNotificationLogout, &VEZLinkKeeper::loggedOut);
}

void VEZLinkKeeper::loggedIn() {
    Clock::Duration down{};
    bool wasDown = false;
    {
        std::lock_guard lock(m_mutex);
        wasDown = m_loggedIn && m_status.state == LinkState::Reconnecting;
        // Taken before setState() replaces since with the present time. A first log-in was not
        // Reconnecting, so it reports no outage.
        down = m_clock->now() - m_status.since;
        m_loggedIn = true;
    }
    if (wasDown) {
        KQ_LOG_INFO("VEZ: market data back after {:.0f} s", secondsOf(down));
    }
    // The next outage starts again with the shortest pause, and a retry still due is dropped.
    m_failures = 0;
    m_retryTimer.reset();
    setState(LinkState::Connected);
}

void VEZLinkKeeper::loggedOut() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_loggedIn) {
            return;
        }
        // Cleared before the rest, so that a loss or failure reported later, for instance by the
        // closing link itself, no longer starts a reconnect.
        m_loggedIn = false;
    }
    KQ_LOG_INFO("VEZ: logged out; the market-data link is no longer kept");
    m_failures = 0;
    m_retryTimer.reset();
    setState(LinkState::Offline);
}

bool VEZLinkKeeper::isLoggedIn() const {
    std::lock_guard lock(m_mutex);
    return m_loggedIn;
}

void VEZLinkKeeper::onLoss() {
    if (!isLoggedIn()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_status.state == LinkState::Reconnecting) {
            return;  // the same outage: it keeps its start
        }
    }
    KQ_LOG_WARN("VEZ: market-data link lost; reconnecting");
    setState(LinkState::Reconnecting);
}

void VEZLinkKeeper::onGivenUp() {
    if (!isLoggedIn()) {
        return;
    }
    // Does nothing when onLoss() already set this state, so since still marks the start of the
    // outage.
    setState(LinkState::Reconnecting);
    if (m_retryTimer) {
        return;  // a cycle is already due
    }
    // Worked out before the count goes up, so the first failure waits kFirstRetryDelay. The log
    // then says attempt 2, as the cycle that just failed was the first.
    const Clock::Duration delay = nextRetryDelay();
    ++m_failures;
    KQ_LOG_WARN("VEZ: market data still down; trying again in {:.0f} s (attempt {})", secondsOf(delay),
                m_failures + 1);
    std::shared_ptr<Clock> clock;
    {
        std::lock_guard lock(m_mutex);
        clock = m_clock;
    }
    auto timer = std::make_shared<Timer>(DispatchQueue::main(), clock);
    timer->setInterval(delay);
    timer->setRepeats(false);
    // The keeper owns the timer, so a strong capture here would be a cycle that keeps both alive.
    timer->setHandler([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->retry();
    });
    timer->start();
    m_retryTimer = std::move(timer);
}

void VEZLinkKeeper::retry() {
    // Dropped after this tick; the timer does not wait for itself.
    const auto timer = std::move(m_retryTimer);
    if (!isLoggedIn()) {
        return;
    }
    const auto comm = m_proxy->communicator();
    if (!comm) {
        return;
    }
    if (comm->isConnected()) {
        // Up but not logged in (a failed log-in on a link that came back meanwhile).
        KQ_LOG_INFO("VEZ: link is up; logging in again");
        if (m_reLogin) m_reLogin();
        return;
    }
    if (!comm->serverHost()) {
        // A full log-in that found no site leaves the link without an endpoint: the last server logged in on.
        comm->setServerHost(AppUser::defaultUser().server());
    }
    KQ_LOG_INFO("VEZ: starting another reconnect cycle");
    // No timer is set here: the next pause begins when this cycle reports its failure to
    // onGivenUp().
    comm->reconnectServerAnyWay();
}

Clock::Duration VEZLinkKeeper::nextRetryDelay() const {
    Clock::Duration delay = kFirstRetryDelay;
    // Gives 1, 2, 4 and 8 times the first delay for 0, 1, 2 and 3 failures. Stopping at the limit
    // keeps a long outage from overflowing the duration, and the min below cuts the last doubling
    // to the limit.
    for (int i = 0; i < m_failures && delay < kLongestRetryDelay; ++i) {
        delay *= 2;
    }
    return std::min(delay, kLongestRetryDelay);
}

bool VEZLinkKeeper::isRetryPending() const {
    return m_retryTimer != nullptr;
}

// Silent is worked out at each call and not stored, so no notification marks its start; silentFrom
// tells a caller when to ask again.
VEZLinkKeeper::Status VEZLinkKeeper::status() const {
    Status status;
    std::shared_ptr<Clock> clock;
    Clock::Duration silentAfter{};
    {
        std::lock_guard lock(m_mutex);
        status = m_status;
        clock = m_clock;
        silentAfter = m_silentAfter;
    }
    if (status.state != LinkState::Connected) {
        return status;
    }
    const auto smart = std::dynamic_pointer_cast<KQSmartCommunicator>(m_proxy->communicator());
    if (!smart || !smart->isConnected()) {
        return status;
    }
    const Clock::Duration silence = smart->silence();
    const Clock::TimePoint now = clock->now();
    // With a limit of 60 s at time 1000, a silence of 75 s gives Silent since 925. A silence of 20
    // s stays Connected with silentFrom 1040, and exactly 60 s is not silent yet.
    if (silence > silentAfter) {
        status.state = LinkState::Silent;
        status.since = now - silence;
    } else {
        status.silentFrom = now - silence + silentAfter;
    }
    return status;
}

Clock::Duration VEZLinkKeeper::silentAfter() const {
    std::lock_guard lock(m_mutex);
    return m_silentAfter;
}

void VEZLinkKeeper::setSilentAfter(Clock::Duration after) {
    std::lock_guard lock(m_mutex);
    m_silentAfter = after;
}

void VEZLinkKeeper::setClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(m_mutex);
    m_clock = clock ? std::move(clock) : SystemClock::shared();
}

void VEZLinkKeeper::setState(LinkState state) {
    {
        std::lock_guard lock(m_mutex);
        // A repeated state keeps its start time and posts nothing.
        if (m_status.state == state) {
            return;
        }
        m_status = Status{state, m_clock->now(), std::nullopt};
    }
    // Posted after the lock is released: an observer run from within post() may call status(),
    // which takes the same mutex.
    NotificationCenter::defaultCenter().post(std::string(kNotificationLinkStateChanged));
}

}  // namespace kq
