/*
 * Checks the shared beat that moves animated parts together: a member joins with an owner, a count
 * of beats and a callback, and one timer for each period wakes the members that are due. The
 * fixture puts a ManualClock behind OwnerTimers, so beats come only when a test advances it, and
 * pendingCount tells how many timers are armed. Membership is reached through static calls and
 * outlives a test body, so a test must leave what it joined or let the owner die. The last test
 * uses the steady clock instead and watches the main queue.
 */
#include "platform/ManualClock.h"
#include "support/MainQueueHandOvers.h"
#include "ui/KQBaseView.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"

#include "ui/MainQueuePump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

using test::PumpCalls;

class MotionBeatTest : public ::testing::Test {
protected:
    void SetUp() override { OwnerTimers::setClock(m_clock); }
    void TearDown() override { OwnerTimers::setClock(nullptr); }
    // 50 ms is the period a join gets when it names none, so beats(4) moves the clock on by 200
    // ms.
    void beats(int count) {
        for (int i = 0; i < count; ++i)
            m_clock->advance(50ms);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

TEST_F(MotionBeatTest, MembersMoveTogetherEachOnItsCountOfBeats) {
    QObject row;
    QObject marker;
    int steps = 0;
    int frames = 0;
    const auto stepping = MotionBeat::join(&row, 1, [&] { ++steps; });
    const auto framing = MotionBeat::join(&marker, 2, [&] { ++frames; });
    EXPECT_TRUE(MotionBeat::isRunning());
    EXPECT_EQ(m_clock->pendingCount(), 1u) << "one timer for both";
    EXPECT_EQ(steps, 0) << "nothing from inside join";
    beats(4);
    EXPECT_EQ(steps, 4);
    // Four beats at a count of two make 4 / 2 = 2 calls. The two beats after the row leaves bring
    // the third, so leaving does not restart the marker's count.
    EXPECT_EQ(frames, 2);
    MotionBeat::leave(stepping);
    beats(2);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(frames, 3);
    MotionBeat::leave(framing);
    EXPECT_FALSE(MotionBeat::isRunning()) << "nobody listens";
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    MotionBeat::leave(framing);  // twice: nothing
    // 0 is what a refused join returns, so a caller may pass it on to leave without checking.
    MotionBeat::leave(0);
}

TEST_F(MotionBeatTest, MembersThatSkipBeatsAreNotWokenOnTheBeatsTheySkip) {
    QObject marker;
    QObject row;
    int frames = 0;
    int steps = 0;
    const auto framing = MotionBeat::join(&marker, 2, [&] { ++frames; });
    // ticks() keeps counting as members come and go, so the checks compare differences and take a
    // new base before each stretch.
    uint64_t ticks = MotionBeat::ticks();
    beats(4);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(MotionBeat::ticks() - ticks, 2u) << "a lone halo wakes on its frames only";

    const auto stepping = MotionBeat::join(&row, 1, [&] { ++steps; });
    ticks = MotionBeat::ticks();
    beats(4);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(MotionBeat::ticks() - ticks, 4u);

    MotionBeat::leave(stepping);
    ticks = MotionBeat::ticks();
    beats(4);
    EXPECT_EQ(frames, 6) << "the halo keeps its pace";
    EXPECT_EQ(MotionBeat::ticks() - ticks, 2u);
    MotionBeat::leave(framing);
    EXPECT_FALSE(MotionBeat::isRunning());
}

// A member that joins between two ticks takes the pending tick's grid, and one that leaves moves no one's
// calls: the halo keeps its pace through the notice bar's slide, and every other slide frame shares its tick.
TEST_F(MotionBeatTest, JoiningAndLeavingBetweenTicksKeepsTheOthersPace) {
    QObject marker;
    QObject bar;
    std::vector<Clock::TimePoint> frames;
    std::vector<Clock::TimePoint> slides;
    const auto framing = MotionBeat::join(&marker, 4, [&] { frames.push_back(m_clock->now()); });
    const Clock::TimePoint start = m_clock->now();
    beats(4);
    ASSERT_EQ(frames.size(), 1u);
    // This stops at 230 ms, between beat 4 at 200 ms and beat 5 at 250 ms.
    m_clock->advance(30ms);  // between two beats
    // Declared ahead of the join so that the callback can name its own membership. The id is in
    // place by the first call, because join itself calls nothing.
    MotionBeat::Id sliding = 0;
    sliding = MotionBeat::join(&bar, 2, [&] {
        slides.push_back(m_clock->now());
        if (slides.size() == 3) {
            MotionBeat::leave(sliding);
        }
    });
    const uint64_t ticks = MotionBeat::ticks();
    // 230 + 20 = 250 ms completes beat 5, and the eleven beats after it lead to beat 16.
    m_clock->advance(20ms);
    beats(11);  // to 16 beats from the start
    EXPECT_EQ(slides, (std::vector<Clock::TimePoint>{start + 6 * 50ms, start + 8 * 50ms, start + 10 * 50ms}));
    EXPECT_EQ(frames, (std::vector<Clock::TimePoint>{start + 4 * 50ms, start + 8 * 50ms, start + 12 * 50ms,
                                                     start + 16 * 50ms}));
    // The slide needs beats 6, 8 and 10, the halo 8, 12 and 16. Beat 8 serves both, which makes
    // five wake-ups instead of six.
    EXPECT_EQ(MotionBeat::ticks() - ticks, 5u) << "beats 6, 8, 10, 12 and 16";
    // With the slide gone, the step widens again to the halo's four beats.
    EXPECT_EQ(MotionBeat::runningStep(), 4);

    // A member of every beat joining just after a tick calls on the next beat; the halo's frames stay put.
    QObject row;
    int steps = 0;
    // From beat 16 at 800 ms this goes to 810 ms. The 40 ms below reach beat 17 at 850 ms, so the
    // first call comes sooner than a full period after joining.
    m_clock->advance(10ms);
    const auto stepping = MotionBeat::join(&row, 1, [&] { ++steps; });
    m_clock->advance(40ms);
    EXPECT_EQ(steps, 1);
    MotionBeat::leave(stepping);
    beats(3);
    EXPECT_EQ(frames.back(), start + 20 * 50ms);
    MotionBeat::leave(framing);
    EXPECT_FALSE(MotionBeat::isRunning());
}

TEST_F(MotionBeatTest, APriceFlashFramesOnTheHeadlineRowsBeat) {
    QObject row;
    int steps = 0;
    const auto stepping = MotionBeat::join(&row, 1, [&] { ++steps; });
    KQBaseView view;
    view.resize(40, 20);
    FlashAnimation flash;
    // The flash must join with the same period as the row; with another one a second timer would
    // be pending.
    view.addAnimationForLayer(flash, Qt::red, Qt::green);
    EXPECT_EQ(m_clock->pendingCount(), 1u) << "one wake-up a beat for the row's step and the flash's frame";
    beats(1);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(view.flashArea().isEmpty()) << "the flash runs on";
    MotionBeat::leave(stepping);
    // The cap of 40 beats, or 2 s, makes a flash that never ends fail the check below instead of
    // hanging the test.
    for (int beat = 0; beat < 40 && !view.flashArea().isEmpty(); ++beat) {
        beats(1);
    }
    EXPECT_FALSE(MotionBeat::isRunning()) << "the flash over, nothing moves";
}

TEST_F(MotionBeatTest, AGoneOwnerOrALeaveFromInsideACallEndsItsMembership) {
    int gone = 0;
    int once = 0;
    {
        QObject owner;
        // The id is dropped on purpose: only the owner's end at the closing brace can stop this
        // member, and the three beats further down must not raise its count.
        MotionBeat::join(&owner, 1, [&] { ++gone; });
        beats(1);
    }
    MotionBeat::Id self = 0;
    QObject owner;
    self = MotionBeat::join(&owner, 1, [&] {
        ++once;
        MotionBeat::leave(self);
    });
    beats(3);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(MotionBeat::memberCount(), 0u);
    EXPECT_FALSE(MotionBeat::isRunning());
    // Without an owner, with a count of zero or with an empty callback, join refuses and returns
    // 0.
    EXPECT_EQ(MotionBeat::join(nullptr, 1, [] {}), 0u);
    EXPECT_EQ(MotionBeat::join(&owner, 0, [] {}), 0u);
    EXPECT_EQ(MotionBeat::join(&owner, 1, {}), 0u);
}

TEST_F(MotionBeatTest, BeatsOfOtherPeriodsRunApartAndANewClockTakesOver) {
    QObject owner;
    int steps = 0;
    int frames = 0;
    const auto stepping = MotionBeat::join(&owner, 1, [&] { ++steps; });
    // Another period needs a timer of its own. In 200 ms the 50 ms beat comes 200 / 50 = 4 times
    // and the 40 ms beat 200 / 40 = 5 times.
    const auto framing = MotionBeat::join(
        &owner, 1, [&] { ++frames; }, 40ms);
    EXPECT_EQ(m_clock->pendingCount(), 2u);
    m_clock->advance(200ms);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(frames, 5);
    MotionBeat::leave(stepping);
    EXPECT_EQ(m_clock->pendingCount(), 1u) << "the 40 ms beat runs on alone";

    // A test's new clock: the beat moves over to it with the next member.
    auto next = std::make_shared<ManualClock>();
    OwnerTimers::setClock(next);
    // This join also carries the older 40 ms member over to the new clock: one advance of 40 ms
    // raises steps from 4 to 5 and frames from 5 to 6.
    const auto later = MotionBeat::join(
        &owner, 1, [&] { ++steps; }, 40ms);
    next->advance(40ms);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(frames, 6);
    MotionBeat::leave(framing);
    MotionBeat::leave(later);
    EXPECT_FALSE(MotionBeat::isRunning());
}

// On the steady clock a beat is the main thread's own timer: no clock thread hands each beat over through
// the main queue, so a beat wakes the main thread once.
TEST(MotionBeatSteadyClock, BeatsComeWithoutAHandOverThroughTheMainQueue) {
    // This test stands outside the fixture, so it selects the steady clock itself.
    OwnerTimers::setClock(nullptr);
    QObject owner;
    int steps = 0;
    PumpCalls pump;
    // The base is taken at the first step, so that queue traffic from before it does not count; -1
    // stands for no step yet.
    int callsAtFirstStep = -1;
    const auto member = MotionBeat::join(&owner, 1, [&] {
        if (++steps == 1) callsAtFirstStep = pump.calls;
    });
    // qWaitFor runs the event loop while it waits, which the beat's timer needs in order to fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps >= 6; }));
    EXPECT_EQ(pump.calls, callsAtFirstStep) << "five beats after the first";
    MotionBeat::leave(member);
    EXPECT_FALSE(MotionBeat::isRunning());
}

}  // namespace
}  // namespace kq
