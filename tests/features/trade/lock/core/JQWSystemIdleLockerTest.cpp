/*
 * Moves a hand-driven clock and a separate boot-time reading to check when the idle locker fires,
 * is pushed back, is stopped or is replaced, without waiting. The fixture hands the locker both
 * time sources and its own notification center, and counts how often the input monitor goes in and
 * out. Tests arm the locker, advance time or post a sleep and a wake, then read the counters. The
 * unlock and contact-list functions are checked as plain calls on account records and string
 * lists.
 */
#include <gtest/gtest.h>

#include "features/trade/lock/core/JQWSystemIdleLocker.h"
#include "features/trade/lock/core/TradeUnlock.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/WorkspaceNotifications.h"

#include <chrono>
#include <memory>

namespace kq {
namespace {

using namespace std::chrono_literals;

class JQWSystemIdleLockerTest : public ::testing::Test {
protected:
    JQWSystemIdleLockerTest() {
        locker.setInputMonitor({[this] { ++installs; }, [this] { ++removals; }});
    }

    // The reading must move between the two posts: the locker can tell the length of a sleep only
    // from the boot time at each notification.
    void sleepFor(double seconds) {
        center->post(std::string(kNotificationWorkspaceWillSleep));
        bootSeconds += seconds;  // the steady clock stands still while the machine sleeps
        center->post(std::string(kNotificationWorkspaceDidWake));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    double bootSeconds = 5000;
    // The clock and center must be declared above the locker, since its initializer uses them. The
    // last argument runs tasks on the spot, so a test can check the counters right after a post.
    JQWSystemIdleLocker locker{clock, [this] { return bootSeconds; }, center,
                               [](std::function<void()> task) { task(); }};
    int fired = 0;
    int installs = 0;
    int removals = 0;
};

TEST_F(JQWSystemIdleLockerTest, IdleFor1800SecondsFiresOnceAndInputPushesItBack) {
    locker.startTimerWithTarget([this] { ++fired; });
    EXPECT_TRUE(locker.isArmed());
    EXPECT_EQ(installs, 1);

    clock->advance(1000s);
    locker.delayTimer();  // input at 1000 s: now due at 2800 s
    clock->advance(1799s);
    EXPECT_EQ(fired, 0);
    clock->advance(1s);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(locker.isArmed());

    // A fired timer is not revived by input.
    locker.delayTimer();
    // Twice the idle period, so a timer revived by the input above would have fired by now.
    clock->advance(3600s);
    EXPECT_EQ(fired, 1);
}

TEST_F(JQWSystemIdleLockerTest, AWakeAfterALongSleepFiresAtOnceAShortOneDoesNot) {
    locker.startTimerWithTarget([this] { ++fired; });
    sleepFor(1799);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(locker.isArmed());
    sleepFor(1800);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(locker.isArmed());
    // The steady clock has not moved until here, so the timer's original due time, 1800 s, comes
    // only now; a timer left pending after the wake would fire a second time.
    clock->advance(1800s);
    EXPECT_EQ(fired, 1) << "the spent timer does not fire again";
}

TEST_F(JQWSystemIdleLockerTest, StoppedOrNeverArmedLockersIgnoreWakesAndInput) {
    sleepFor(4000);  // nothing armed
    locker.startTimerWithTarget([this] { ++fired; });
    locker.stopTimer();
    EXPECT_EQ(removals, 1);
    locker.delayTimer();
    sleepFor(4000);
    clock->advance(4000s);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(JQWSystemIdleLockerTest, AWakeWithoutANotedSleepMeasuresNothing) {
    locker.startTimerWithTarget([this] { ++fired; });
    // The boot reading stands at 5000, so a locker that took a missing sleep start for zero would
    // see far more than 1800 s and fire.
    center->post(std::string(kNotificationWorkspaceDidWake));
    EXPECT_EQ(fired, 0);
}

TEST_F(JQWSystemIdleLockerTest, RestartReplacesTimerAndLockedDropsWatch) {
    int second = 0;
    locker.startTimerWithTarget([this] { ++fired; });
    clock->advance(1000s);
    locker.startTimerWithTarget([&second] { ++second; });
    // Now at 2000 s: the first timer was due at 1800 s and must stay silent, while the second,
    // armed at 1000 s, is due at 2800 s.
    clock->advance(1000s);
    EXPECT_EQ(fired, 0);
    clock->advance(800s);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clock->pendingCount(), 0u);

    locker.setLocked(true);
    EXPECT_TRUE(locker.locked());
    EXPECT_EQ(installs, removals) << "no watch left behind";
}

TEST(TradeUnlockTest, TheLoginPasswordUnlocksOnlyALockedRecord) {
    UserTradeAccountInfor record;
    record.setLoginpassword(std::string("Secret1"));
    EXPECT_EQ(unlockTrade("Secret1", &record), TradeUnlockOutcome::NotLocked);
    EXPECT_EQ(unlockTrade("Secret1", nullptr), TradeUnlockOutcome::NotLocked);

    record.setBTradeLock(true);
    const struct {
        const char* typed;
        TradeUnlockOutcome outcome;
    } cases[] = {
        {"", TradeUnlockOutcome::EmptyPassword},
        {"secret1", TradeUnlockOutcome::WrongPassword},  // case counts
        {"Secret", TradeUnlockOutcome::WrongPassword},
        {"Secret1 ", TradeUnlockOutcome::WrongPassword},
        {"Secret1", TradeUnlockOutcome::Unlocked},
    };
    // The right password must come last: it clears the lock, after which any further try would
    // give NotLocked.
    for (const auto& c : cases) {
        EXPECT_EQ(unlockTrade(c.typed, &record), c.outcome) << c.typed;
        EXPECT_EQ(record.isTradeLock(), c.outcome != TradeUnlockOutcome::Unlocked) << c.typed;
    }

    // A locked record with no login password set accepts no typed text as a match.
    UserTradeAccountInfor withoutPassword;
    withoutPassword.setBTradeLock(true);
    EXPECT_EQ(unlockTrade("anything", &withoutPassword), TradeUnlockOutcome::WrongPassword);
}

TEST(TradeUnlockTest, ContactPairsTakeWhatTheListReaches) {
    using List = std::optional<std::vector<std::string>>;
    EXPECT_FALSE(lockContactPairs(std::nullopt)[0]);
    EXPECT_FALSE(lockContactPairs(List{{"电话"}})[0]);
    const auto six = lockContactPairs(List{{"电话", "1", "邮箱", "a@b", "地址", "x", "QQ"}});
    ASSERT_TRUE(six[2]);
    EXPECT_EQ(six[2]->second, "x");
    EXPECT_FALSE(six[3]) << "a seventh item alone fills no pair";
    // Pairs take items two by two, so the pair at index 3 starts at item index 6, which is "7".
    const auto ten = lockContactPairs(List{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}});
    ASSERT_TRUE(ten[3]);
    EXPECT_EQ(ten[3]->first, "7");
}

}  // namespace
}  // namespace kq
