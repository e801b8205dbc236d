/*
 * Tests the process-wide main queue: posting from other threads, order of ready and delayed work,
 * nested and bounded draining, wake-ups and time-outs. The queue is shared by all these tests, so
 * each has to leave it empty and without its own clock or wake handler. Tests that assert on
 * deadlines move a manual clock and then drain, while the others wait in runUntil, which runs
 * tasks on the calling thread.
 */
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kq::MainQueue;

namespace {

constexpr auto kQueuePatience = 10000ms;

// Leaves nothing behind for the next test.
void drainEverything() {
    // Ready work counts as a deadline too, so having no deadline means that nothing at all is
    // pending.
    MainQueue::shared().runUntil([] { return !MainQueue::shared().nextDeadline(); }, kQueuePatience);
}

// The queue's deadlines on a clock the test moves, for as long as this lives, so that a stall between a
// test's posts cannot reorder the deadlines it asserts on. What is still delayed at the end runs then.
class QueueOnAManualClock {
public:
    QueueOnAManualClock() { MainQueue::shared().setClock(m_clock); }
    ~QueueOnAManualClock() {
        // Time has to move before the drain, or tasks still delayed would not be due. The clock is
        // taken away last, so that they run under the time they were posted with.
        m_clock->advance(std::chrono::hours(1));
        MainQueue::shared().drain();
        MainQueue::shared().setClock(nullptr);
    }
    QueueOnAManualClock(const QueueOnAManualClock&) = delete;
    QueueOnAManualClock& operator=(const QueueOnAManualClock&) = delete;

    void advance(MainQueue::Duration by) { m_clock->advance(by); }

private:
    const std::shared_ptr<kq::ManualClock> m_clock = std::make_shared<kq::ManualClock>();
};

}  // namespace

TEST(MainQueue, WorkFromABackgroundThreadRunsOnTheMainThread) {
    ASSERT_TRUE(MainQueue::isMainThread());
    bool ran = false;
    bool onMain = false;
    std::thread poster([&] {
        EXPECT_FALSE(MainQueue::isMainThread());
        MainQueue::shared().async([&] {
            onMain = MainQueue::isMainThread();
            ran = true;
        });
    });
    // The task runs inside this call, on this thread, so the plain bools need no lock. It sets
    // onMain before ran, which ends the wait.
    EXPECT_TRUE(MainQueue::shared().runUntil([&] { return ran; }, kQueuePatience));
    poster.join();
    EXPECT_TRUE(onMain);

    bool viaDispatch = false;
    std::thread([&] {
        kq::DispatchQueue::main()->async([&] { viaDispatch = MainQueue::isMainThread(); });
    }).join();
    EXPECT_TRUE(MainQueue::shared().runUntil([&] { return viaDispatch; }, kQueuePatience));
}

TEST(MainQueue, RunsReadyWorkFirstThenDelayedWorkByDeadline) {
    QueueOnAManualClock clock;
    std::vector<std::string> order;
    auto& queue = MainQueue::shared();
    queue.asyncAfter(60ms, [&] { order.push_back("late"); });
    queue.asyncAfter(20ms, [&] { order.push_back("early 1"); });
    queue.asyncAfter(20ms, [&] { order.push_back("early 2"); });
    queue.async([&] { order.push_back("now 1"); });
    queue.async([&] { order.push_back("now 2"); });
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"now 1", "now 2"}));
    // One millisecond short of the 20 ms deadline, so nothing new may run; the next step lands
    // exactly on it, and 19 + 1 + 40 reaches 60.
    clock.advance(19ms);
    queue.drain();
    EXPECT_EQ(order.size(), 2u);
    clock.advance(1ms);
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"now 1", "now 2", "early 1", "early 2"}));
    clock.advance(40ms);
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"now 1", "now 2", "early 1", "early 2", "late"}));
    EXPECT_FALSE(queue.nextDeadline());
}

TEST(MainQueue, NestedDrainKeepsOrderAndRunsEachTaskOnce) {
    std::vector<std::string> order;
    auto& queue = MainQueue::shared();
    queue.async([&] {
        order.push_back("modal begins");
        queue.drain();  // what a modal loop inside a task does
        order.push_back("modal ends");
    });
    queue.async([&] { order.push_back("b"); });
    queue.async([&] { order.push_back("c"); });
    // The outer drain counts just the task it ran itself; "b" and "c" were taken by the nested one
    // and must not run again.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"modal begins", "b", "c", "modal ends"}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainQueue, DrainStopsAtABoundWhenTasksKeepPosting) {
    auto& queue = MainQueue::shared();
    bool stop = false;
    std::function<void()> again = [&] {
        if (!stop) {
            queue.async(again);
        }
    };
    queue.async(again);
    const size_t ran = queue.drain();
    EXPECT_GT(ran, 1u);
    EXPECT_LE(ran, MainQueue::kDrainBound + 1);
    // The last run posted itself again, and that task is still waiting.
    EXPECT_TRUE(queue.nextDeadline());
    // Must be set before draining, or the task would go on posting itself. The pending task refers
    // to locals of this test, so it has to run before they go.
    stop = true;
    drainEverything();
}

TEST(MainQueue, WakesWhenWorkArrivesOrTheDeadlineMovesEarlier) {
    QueueOnAManualClock clock;
    auto& queue = MainQueue::shared();
    std::atomic<int> wakes{0};
    queue.setWakeHandler([&] { ++wakes; });

    std::thread([&] { queue.async([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    queue.drain();
    queue.asyncAfter(200ms, [] {});
    EXPECT_EQ(wakes, 2);
    queue.asyncAfter(400ms, [] {});  // later than the earliest: the pump's timer already covers it
    EXPECT_EQ(wakes, 2);
    queue.asyncAfter(100ms, [] {});
    EXPECT_EQ(wakes, 3);

    // The handler refers to wakes, which is destroyed before clock, whose destructor still uses
    // the queue.
    queue.setWakeHandler(nullptr);
}

TEST(MainQueue, RunUntilGivesUpAfterTheTimeout) {
    // The time-out itself is what is checked.
    EXPECT_FALSE(MainQueue::shared().runUntil([] { return false; }, 20ms));
}
