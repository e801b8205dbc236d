/*
 * Calls a callback once when kIdleTime passes without delayTimer, or on waking from a sleep at
 * least that long. Both ways end in State::fire, where a generation count lets only the latest
 * call through. The queued calls hold State weakly, so one that arrives after the locker is gone
 * does nothing. After firing, the locker stays disarmed until startTimerWithTarget is called
 * again.
 */
#include "features/trade/lock/core/JQWSystemIdleLocker.h"

#include "platform/BootClock.h"
#include "platform/MainQueue.h"
#include "platform/WorkspaceNotifications.h"

namespace kq {

struct JQWSystemIdleLocker::State : std::enable_shared_from_this<State> {
    std::shared_ptr<Clock> clock;
    std::function<double()> sleepClock;
    MainRunner toMain;
    InputMonitor monitor;
    bool monitorInstalled = false;
    std::function<void()> onIdle;
    Clock::Id timerId = 0;
    uint64_t generation = 0;  // tells a call of the current timer from one of a timer since dropped
    bool armed = false;
    bool locked = false;
    double timeIntervalOfSleep = 0;  // when the last sleep began, on the sleep clock; 0: none noted

    // The count moves twice, once in cancelTimer and once here: from 4 it goes to 6, the new timer
    // carries 6, and a late call carrying 4 is dropped in fire.
    void schedule(Clock::TimePoint when) {
        cancelTimer();
        const uint64_t mine = ++generation;
        std::weak_ptr<State> weak = weak_from_this();
        // The clock's callback only passes the work to toMain; State is first touched inside that
        // task. The runner is copied so the callback needs no State to reach it.
        timerId = clock->schedule(when, [weak, mine, run = toMain] {
            run([weak, mine] {
                if (const auto state = weak.lock()) state->fire(mine);
            });
        });
    }

    void cancelTimer() {
        if (timerId != 0) clock->cancel(timerId);
        timerId = 0;
        // Cancelling cannot take back a call already queued on the main runner, so the new count
        // makes it stale.
        ++generation;
    }

    void fire(uint64_t which) {
        if (which != generation || !armed) return;
        armed = false;
        timerId = 0;
        // Disarmed and copied before the call, because the callback may itself stop or restart the
        // locker and so replace onIdle while it runs. The input monitor stays installed here;
        // stopTimer or setLocked(true) removes it.
        const auto call = onIdle;
        if (call) call();
    }

    void removeMonitor() {
        if (monitorInstalled && monitor.remove) monitor.remove();
        monitorInstalled = false;
    }
};

JQWSystemIdleLocker::JQWSystemIdleLocker(std::shared_ptr<Clock> clock, std::function<double()> sleepClock,
                                         std::shared_ptr<NotificationCenter> center, MainRunner toMain)
    : m_state(std::make_shared<State>()) {
    m_state->clock = std::move(clock);
    m_state->sleepClock = sleepClock ? std::move(sleepClock) : std::function<double()>(bootClockSeconds);
    m_state->toMain =
        toMain ? std::move(toMain)
               : MainRunner([](std::function<void()> task) { MainQueue::shared().async(std::move(task)); });
    NotificationCenter& notices = center ? *center : NotificationCenter::defaultCenter();
    m_sleepToken = notices.addObserver(std::string(kNotificationWorkspaceWillSleep),
                                       [this](const Notification&) { receiveSleepNote(); });
    m_wakeToken = notices.addObserver(std::string(kNotificationWorkspaceDidWake),
                                      [this](const Notification&) { receiveWakeNote(); });
}

JQWSystemIdleLocker::~JQWSystemIdleLocker() {
    // The observers capture this, so their tokens go before the rest is taken down.
    m_sleepToken.reset();
    m_wakeToken.reset();
    stopTimer();
}

void JQWSystemIdleLocker::setInputMonitor(InputMonitor monitor) {
    // The old monitor has to be removed through its own function before it is overwritten. The new
    // one is installed at once only if the old one was.
    const bool installed = m_state->monitorInstalled;
    m_state->removeMonitor();
    m_state->monitor = std::move(monitor);
    if (installed) addGloableEventMonitor();
}

void JQWSystemIdleLocker::startTimerWithTarget(std::function<void()> onIdle) {
    // Stopping first makes a restart begin clean, and means that an empty callback simply stops
    // the locker.
    stopTimer();
    if (!onIdle) return;
    addGloableEventMonitor();
    m_state->onIdle = std::move(onIdle);
    m_state->armed = true;
    m_state->schedule(m_state->clock->now() + kIdleTime);
}

void JQWSystemIdleLocker::stopTimer() {
    removeLocalEventMonitor();
    m_state->cancelTimer();
    m_state->armed = false;
    m_state->onIdle = nullptr;
}

void JQWSystemIdleLocker::delayTimer() {
    // Once it has fired or been stopped, input does not start the timer again.
    if (!m_state->armed) return;
    m_state->schedule(m_state->clock->now() + kIdleTime);
}

bool JQWSystemIdleLocker::locked() const {
    return m_state->locked;
}

void JQWSystemIdleLocker::setLocked(bool locked) {
    m_state->locked = locked;
    // Unlocking does not bring the monitor back; the next startTimerWithTarget does. The timer
    // itself is left alone.
    if (locked) removeLocalEventMonitor();
}

bool JQWSystemIdleLocker::isArmed() const {
    return m_state->armed;
}

void JQWSystemIdleLocker::receiveSleepNote() {
    m_state->timeIntervalOfSleep = m_state->sleepClock();
}

void JQWSystemIdleLocker::receiveWakeNote() {
    // A wake without a noted sleep measures nothing: the machine may have slept before the locker was made.
    const double sleptAt = m_state->timeIntervalOfSleep;
    if (sleptAt <= 0 || !m_state->armed) return;
    const double slept = m_state->sleepClock() - sleptAt;
    // If kIdleTime counted 600, a sleep of 700 would fire and one of 599 would leave the running
    // timer as it was.
    if (slept >= static_cast<double>(kIdleTime.count())) {
        m_state->cancelTimer();
        // Taken after cancelTimer has moved the count, so this call is the current one. A
        // delayTimer or stopTimer that runs before it moves the count again and voids it.
        const uint64_t mine = m_state->generation;
        std::weak_ptr<State> weak = m_state;
        m_state->toMain([weak, mine] {
            if (const auto state = weak.lock()) state->fire(mine);
        });
    }
}

void JQWSystemIdleLocker::addGloableEventMonitor() {
    if (m_state->monitorInstalled) return;
    if (m_state->monitor.install) m_state->monitor.install();
    // Set even when there is no install function, so that a monitor given later through
    // setInputMonitor is installed right away.
    m_state->monitorInstalled = true;
}

void JQWSystemIdleLocker::removeLocalEventMonitor() {
    m_state->removeMonitor();
}

}  // namespace kq
