#include "platform/MainQueue.h"

#include "platform/Clock.h"
#include "platform/Immortal.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace kq {
namespace {

// How often runUntil() looks at its predicate between tasks.
constexpr std::chrono::milliseconds kRecheckInterval{10};

std::atomic<std::thread::id> g_boundThread;  // default id: not bound
thread_local int t_drainDepth = 0;           // drains running on this thread, nested ones counted

class DrainScope {
public:
    DrainScope() { ++t_drainDepth; }
    ~DrainScope() { --t_drainDepth; }
    DrainScope(const DrainScope&) = delete;
    DrainScope& operator=(const DrainScope&) = delete;
};

}  // namespace

MainQueue& MainQueue::shared() {
    // Never destroyed: every thread posts to it until the very end; what comes after the event loop is
    // dropped.
    static MainQueue& queue = makeImmortal<MainQueue>(Private{});
    return queue;
}

MainQueue::MainQueue(Private) {}

void MainQueue::bindToCurrentThread() {
    g_boundThread.store(std::this_thread::get_id());
}

bool MainQueue::isMainThread() {
    const std::thread::id bound = g_boundThread.load();
    if (bound != std::thread::id()) {
        return bound == std::this_thread::get_id();
    }
    return ::gettid() == ::getpid();
}

bool MainQueue::isOnMainQueue() {
    if (!isMainThread()) {
        return false;
    }
    return g_boundThread.load() != std::thread::id() || t_drainDepth > 0;
}

void MainQueue::async(std::function<void()> fn) {
    std::shared_ptr<const std::function<void()>> handler;
    bool sleeping;
    {
        std::lock_guard lock(m_mutex);
        m_ready.push_back(std::move(fn));
        handler = m_wakeHandler;
        sleeping = m_sleeping;
    }
    // Posting is the hot path of every result: a main thread that is busy draining finds the task itself.
    if (sleeping) {
        m_changed.notify_one();
    }
    if (handler) {
        (*handler)();
    }
}

void MainQueue::asyncAfter(Duration delay, std::function<void()> fn) {
    std::shared_ptr<const std::function<void()>> handler;
    bool sleeping;
    {
        std::lock_guard lock(m_mutex);
        const TimePoint when = nowLocked() + delay;
        const bool earliest = m_delayed.empty() || when < m_delayed.begin()->first;
        m_delayed.emplace(when, std::move(fn));  // after any equal key: FIFO among equal deadlines
        if (!earliest) {
            return;
        }
        ++m_deadlineVersion;
        handler = m_wakeHandler;
        sleeping = m_sleeping;
    }
    if (sleeping) {
        m_changed.notify_one();
    }
    if (handler) {
        (*handler)();
    }
}

void MainQueue::setClock(std::shared_ptr<const Clock> clock) {
    {
        std::lock_guard lock(m_mutex);
        m_clock = std::move(clock);
        ++m_deadlineVersion;
    }
    // A runUntil() asleep until a deadline of the old clock looks again.
    m_changed.notify_one();
}

MainQueue::TimePoint MainQueue::now() const {
    std::lock_guard lock(m_mutex);
    return nowLocked();
}

MainQueue::TimePoint MainQueue::nowLocked() const {
    // A clock never calls out under its own lock: reading it under this one is safe.
    return m_clock ? m_clock->now() : std::chrono::steady_clock::now();
}

void MainQueue::setWakeHandler(std::function<void()> handler) {
    auto shared = handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    std::lock_guard lock(m_mutex);
    m_wakeHandler = std::move(shared);
}

size_t MainQueue::drain() {
    DrainScope scope;
    size_t budget;
    {
        std::lock_guard lock(m_mutex);
        moveDueLocked(nowLocked());
        budget = m_ready.size() + kDrainBound;
    }
    // One task at a time off the shared list: a nested drain (a modal loop inside a task) takes the
    // next ones, so order holds and nothing runs twice.
    size_t ran = 0;
    while (ran < budget) {
        std::function<void()> task;
        {
            std::lock_guard lock(m_mutex);
            if (m_ready.empty()) {
                break;
            }
            task = std::move(m_ready.front());
            m_ready.pop_front();
        }
        task();
        ++ran;
    }
    return ran;
}

std::optional<MainQueue::TimePoint> MainQueue::nextDeadline() const {
    std::lock_guard lock(m_mutex);
    if (!m_ready.empty()) {
        return nowLocked();
    }
    if (!m_delayed.empty()) {
        return m_delayed.begin()->first;
    }
    return std::nullopt;
}

bool MainQueue::runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    const TimePoint deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        drain();
        if (predicate()) {
            return true;
        }
        std::unique_lock lock(m_mutex);
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // The predicate is checked again at least this often: a state another thread changes without posting
        // here (a server's log, a worker's flag) wakes no one, and the wait would run to its timeout.
        const TimePoint steadyNow = std::chrono::steady_clock::now();
        TimePoint wakeAt = std::min(deadline, steadyNow + kRecheckInterval);
        // The wait is on the steady clock; the earliest deadline is on the queue's.
        if (!m_delayed.empty()) {
            wakeAt = std::min(wakeAt, steadyNow + (m_delayed.begin()->first - nowLocked()));
        }
        const uint64_t version = m_deadlineVersion;
        m_sleeping = true;
        m_changed.wait_until(lock, wakeAt, [&] { return !m_ready.empty() || m_deadlineVersion != version; });
        m_sleeping = false;
    }
}

void MainQueue::moveDueLocked(TimePoint now) {
    while (!m_delayed.empty() && m_delayed.begin()->first <= now) {
        m_ready.push_back(std::move(m_delayed.begin()->second));
        m_delayed.erase(m_delayed.begin());
    }
}

}  // namespace kq
