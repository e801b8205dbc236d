#include "platform/ThreadPool.h"

#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/StopTrace.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>
#include <system_error>

namespace kq {
namespace {

thread_local ThreadPool* t_pool = nullptr;

size_t coreCount() {
    return std::max(2u, std::thread::hardware_concurrency());
}

}  // namespace

ThreadPool& ThreadPool::shared() {
    // Never destroyed: work posted from static destructors, after the shell's stop, must still find it.
    static ThreadPool& pool = makeImmortal<ThreadPool>(Private{}, "kq.pool", coreCount(), coreCount());
    return pool;
}

ThreadPool& ThreadPool::blocking() {
    // Never destroyed: as the shared pool, work posted from static destructors must still find it.
    static ThreadPool& pool =
        makeImmortal<ThreadPool>(Private{}, "kq.blocking", kMaxBlockingThreads, size_t{0});
    return pool;
}

void ThreadPool::joinRetiredAtExit() {
    for (ThreadPool* pool : {&shared(), &blocking()}) {
        {
            std::lock_guard lock(pool->m_mutex);
            pool->m_exiting = true;
        }
        pool->joinRetired();
    }
}

ThreadPool::ThreadPool(Private, std::string name, size_t maxThreads, size_t restingThreads)
    : m_name(std::move(name)),
      m_maxThreads(std::max<size_t>(1, maxThreads)),
      m_restingThreads(restingThreads) {
    // Workers that retired since the last start have ended but are not joined yet; at exit they are.
    // Workers still alive then may be inside a blocking call and are left to the process's end; those that
    // retire after it detach themselves.
    static const bool registered = std::atexit(&ThreadPool::joinRetiredAtExit) == 0;
    (void)registered;
}

ThreadPool::~ThreadPool() {
    drainAndJoin();
}

void ThreadPool::submit(std::function<void()> task) {
    bool wake = false;
    bool start = false;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // Busy workers come back for the queue on their own; only a sleeping one needs a wake-up.
        if (m_sleeping > m_signalled) {
            ++m_signalled;
            wake = true;
        } else {
            start = reserveWorkerLocked();
        }
    }
    if (wake) {
        m_wake.notify_one();
    }
    if (start) {
        startWorker();
    }
}

bool ThreadPool::reserveWorkerLocked() {
    const size_t limit = std::min(m_maxThreads + m_blocked, std::max(m_maxThreads, kMaxBlockingThreads));
    if (m_stopping || m_threads >= limit) {
        return false;
    }
    ++m_threads;
    m_peak = std::max(m_peak, m_threads);
    return true;
}

void ThreadPool::startWorker() {
    joinRetired();
    std::lock_guard lock(m_mutex);
    try {
        // Started under the lock, so that the worker's own record is in place before it can retire.
        m_workers.emplace_back([this] { workerLoop(); });
    } catch (const std::system_error& e) {
        --m_threads;
        KQ_LOG_ERROR("{}: cannot start a worker thread: {}", m_name, e.what());
    }
}

void ThreadPool::joinRetired() {
    std::vector<std::thread> retired;
    {
        std::lock_guard lock(m_mutex);
        retired.swap(m_retired);
    }
    for (std::thread& thread : retired) {
        thread.join();
    }
}

size_t ThreadPool::threadCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads;
}

size_t ThreadPool::awakeCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads - m_sleeping;
}

size_t ThreadPool::peakThreadCount() const {
    std::lock_guard lock(m_mutex);
    return m_peak;
}

bool ThreadPool::isWorkerThread() const {
    return t_pool == this;
}

void ThreadPool::workerLoop() {
    t_pool = this;
    pthread_setname_np(pthread_self(), m_name.substr(0, 15).c_str());
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_tasks.empty()) {
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;  // captures die outside the lock
            lock.lock();
            continue;
        }
        if (m_stopping) {
            break;
        }
        ++m_sleeping;
        if (m_sleeping == m_threads) {
            m_idle.notify_all();
        }
        const bool woken =
            m_wake.wait_for(lock, kIdleTimeout, [this] { return m_signalled > 0 || m_stopping; });
        --m_sleeping;
        if (woken) {
            if (m_signalled > 0) {
                --m_signalled;
            }
            continue;
        }
        if (m_threads > m_restingThreads) {
            // Nobody can join itself: the record goes to the retired ones, joined by the next start or drain.
            const auto self = std::find_if(m_workers.begin(), m_workers.end(), [](const std::thread& t) {
                return t.get_id() == std::this_thread::get_id();
            });
            if (self != m_workers.end()) {
                // Past the exit hook nobody joins: a worker that retires then lets itself go.
                if (m_exiting) {
                    self->detach();
                } else {
                    m_retired.push_back(std::move(*self));
                }
                m_workers.erase(self);
            }
            break;
        }
    }
    --m_threads;
}

void ThreadPool::drainAndJoin() {
    StopTrace::note("ThreadPool::drainAndJoin " + m_name);
    if (isWorkerThread()) {
        KQ_LOG_ERROR("{}: a worker cannot wait for its own pool to drain", m_name);
        return;
    }
    static std::mutex drains;  // one drain at a time, whichever pool
    std::lock_guard drainLock(drains);
    std::vector<std::thread> workers;
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_tasks.empty() && m_sleeping == m_threads; });
        m_stopping = true;
        workers.swap(m_workers);
        for (std::thread& thread : m_retired) {
            workers.push_back(std::move(thread));
        }
        m_retired.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : workers) {
        thread.join();
    }
    size_t toStart = 0;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_signalled = 0;
        // Tasks posted from other threads while the workers ended.
        while (toStart < m_tasks.size() && reserveWorkerLocked()) {
            ++toStart;
        }
    }
    for (size_t i = 0; i < toStart; ++i) {
        startWorker();
    }
}

bool ThreadPool::drainBothWithin(std::chrono::milliseconds bound) {
    auto drained = std::make_shared<std::promise<void>>();
    auto done = drained->get_future();
    std::thread waiter([drained] {
        blocking().drainAndJoin();
        shared().drainAndJoin();
        drained->set_value();
    });
    if (done.wait_for(bound) != std::future_status::ready) {
        waiter.detach();
        return false;
    }
    waiter.join();
    return true;
}

ThreadPool::BlockingScope::BlockingScope() : m_pool(t_pool) {
    if (!m_pool) {
        return;
    }
    bool start = false;
    {
        std::lock_guard lock(m_pool->m_mutex);
        ++m_pool->m_blocked;
        start = m_pool->m_tasks.size() > m_pool->m_sleeping && m_pool->reserveWorkerLocked();
    }
    if (start) {
        m_pool->startWorker();
    }
}

ThreadPool::BlockingScope::~BlockingScope() {
    if (!m_pool) {
        return;
    }
    std::lock_guard lock(m_pool->m_mutex);
    --m_pool->m_blocked;
}

}  // namespace kq
