/*
 * Times the same batch of small tasks through the global queue, a serial queue and a plain thread
 * pool, so their costs per task can be compared. Each benchmark passes runBatches a submit
 * callable; the tasks bump a shared sink and count down, and the producing thread blocks until the
 * batch has drained.
 */
#include "platform/DispatchQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kBatch = 1000;

// The yardstick: the textbook pool of one thread per core, a locked deque and a wake-up per task.
class FixedPool {
public:
    explicit FixedPool(size_t threads) {
        for (size_t i = 0; i < threads; ++i) {
            m_threads.emplace_back([this] { work(); });
        }
    }
    ~FixedPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }
    // The task is queued under the lock but the wake-up is sent after it is released, so the woken
    // thread need not block at once on a mutex the producer still holds.
    void submit(std::function<void()> task) {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }

private:
    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // The wait ends on a task or on stopping, so an empty deque here means stopping. Tasks
            // still queued when the destructor runs are therefore executed before the threads
            // exit.
            if (m_tasks.empty()) {
                return;
            }
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            // Tasks run unlocked; otherwise the pool would execute one at a time and block submit
            // meanwhile.
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// Counts a batch down; the producer waits for zero.
class Countdown {
public:
    void reset(int count) { m_left.store(count); }
    void done() {
        if (m_left.fetch_sub(1) == 1) {
            std::lock_guard lock(m_mutex);
            m_zero.notify_all();
        }
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_zero.wait(lock, [this] { return m_left.load() == 0; });
    }

private:
    std::atomic<int> m_left{0};
    std::mutex m_mutex;
    std::condition_variable m_zero;
};

size_t cores() {
    // hardware_concurrency may return 0 when the count is unknown, so the floor of two keeps the
    // pool from having no threads.
    return std::max(2u, std::thread::hardware_concurrency());
}

// A task about as long as delivering one small frame.
void smallWork(std::atomic<uint64_t>& sink) {
    uint64_t x = sink.load(std::memory_order_relaxed);
    for (int i = 0; i < 50; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    // Adding the low bit of x keeps the loop's result in use, so the compiler cannot drop the
    // work.
    sink.fetch_add(x & 1, std::memory_order_relaxed);
}

template <class Submit>
void runBatches(benchmark::State& state, Submit submit) {
    Countdown countdown;
    std::atomic<uint64_t> sink{0};
    for (auto _ : state) {
        countdown.reset(kBatch);
        for (int i = 0; i < kBatch; ++i) {
            submit([&] {
                smallWork(sink);
                countdown.done();
            });
        }
        // Waiting inside the timed loop makes an iteration cover execution as well as submission.
        countdown.wait();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_GlobalQueue(benchmark::State& state) {
    const auto queue = kq::DispatchQueue::global();
    runBatches(state, [&](std::function<void()> task) { queue->async(std::move(task)); });
}

void BM_FixedPool(benchmark::State& state) {
    // Built before the timed loop, so starting the threads is not measured.
    FixedPool pool(cores());
    runBatches(state, [&](std::function<void()> task) { pool.submit(std::move(task)); });
}

void BM_SerialQueue(benchmark::State& state) {
    const auto queue = kq::DispatchQueue::serial("bench.serial");
    runBatches(state, [&](std::function<void()> task) { queue->async(std::move(task)); });
}

}  // namespace

// Wall time is used because the work runs on other threads while the producer sleeps, which its
// own CPU time would miss.
BENCHMARK(BM_GlobalQueue)->UseRealTime();
BENCHMARK(BM_FixedPool)->UseRealTime();
BENCHMARK(BM_SerialQueue)->UseRealTime();
