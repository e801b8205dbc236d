/*
 * Checks when a Timer ticks, how cancelling and destroying it stop the ticks, and that the handler
 * runs on the timer's queue. The fixture puts timers on the main queue with a ManualClock: moving
 * the clock makes ticks due, and draining the queue on the test's thread runs them. The remaining
 * tests use serial queues and real threads, with condition variables to wait for ticks and an
 * empty sync() to let queued work finish before counting.
 */
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using kq::DispatchQueue;
using kq::MainQueue;
using kq::Timer;

namespace {

constexpr auto kTimerPatience = 10s;

// Timers on the main queue against a manual clock: advancing the clock queues the due tick, draining
// runs it, so every count below is exact.
class TimerOnManualClock : public ::testing::Test {
protected:
    // The main queue is shared by all tests, so whatever is still queued has to run before the
    // next one begins.
    void TearDown() override { MainQueue::shared().drain(); }

    // The handler keeps a pointer to the fixture, so the timer must not outlive the test. The
    // timer is returned unstarted, which lets a test choose the first tick or replace the handler.
    std::unique_ptr<Timer> makeTimer(Timer::Duration interval, bool repeats = true) {
        auto timer = std::make_unique<Timer>(DispatchQueue::main(), m_clock);
        timer->setInterval(interval);
        timer->setRepeats(repeats);
        timer->setHandler([this] { ++m_ticks; });
        return timer;
    }
    // Returns the total number of ticks so far, not those of this step. With 0s the clock stays
    // put and only what is already due gets to run.
    int advance(Timer::Duration by) {
        m_clock->advance(by);
        MainQueue::shared().drain();
        return m_ticks;
    }

    std::shared_ptr<kq::ManualClock> m_clock = std::make_shared<kq::ManualClock>();
    int m_ticks = 0;
};

// A gate a tick can wait at, opened from the test.
struct TickGate {
    std::mutex mutex;
    // Signals both entered and open, so each waiter needs a predicate to tell which change it was
    // woken for.
    std::condition_variable changed;
    bool entered = false;  // guarded by mutex
    bool open = false;     // guarded by mutex
};

TEST_F(TimerOnManualClock, RepeatingTimerTicksEveryIntervalUntilCancelled) {
    struct Case {
        Timer::FirstTick first;
        int atStart, after40s, after80s;
    };
    for (const Case& c :
         {Case{Timer::FirstTick::AfterInterval, 0, 1, 2}, Case{Timer::FirstTick::Now, 1, 2, 3}}) {
        // Both cases run on one fixture, so the count starts over. With FirstTick::Now ticks fall
        // at 0, 40 and 80 s; with AfterInterval the one at 0 is missing.
        m_ticks = 0;
        auto timer = makeTimer(40s);
        timer->start(c.first);
        EXPECT_EQ(advance(0s), c.atStart);
        EXPECT_EQ(advance(39s), c.atStart);
        EXPECT_EQ(advance(1s), c.after40s);
        EXPECT_EQ(advance(40s), c.after80s);
        EXPECT_TRUE(timer->isValid());

        timer->cancel();
        EXPECT_FALSE(timer->isValid());
        // Ten more intervals pass without a tick, and the clock must hold no leftover call either.
        EXPECT_EQ(advance(400s), c.after80s);
        EXPECT_EQ(m_clock->pendingCount(), 0u);
    }
}

TEST_F(TimerOnManualClock, OneShotFiresOnce) {
    auto timer = makeTimer(4s, false);
    timer->start();
    EXPECT_EQ(advance(3s), 0);
    EXPECT_EQ(advance(1s), 1);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(advance(100s), 1);

    // and can be started again
    timer->start(Timer::FirstTick::Now);
    EXPECT_EQ(advance(0s), 2);
    EXPECT_EQ(advance(100s), 2);
}

TEST_F(TimerOnManualClock, NewIntervalAppliesFromTheNextSchedule) {
    auto timer = makeTimer(15s);
    timer->start();
    timer->setInterval(4s);
    EXPECT_EQ(advance(14s), 0);  // the tick already scheduled keeps its time
    // Ticks fall at 15, 19 and 23 s: the new interval counts from the first tick, not from the
    // moment it was set.
    EXPECT_EQ(advance(1s), 1);
    EXPECT_EQ(advance(4s), 2);
    EXPECT_EQ(advance(4s), 3);
}

TEST_F(TimerOnManualClock, TicksWaitingForTheQueueMergeIntoOne) {
    auto timer = makeTimer(10s);
    timer->start();
    m_clock->advance(35s);  // three ticks fall due before the main queue runs
    // Ticks fell due at 10, 20 and 30 s, but only one had to wait in the queue. Counting the next
    // interval from this late run would give 45 s, and the check at 40 s would fail.
    EXPECT_EQ(advance(0s), 1);
    EXPECT_EQ(advance(5s), 2);  // the beat keeps its phase: 40 s
}

TEST_F(TimerOnManualClock, DestroyedTimerNeverFires) {
    auto timer = makeTimer(1s);
    timer->start();
    m_clock->advance(1s);  // the tick is queued on the main queue...
    timer.reset();         // ...when its timer goes away
    // Draining now reaches the queued tick, which has to notice that its timer is gone and leave
    // the handler alone.
    EXPECT_EQ(advance(10s), 0);
    EXPECT_EQ(m_clock->pendingCount(), 0u);
}

TEST_F(TimerOnManualClock, CancelFromInsideTheTickReturnsAtOnce) {
    auto timer = makeTimer(1s);
    timer->setHandler([&] {
        ++m_ticks;
        // cancel() normally waits for a running tick; here it is called by that very tick, so
        // waiting would never end.
        timer->cancel();
    });
    timer->start();
    EXPECT_EQ(advance(1s), 1);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(advance(10s), 1);
}

TEST(Timer, CancelWaitsOutARunningTick) {
    auto clock = std::make_shared<kq::ManualClock>();
    auto gate = std::make_shared<TickGate>();
    std::atomic<bool> tickFinished{false};
    std::atomic<int> ticks{0};
    auto queue = DispatchQueue::serial("test.timer");
    // Declared after the counters its handler refers to, so it is destroyed before them.
    Timer timer(queue, clock);
    timer.setInterval(1s);
    timer.setHandler([&, gate] {
        ++ticks;
        std::unique_lock lock(gate->mutex);
        gate->entered = true;
        gate->changed.notify_all();
        // Waiting releases the mutex, which lets the test open the gate while the tick is still
        // running.
        gate->changed.wait(lock, [&] { return gate->open; });
        tickFinished = true;
    });
    timer.start(Timer::FirstTick::Now);
    {
        std::unique_lock lock(gate->mutex);
        // The tick must be inside its handler before the cancelling starts, or there would be
        // nothing for cancel() to wait out.
        ASSERT_TRUE(gate->changed.wait_for(lock, kTimerPatience, [&] { return gate->entered; }));
    }

    bool finishedWhenCancelReturned = false;
    std::thread canceller([&] {
        timer.cancel();
        // Read right after cancel() returns: had it returned early, the tick would still be at the
        // gate and this would be false.
        finishedWhenCancelReturned = tickFinished;
    });
    // Give the canceller time to block in cancel(); should it come late the check still holds.
    std::this_thread::sleep_for(50ms);
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    }
    canceller.join();
    EXPECT_TRUE(finishedWhenCancelReturned);
    clock->advance(10s);
    // The queue is serial, so this empty block returns only after everything queued before it has
    // run.
    queue->sync([] {});
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, SystemClockTimerTicksOnItsQueue) {
    auto queue = DispatchQueue::serial("test.system");
    std::mutex mutex;
    std::condition_variable ticked;
    int ticks = 0;        // guarded by mutex
    bool onQueue = true;  // guarded by mutex
    auto timer = Timer::repeating(queue, 5ms, [&] {
        std::lock_guard lock(mutex);
        ++ticks;
        // Once false it stays false, so a single tick on the wrong thread is not hidden by later
        // good ones.
        onQueue = onQueue && queue->isCurrent();
        ticked.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(ticked.wait_for(lock, kTimerPatience, [&] { return ticks >= 3; }));
    }
    timer->cancel();
    int ticksAtCancel;
    {
        std::lock_guard lock(mutex);
        ticksAtCancel = ticks;
    }
    // Four intervals of 5 ms, time enough for a timer that had not really stopped to tick again.
    std::this_thread::sleep_for(20ms);
    queue->sync([] {});
    std::lock_guard lock(mutex);
    EXPECT_EQ(ticks, ticksAtCancel);
    EXPECT_TRUE(onQueue);
}

TEST(Timer, OneShotOnTheSystemClock) {
    auto queue = DispatchQueue::serial("test.oneshot");
    std::mutex mutex;
    std::condition_variable ticked;
    int ticks = 0;  // guarded by mutex
    auto timer = Timer::oneShot(queue, 1ms, [&] {
        std::lock_guard lock(mutex);
        ++ticks;
        ticked.notify_all();
    });
    std::unique_lock lock(mutex);
    EXPECT_TRUE(ticked.wait_for(lock, kTimerPatience, [&] { return ticks == 1; }));
    // The handler may not have returned yet, so a one-shot has to be invalid by the time its
    // handler releases the mutex.
    EXPECT_FALSE(timer->isValid());
}

}  // namespace
