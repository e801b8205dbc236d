/*
 * Locks the trading area after idle time and arms the idle timer again after an unlock. A login
 * notification starts the timer, input reported by the watch delays it, and its firing marks the
 * current broker's record locked and tells the window. The unlock handler of the lock screen
 * clears the window's lock and restarts the timer, while the end of the current session stops it.
 */
#include "app/AppTradeLock.h"

#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/lock/ui/IdleInputWatch.h"
#include "features/trade/lock/ui/TradeLockMaxViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/DispatchQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "ui/LazyPage.h"
#include "ui/OwnerTimers.h"

namespace kq {

AppTradeLock::AppTradeLock(MainTradeViewController& window) : QObject(&window), m_window(window) {
    m_locker = std::make_unique<JQWSystemIdleLocker>(OwnerTimers::clock());
    m_inputWatch = std::make_unique<IdleInputWatch>([this] { m_locker->delayTimer(); });
    // The watch and the locker refer to each other, so the locker is made first and given the
    // monitor afterwards.
    m_locker->setInputMonitor(m_inputWatch->monitor());
    // The lock screen is made when the window first locks.
    window.parts().set(TradeWindowSlot::LockView, [this](QWidget* parent, TradeWindowSelection&) -> QWidget* {
        return new LazyPage([this] { return std::unique_ptr<QWidget>(makeLockView(nullptr)); }, parent);
    });
    observe(kNotificationTradeLoginSuccess, &AppTradeLock::onLoginSuccess);
    observe(TradeProxy::kNotificationTradeClean, &AppTradeLock::onSessionEnded);
    observe(TradeProxy::kNotificationKickOff, &AppTradeLock::onSessionEnded);
    observe(kNotificationLogout, &AppTradeLock::onSessionEnded);
}

AppTradeLock::~AppTradeLock() {
    // Observers are dropped first, so no notification handler can reach the locker once it is
    // reset.
    m_tokens.clear();
    m_locker.reset();
}

void AppTradeLock::observe(std::string_view name, void (AppTradeLock::*handler)(const Notification&)) {
    // Handlers run on the main queue because they work on the timer that drives the window's lock.
    m_tokens.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(name), DispatchQueue::main(),
        [this, handler](const Notification& note) { (this->*handler)(note); }));
}

QWidget* AppTradeLock::makeLockView(QWidget* parent) {
    // One lock screen serves every call; a later call only moves its view under the new parent.
    if (!m_lockScreen) {
        m_lockScreen = new TradeLockMaxViewController(m_window.user());
        m_lockScreen->setParent(this);
        m_lockScreen->setUnlockedHandler([this] {
            m_window.isLocktrueTrade(false);
            startIdleLockTimer();
            return m_window.isDisplayInScreen();
        });
    }
    QWidget* view = m_lockScreen->view();
    view->setParent(parent);
    return view;
}

void AppTradeLock::startIdleLockTimer() {
    m_locker->setLocked(false);
    m_locker->startTimerWithTarget([this] { onLockTradeTimer(); });
}

void AppTradeLock::stopIdleLockTimer() {
    m_locker->stopTimer();
}

// The locker is marked locked before the checks, so the mark stays even if no broker locks, until
// startIdleLockTimer clears it.
void AppTradeLock::onLockTradeTimer() {
    m_locker->setLocked(true);
    const auto org = AppUser::defaultUser().currTradeOrg();
    if (!org || *org == TraderTools::kSimulatedOrg) return;
    const auto record = AppUser::defaultUser().findTradeUser(*org);
    // A record already locked ends here, so a second firing doesn't tell the window again.
    if (!record || !record->isTradeLogin() || record->isTradeLock()) return;
    record->setBTradeLock(true);
    m_window.isLocktrueTrade(true);
}

void AppTradeLock::onLoginSuccess(const Notification& notification) {
    // The simulated account never locks.
    const auto org = notification.userInfo.find(std::string(TradeWindowSession::kUserInfoInfo));
    // A notification without this entry, or with one that is not a string, still arms the timer.
    if (org != notification.userInfo.end() && org->is_string() && *org == TraderTools::kSimulatedOrg) return;
    startIdleLockTimer();
}

void AppTradeLock::onSessionEnded(const Notification& notification) {
    const std::string org = notification.userInfo.value(std::string(TradeProxy::kUserInfoOrg), std::string());
    const auto current = AppUser::defaultUser().currTradeOrg();
    // With broker A current, the end of B's session leaves the timer running; a notification
    // naming no broker, or no current broker, stops it.
    if (org.empty() || !current || org == *current) stopIdleLockTimer();
}

}  // namespace kq
