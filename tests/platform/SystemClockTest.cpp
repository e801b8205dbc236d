#include <gtest/gtest.h>

#include "platform/SystemClock.h"
#include "platform/ThreadReaper.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kq::SystemClock;

namespace {

constexpr auto kClockPatience = 10s;

// Counts calls from the clock's thread; shared so that a late call never touches a dead stack.
class Calls {
public:
    void add() {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool waitFor(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kClockPatience, [&] { return m_count >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

// Schedules calls from now on, due one after another, each holding a share of `payload`.
void scheduleMany(SystemClock& clock, int count, const std::shared_ptr<Calls>& calls) {
    auto payload = std::make_shared<std::vector<int>>(64, 7);
    for (int i = 0; i < count; ++i) {
        clock.schedule(clock.now() + std::chrono::microseconds(i * 20), [calls, payload] {
            calls->add();
        });
    }
}

}  // namespace

TEST(SystemClock, DestroyedFromAnotherThreadWhileCallsAreDue) {
    for (int round = 0; round < 20; ++round) {
        auto clock = std::make_unique<SystemClock>();
        auto calls = std::make_shared<Calls>();
        scheduleMany(*clock, 200, calls);
        ASSERT_TRUE(calls->waitFor(1));
        std::thread destroyer([&clock] { clock.reset(); });  // joins the timer thread
        destroyer.join();
        EXPECT_EQ(clock, nullptr);
    }
}

TEST(SystemClock, DestroyedFromOneOfItsOwnCalls) {
    for (int round = 0; round < 20; ++round) {
        auto clock = std::make_shared<SystemClock>();
        auto calls = std::make_shared<Calls>();
        scheduleMany(*clock, 100, calls);
        auto destroyed = std::make_shared<Calls>();
        // The call holds the last reference: the clock dies on its own thread, in the middle of its work.
        std::shared_ptr<SystemClock> holder = clock;
        clock->schedule(clock->now() + 1ms, [holder = std::make_shared<std::shared_ptr<SystemClock>>(holder),
                                             destroyed]() mutable {
            holder->reset();
            destroyed->add();
        });
        holder.reset();
        clock.reset();
        ASSERT_TRUE(destroyed->waitFor(1));
    }
    // A shut-down joins the threads such clocks left behind.
    kq::ThreadReaper::joinAll();
    EXPECT_EQ(kq::ThreadReaper::pendingCount(), 0u);
}

TEST(SystemClock, CancellingFinishedOrUnknownCallsIsHarmless) {
    SystemClock clock;
    auto calls = std::make_shared<Calls>();
    const auto ran = clock.schedule(clock.now(), [calls] { calls->add(); });
    ASSERT_TRUE(calls->waitFor(1));
    clock.cancel(ran);
    clock.cancel(9999);
    clock.schedule(clock.now(), [calls] { calls->add(); });
    EXPECT_TRUE(calls->waitFor(2));
}
