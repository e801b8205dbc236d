#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace kq {

// Locks the trading area after 1800 s without input: a one-shot timer that every click, key press, scroll or
// mouse entry in the application pushes back, and that fires at once when the machine wakes from a sleep of
// 1800 s or more. Sleep is measured on a clock that runs on through a suspend; the timer runs on the screens'
// clock. The fired call and everything else happen on the main thread.
//
// States: stopped (no timer, no input watch), armed (live timer, input watched) and fired (timer spent, watch
// removed). A fired or stopped timer is never revived by input or a wake: only startTimerWithTarget arms it.
class JQWSystemIdleLocker {
public:
    static constexpr std::chrono::seconds kIdleTime{1800};

    // The watch on the application's own input; every watched event calls delayTimer(). The screens supply
    // it (an event filter on the application); without one, input does not postpone the lock.
    struct InputMonitor {
        std::function<void()> install;
        std::function<void()> remove;
    };

    // Runs `task` on the main thread; the default posts it to the main queue. A clock that fires on the main
    // thread (a test's manual clock) may run it at once.
    using MainRunner = std::function<void(std::function<void()> task)>;

    // Observes the workspace's will-sleep and did-wake notices on `center` (the default centre when null).
    explicit JQWSystemIdleLocker(std::shared_ptr<Clock> clock, std::function<double()> sleepClock = {},
                                 std::shared_ptr<NotificationCenter> center = nullptr,
                                 MainRunner toMain = {});
    ~JQWSystemIdleLocker();
    JQWSystemIdleLocker(const JQWSystemIdleLocker&) = delete;
    JQWSystemIdleLocker& operator=(const JQWSystemIdleLocker&) = delete;

    void setInputMonitor(InputMonitor monitor);

    // (Re)arms the timer: `onIdle` runs when it fires. An empty `onIdle` only stops it.
    void startTimerWithTarget(std::function<void()> onIdle);
    // Removes the input watch and drops the timer.
    void stopTimer();
    // Input seen: a live timer fires 1800 s from now.
    void delayTimer();

    // Set once the timer has fired; setting it also removes the input watch.
    bool locked() const;
    void setLocked(bool locked);
    // A live timer waits.
    bool isArmed() const;

    void receiveSleepNote();
    void receiveWakeNote();

    void addGloableEventMonitor();
    void removeLocalEventMonitor();

private:
    struct State;
    std::shared_ptr<State> m_state;
    ObserverToken m_sleepToken;
    ObserverToken m_wakeToken;
};

}  // namespace kq
