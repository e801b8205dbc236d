#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kq {

// Worker threads behind the dispatch queues. There are two process-wide pools:
//  - shared(): short tasks (frame delivery, the turns of serial queues). At most one thread per core, so
//    a burst of tasks queues up instead of starting threads; a worker that must wait for another queue
//    (sync(), a group's wait) lends its place for as long as it waits (see BlockingScope).
//  - blocking(): work that holds its thread for seconds (log-ins, speed tests, downloads). A task that
//    finds no idle worker gets a new thread at once, up to its bound; then tasks wait their turn.
// Threads above a pool's resting size retire after kIdleTimeout without work. A task posted while every
// worker is busy wakes nobody: the first worker to finish takes it.
class ThreadPool {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr size_t kMaxBlockingThreads = 64;
    static constexpr std::chrono::seconds kIdleTimeout{30};

    static ThreadPool& shared();
    static ThreadPool& blocking();

    // `maxThreads` workers at most (plus one for each worker waiting in a BlockingScope); `restingThreads`
    // of them stay when idle.
    ThreadPool(Private, std::string name, size_t maxThreads, size_t restingThreads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void submit(std::function<void()> task);

    // Runs every queued task, and those they post, to the end, then ends and joins every worker (tests and
    // exit). The pool stays usable: the next task starts workers again. Not from a worker of this pool.
    void drainAndJoin();
    // Drains blocking() and then shared() as drainAndJoin() does, on a thread of its own, and returns whether
    // that ended within `bound`; if not, that thread is left to finish on its own. Not from a worker of
    // either pool.
    static bool drainBothWithin(std::chrono::milliseconds bound);

    const std::string& name() const { return m_name; }
    size_t maxThreads() const { return m_maxThreads; }
    size_t threadCount() const;
    // Workers not asleep: running a task, waiting inside one, or about to take one.
    size_t awakeCount() const;
    // The most workers alive at once since the pool began.
    size_t peakThreadCount() const;
    // True on a worker thread of this pool.
    bool isWorkerThread() const;

    // Marks the calling worker as waiting on other work for the scope's life, so that its pool may start a
    // replacement worker: without it, workers waiting for tasks queued behind them would wait forever. Does
    // nothing on threads of no pool.
    class BlockingScope {
    public:
        BlockingScope();
        ~BlockingScope();
        BlockingScope(const BlockingScope&) = delete;
        BlockingScope& operator=(const BlockingScope&) = delete;

    private:
        ThreadPool* m_pool;
    };

private:
    void workerLoop();
    // Counts in one more worker if the bound allows; the caller holds m_mutex and then calls startWorker().
    bool reserveWorkerLocked();
    void startWorker();
    void joinRetired();
    static void joinRetiredAtExit();

    const std::string m_name;
    const size_t m_maxThreads;
    const size_t m_restingThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;                  // the queue emptied with every worker asleep
    std::deque<std::function<void()>> m_tasks;       // guarded by m_mutex
    std::vector<std::thread> m_workers;              // guarded by m_mutex
    std::vector<std::thread> m_retired;              // guarded by m_mutex; ended, to be joined
    size_t m_threads = 0;                            // guarded by m_mutex; started and not yet ended
    size_t m_sleeping = 0;                           // guarded by m_mutex
    size_t m_signalled = 0;                          // guarded by m_mutex; wake-ups not yet taken
    size_t m_blocked = 0;                            // guarded by m_mutex; workers in a BlockingScope
    size_t m_peak = 0;                               // guarded by m_mutex
    bool m_stopping = false;                         // guarded by m_mutex
    bool m_exiting = false;                          // guarded by m_mutex; the exit hook has run
};

}  // namespace kq
