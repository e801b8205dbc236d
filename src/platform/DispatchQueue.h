#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Clock.h"

namespace kq {

class ThreadPool;

// Where work runs. A serial queue runs its tasks one at a time in posting order; a concurrent queue
// runs them side by side on the process's pool of one thread per core; blocking() runs work that holds
// its thread for seconds on a pool of its own; the main queue hands them to MainQueue. Queues are shared
// from birth: posted work keeps its queue alive.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
    struct Private {
        explicit Private() = default;
    };

public:
    enum class Kind { Serial, Concurrent, Main };

    // Cancels an asyncAfter() whose task has not started yet. Dropping it changes nothing.
    class DelayedTask {
    public:
        DelayedTask() = default;
        void cancel();

    private:
        friend class DispatchQueue;
        std::shared_ptr<std::atomic<bool>> m_cancelled;
        std::weak_ptr<Clock> m_clock;
        Clock::Id m_id = 0;
    };

    static std::shared_ptr<DispatchQueue> serial(std::string label);
    static std::shared_ptr<DispatchQueue> concurrent(std::string label);
    // The process-wide concurrent queue, for short tasks: at most one thread per core runs them.
    static std::shared_ptr<DispatchQueue> global();
    // The process-wide concurrent queue for work that blocks its thread (log-ins, speed tests, downloads,
    // blocking exchanges): a bounded pool of its own, so such work never holds up the short tasks.
    static std::shared_ptr<DispatchQueue> blocking();
    static std::shared_ptr<DispatchQueue> main();

    // `pool` null: the pool for short tasks.
    DispatchQueue(Private, Kind kind, std::string label, ThreadPool* pool = nullptr);
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const { return m_label; }
    Kind kind() const { return m_kind; }
    // True on a thread that is running a task of this queue (for the main queue: on the main thread).
    bool isCurrent() const;

    void async(std::function<void()> fn);
    // Runs `fn` on this queue and returns when it has finished. Where the queue is already current (a
    // task of this serial queue, the main thread for the main queue), and on a concurrent queue, `fn`
    // runs in place; otherwise the caller blocks (a worker waiting here lends its place in the pool, so
    // waiting on another queue cannot starve it).
    void sync(const std::function<void()>& fn);
    // Posts `fn` once `delay` has passed on `clock` (null: the system clock).
    DelayedTask asyncAfter(Clock::Duration delay, std::function<void()> fn,
                           std::shared_ptr<Clock> clock = nullptr);

private:
    // Tasks a serial queue runs in one turn before it lets other work have its pool thread.
    static constexpr int kTurnLength = 64;

    void runTurn();

    const Kind m_kind;
    const std::string m_label;
    ThreadPool& m_pool;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;  // guarded by m_mutex; serial queues only
    bool m_turnScheduled = false;               // guarded by m_mutex; a turn is queued or running
};

}  // namespace kq
