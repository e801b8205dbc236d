#include <gtest/gtest.h>

#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/ManualClock.h"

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

TEST(DispatchQueue, PoolGrowsWhileEveryWorkerIsBlocked) {
    // More blocked tasks than cores: each needs a thread of its own to start.
    const int parties = std::max(16, static_cast<int>(std::thread::hardware_concurrency()) * 2);
    EXPECT_TRUE(allMeet(DispatchQueue::global(), parties));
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
