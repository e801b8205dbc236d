#include "platform/ThreadPool.h"

#include "platform/Immortal.h"
#include "platform/Log.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace kq {

ThreadPool& ThreadPool::shared() {
    static ThreadPool& pool = makeImmortal<ThreadPool>(Private{});
    return pool;
}

ThreadPool::ThreadPool(Private) : m_coreThreads(std::max(2u, std::thread::hardware_concurrency())) {}

void ThreadPool::submit(std::function<void()> task) {
    bool spawn = false;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // Every waiting task needs a thread of its own: busy workers may be blocked for seconds.
        if (m_tasks.size() > m_idle && m_threads < kMaxThreads) {
            ++m_threads;
            ++m_idle;
            spawn = true;
        }
    }
    if (!spawn) {
        m_wake.notify_one();
        return;
    }
    try {
        std::thread([this] { workerLoop(); }).detach();
    } catch (const std::system_error& e) {
        KQ_LOG_ERROR("cannot start a worker thread: {}", e.what());
        std::lock_guard lock(m_mutex);
        --m_threads;
        --m_idle;
    }
}

size_t ThreadPool::threadCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads;
}

void ThreadPool::workerLoop() {
    pthread_setname_np(pthread_self(), "kq.pool");
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_wake.wait_for(lock, kIdleTimeout, [this] { return !m_tasks.empty(); })) {
            if (m_threads > m_coreThreads) {
                --m_threads;
                --m_idle;
                return;
            }
            continue;
        }
        --m_idle;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // captures die outside the lock
        lock.lock();
        ++m_idle;
    }
}

}  // namespace kq
