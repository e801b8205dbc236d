#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kq {

class Clock;

// The work of the main thread: screens, their timers and every result meant for them. Anyone posts;
// only the main thread runs. Inside the application the Qt pump (ui/MainQueuePump) drains it from the
// event loop; tests without Qt drain it with runUntil().
class MainQueue {
    struct Private {
        explicit Private() = default;
    };

public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    // At most this many tasks run per drain beyond those already waiting when it began, so a task that
    // keeps posting cannot starve the event loop.
    static constexpr size_t kDrainBound = 1000;

    static MainQueue& shared();
    explicit MainQueue(Private);
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // The calling thread becomes the main thread. Until a thread is bound, the process's first
    // thread is.
    void bindToCurrentThread();
    static bool isMainThread();
    // On the main thread while it serves the queue: always once a thread is bound (the application's event
    // loop), else only inside drain() (tests that drive the queue themselves). Blocking calls refuse it.
    static bool isOnMainQueue();

    // FIFO, from any thread.
    void async(std::function<void()> fn);
    // Runs `fn` once `delay` has passed; equal deadlines keep their posting order.
    void asyncAfter(Duration delay, std::function<void()> fn);

    // The clock deadlines are counted on; null: the steady clock. A test that asserts an order of deadlines
    // sets a manual one, so that a stall between its posts cannot move one deadline past another. Set it
    // while nothing delayed waits: deadlines already posted keep the old clock's times.
    void setClock(std::shared_ptr<const Clock> clock);
    // Now on that clock.
    TimePoint now() const;

    // Called from any thread when work becomes pending or the earliest deadline moves earlier. The
    // handler must be cheap and thread-safe (the pump coalesces calls into one wake-up).
    void setWakeHandler(std::function<void()> handler);

    // On the main thread: runs the tasks due now, one at a time and in order, and returns how many ran.
    // A task may drain again from a modal loop; every task still runs once, in order.
    size_t drain();
    // When the next task falls due: now (or earlier) while tasks are ready, empty when nothing waits.
    std::optional<TimePoint> nextDeadline() const;

    // For tests without Qt, on the main thread: drains until `predicate` holds or `timeout` passes;
    // returns predicate().
    bool runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout);

private:
    void moveDueLocked(TimePoint now);
    TimePoint nowLocked() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;                           // ready work or an earlier deadline
    bool m_sleeping = false;                                     // guarded by m_mutex; runUntil() waits
    std::deque<std::function<void()>> m_ready;                   // guarded by m_mutex
    std::multimap<TimePoint, std::function<void()>> m_delayed;   // guarded by m_mutex
    uint64_t m_deadlineVersion = 0;                              // guarded by m_mutex
    std::shared_ptr<const std::function<void()>> m_wakeHandler;  // guarded by m_mutex
    std::shared_ptr<const Clock> m_clock;                        // guarded by m_mutex
};

}  // namespace kq
