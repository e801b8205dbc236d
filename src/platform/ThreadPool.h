#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace kq {

// The process-wide worker threads behind the global and concurrent queues (and the turns of the
// serial ones). Log-ins, speed tests and downloads block their thread for seconds, so a task that
// finds no idle worker gets a new thread at once, up to kMaxThreads; threads above the core count
// retire after kIdleTimeout without work.
class ThreadPool {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr size_t kMaxThreads = 64;
    static constexpr std::chrono::seconds kIdleTimeout{30};

    static ThreadPool& shared();
    explicit ThreadPool(Private);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void submit(std::function<void()> task);
    size_t threadCount() const;

private:
    void workerLoop();

    const size_t m_coreThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;  // guarded by m_mutex
    size_t m_threads = 0;                       // guarded by m_mutex
    size_t m_idle = 0;                          // guarded by m_mutex; includes threads still starting
};

}  // namespace kq
