#pragma once

#include "features/trade/lock/core/JQWSystemIdleLocker.h"
#include "platform/NotificationCenter.h"

#include <QObject>

#include <memory>

namespace kq {

class IdleInputWatch;
class MainTradeViewController;
class TradeLockMaxViewController;

// The trading area's lock as the application wires it into the trading window: the lock screen in the
// window's lock slot, and the idle locker that a broker login arms, that 1800 s without input or a long sleep
// fires, and that a clean, kick-off or log-out stops. Lives as long as the window (its child); made before
// the window's view, whose lock slot it fills.
class AppTradeLock : public QObject {
public:
    explicit AppTradeLock(MainTradeViewController& window);
    ~AppTradeLock() override;

    void startIdleLockTimer();
    void stopIdleLockTimer();
    // The idle timer fired: the current broker locks, if it is a real broker logged in and not locked yet.
    void onLockTradeTimer();

    JQWSystemIdleLocker& locker() { return *m_locker; }
    TradeLockMaxViewController* lockScreen() const { return m_lockScreen; }

private:
    // The lock screen for the window's lock slot.
    QWidget* makeLockView(QWidget* parent);
    void observe(std::string_view name, void (AppTradeLock::*handler)(const Notification&));
    void onLoginSuccess(const Notification& notification);
    void onSessionEnded(const Notification& notification);

    MainTradeViewController& m_window;
    std::unique_ptr<IdleInputWatch> m_inputWatch;
    std::unique_ptr<JQWSystemIdleLocker> m_locker;
    TradeLockMaxViewController* m_lockScreen = nullptr;  // owned as a child
    std::vector<ObserverToken> m_tokens;
};

}  // namespace kq
