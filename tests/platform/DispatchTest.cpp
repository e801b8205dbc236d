#include <gtest/gtest.h>

#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/ManualClock.h"
#include "platform/ThreadPool.h"

#include <dirent.h>

#include <fstream>
#include <set>
#include <string>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kq::DispatchGroup;
using kq::DispatchQueue;

namespace {

constexpr auto kPatience = 10s;

// Counts events from any thread; the test waits for a number of them. Held by shared_ptr so a task
// that outlives a failed test does not touch a dead stack.
class Events {
public:
    void add() {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool waitFor(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_count >= count; });
    }
    int count() {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

// Each caller blocks until `parties` callers have arrived; false if they never all do.
class Rendezvous {
public:
    explicit Rendezvous(int parties) : m_parties(parties) {}
    bool arriveAndWait() {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        return m_changed.wait_for(lock, kPatience, [&] { return m_arrived >= m_parties; });
    }

private:
    const int m_parties;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
};

// Runs `parties` tasks on `queue` that each wait for all the others to start.
bool allMeet(const std::shared_ptr<DispatchQueue>& queue, int parties) {
    auto rendezvous = std::make_shared<Rendezvous>(parties);
    auto met = std::make_shared<Events>();
    for (int i = 0; i < parties; ++i) {
        queue->async([rendezvous, met] {
            if (rendezvous->arriveAndWait()) {
                met->add();
            }
        });
    }
    return met->waitFor(parties);
}

}  // namespace

TEST(DispatchQueue, SerialKeepsEachProducersOrderAndRunsOneTaskAtATime) {
    constexpr int kProducers = 8;
    constexpr int kTasksEach = 500;
    auto queue = DispatchQueue::serial("test.serial");
    auto done = std::make_shared<Events>();
    std::vector<std::vector<int>> seen(kProducers);  // touched only by the queue's tasks
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kTasksEach; ++i) {
                queue->async([&, p, i] {
                    if (running.fetch_add(1) != 0) {
                        overlapped = true;
                    }
                    seen[p].push_back(i);
                    running.fetch_sub(1);
                    done->add();
                });
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    ASSERT_TRUE(done->waitFor(kProducers * kTasksEach));
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(kTasksEach);
    std::iota(expected.begin(), expected.end(), 0);
    for (const auto& order : seen) {
        EXPECT_EQ(order, expected);
    }
}

TEST(DispatchQueue, ConcurrentQueueRunsTasksSideBySide) {
    EXPECT_TRUE(allMeet(DispatchQueue::concurrent("test.concurrent"), 2));
}

TEST(DispatchQueue, BlockingPoolGrowsWhileEveryWorkerIsBlocked) {
    // More blocked tasks than cores: each needs a thread of its own to start.
    const int parties = std::max(16, static_cast<int>(std::thread::hardware_concurrency()) * 2);
    EXPECT_TRUE(allMeet(DispatchQueue::blocking(), parties));
}

// Tasks that hold their thread until the gate opens.
class Gate {
public:
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void pass() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kPatience, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

TEST(DispatchQueue, GlobalPoolNeverRunsMoreThreadsThanCores) {
    kq::ThreadPool& pool = kq::ThreadPool::shared();
    pool.drainAndJoin();
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    ASSERT_EQ(pool.maxThreads(), cores);

    // Tasks that block without saying so: the pool must not grow past its bound for them.
    const int tasks = static_cast<int>(cores) * 4;
    auto gate = std::make_shared<Gate>();
    auto done = std::make_shared<Events>();
    auto mutex = std::make_shared<std::mutex>();
    auto threads = std::make_shared<std::set<std::thread::id>>();  // guarded by *mutex
    for (int i = 0; i < tasks; ++i) {
        DispatchQueue::global()->async([gate, done, mutex, threads] {
            {
                std::lock_guard lock(*mutex);
                threads->insert(std::this_thread::get_id());
            }
            gate->pass();
            done->add();
        });
    }
    EXPECT_LE(pool.threadCount(), cores);
    gate->open();
    ASSERT_TRUE(done->waitFor(tasks));
    std::lock_guard lock(*mutex);
    EXPECT_LE(threads->size(), cores);
}

TEST(DispatchQueue, BlockingPoolStopsAtItsBoundAndQueuesTheRest) {
    kq::ThreadPool& pool = kq::ThreadPool::blocking();
    pool.drainAndJoin();
    const int bound = static_cast<int>(kq::ThreadPool::kMaxBlockingThreads);
    const int tasks = bound + 16;
    auto gate = std::make_shared<Gate>();
    auto started = std::make_shared<Events>();
    auto done = std::make_shared<Events>();
    for (int i = 0; i < tasks; ++i) {
        DispatchQueue::blocking()->async([gate, started, done] {
            started->add();
            gate->pass();
            done->add();
        });
    }
    // Every task found every worker busy: one thread each, up to the bound and no further.
    EXPECT_EQ(pool.threadCount(), kq::ThreadPool::kMaxBlockingThreads);
    ASSERT_TRUE(started->waitFor(bound));
    EXPECT_EQ(started->count(), bound);
    gate->open();
    ASSERT_TRUE(done->waitFor(tasks));
    EXPECT_LE(pool.threadCount(), kq::ThreadPool::kMaxBlockingThreads);
}

TEST(DispatchQueue, WorkersWaitingOnOtherQueuesDoNotStarveThePool) {
    // Every worker of the global pool is held at once (they meet), then each waits in sync() for a serial
    // queue whose turn needs a worker as well.
    const int workers = static_cast<int>(kq::ThreadPool::shared().maxThreads());
    auto rendezvous = std::make_shared<Rendezvous>(workers);
    auto done = std::make_shared<Events>();
    for (int i = 0; i < workers; ++i) {
        DispatchQueue::global()->async([rendezvous, done] {
            if (!rendezvous->arriveAndWait()) {
                return;
            }
            DispatchQueue::serial("test.target")->sync([] {});
            done->add();
        });
    }
    EXPECT_TRUE(done->waitFor(workers));
}

// Threads of this process whose name starts with `prefix`.
int threadsNamed(const std::string& prefix) {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) {
        return -1;
    }
    while (const dirent* entry = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind(prefix, 0) == 0) {
            ++count;
        }
    }
    closedir(tasks);
    return count;
}

TEST(DispatchQueue, DrainAndJoinRunsEveryTaskThenEndsEveryWorker) {
    auto done = std::make_shared<Events>();
    auto serial = DispatchQueue::serial("test.drain");
    for (int i = 0; i < 50; ++i) {
        // Tasks that post more tasks are drained too.
        DispatchQueue::global()->async([done, serial] {
            serial->async([done] { done->add(); });
            DispatchQueue::blocking()->async([done] { done->add(); });
        });
    }
    kq::ThreadPool::shared().drainAndJoin();
    kq::ThreadPool::blocking().drainAndJoin();
    kq::ThreadPool::shared().drainAndJoin();  // what the blocking tasks may have posted back
    EXPECT_EQ(done->count(), 100);
    EXPECT_EQ(kq::ThreadPool::shared().threadCount(), 0u);
    EXPECT_EQ(kq::ThreadPool::blocking().threadCount(), 0u);
    EXPECT_EQ(threadsNamed("kq.pool"), 0);
    EXPECT_EQ(threadsNamed("kq.blocking"), 0);

    // The pools stay usable.
    DispatchQueue::global()->async([done] { done->add(); });
    DispatchQueue::blocking()->async([done] { done->add(); });
    EXPECT_TRUE(done->waitFor(102));
}

TEST(DispatchQueue, SyncFromATaskOfAnotherQueue) {
    auto a = DispatchQueue::serial("test.a");
    auto b = DispatchQueue::serial("test.b");
    auto done = std::make_shared<Events>();
    std::vector<std::string> steps;  // touched only from a's task and what it waits for
    a->async([&] {
        b->sync([&] { steps.push_back(b->isCurrent() && !a->isCurrent() ? "on b" : "elsewhere"); });
        // sync onto the queue we are already on runs in place instead of waiting on itself
        a->sync([&] { steps.push_back(a->isCurrent() ? "on a" : "elsewhere"); });
        done->add();
    });
    ASSERT_TRUE(done->waitFor(1));
    EXPECT_EQ(steps, (std::vector<std::string>{"on b", "on a"}));
}

TEST(DispatchQueue, SyncRunsAfterTasksAlreadyQueued) {
    auto queue = DispatchQueue::serial("test.sync");
    std::vector<int> order;  // touched only on the queue
    for (int i = 0; i < 100; ++i) {
        queue->async([&order, i] { order.push_back(i); });
    }
    queue->sync([&] { order.push_back(100); });
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(order.back(), 100);
    EXPECT_EQ(order.front(), 0);
}

TEST(DispatchQueue, AsyncAfterWaitsForTheClockAndCanBeCancelled) {
    auto clock = std::make_shared<kq::ManualClock>();
    auto queue = DispatchQueue::serial("test.after");
    std::vector<int> fired;  // touched only on the queue
    queue->asyncAfter(10s, [&] { fired.push_back(10); }, clock);
    auto cancelled = queue->asyncAfter(5s, [&] { fired.push_back(5); }, clock);
    queue->asyncAfter(7s, [&] { fired.push_back(7); }, clock);
    cancelled.cancel();

    clock->advance(9s);
    queue->sync([] {});
    clock->advance(1s);
    queue->sync([] {});
    EXPECT_EQ(fired, (std::vector<int>{7, 10}));
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST(DispatchGroup, NotifiesOnceAllWorkHasLeft) {
    DispatchGroup group;
    auto workers = DispatchQueue::concurrent("test.group");
    std::atomic<int> ran{0};
    for (int i = 0; i < 20; ++i) {
        group.async(workers, [&] { ++ran; });
    }
    auto notified = std::make_shared<Events>();
    int ranWhenNotified = -1;
    group.notify(DispatchQueue::serial("test.notify"), [&, notified] {
        ranWhenNotified = ran;
        notified->add();
    });
    EXPECT_TRUE(group.wait(kPatience));
    ASSERT_TRUE(notified->waitFor(1));
    EXPECT_EQ(ranWhenNotified, 20);
}

TEST(DispatchGroup, WaitTimesOutWhileWorkIsOutstanding) {
    DispatchGroup group;
    auto queue = DispatchQueue::serial("test.outstanding");
    auto notified = std::make_shared<Events>();
    group.enter();
    group.notify(queue, [notified] { notified->add(); });
    EXPECT_FALSE(group.wait(20ms));
    queue->sync([] {});
    EXPECT_EQ(notified->count(), 0);

    group.leave();
    EXPECT_TRUE(group.wait(0s));
    EXPECT_TRUE(notified->waitFor(1));
    // An empty group notifies at once.
    group.notify(queue, [notified] { notified->add(); });
    EXPECT_TRUE(notified->waitFor(2));
}
