#include <gtest/gtest.h>

#include "platform/BootClock.h"
#include "platform/ManualClock.h"
#include "trade/link/TradeLedgerClocks.h"

#include <chrono>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using WallDuration = MarketClock::WallTime::duration;

// The test's clock stands in for the machine's: the wall clock moves with it unless the test steps the wall
// alone, and the clocks read it as their steady clock.
class TradeLedgerClocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        MarketClock::setClock(m_clock, start());
        m_clocks.setSteadyClock(m_clock);
    }
    void TearDown() override { MarketClock::useSystemClock(); }

    static MarketClock::WallTime start() { return MarketClock::at(20261219, 103000); }
    // Time passes, on both clocks.
    void pass(Clock::Duration by) { m_clock->advance(by); }
    // The wall clock is set `by` while the steady clock stands.
    void stepWall(WallDuration by) { MarketClock::setClock(m_clock, MarketClock::now() + by); }
    // Both clocks read now, and handed to the clocks as a moment of ours.
    TradeMoment noteNow() {
        const TradeMoment moment = m_clocks.now();
        m_clocks.note(moment);
        return moment;
    }
    // The broker writes the whole second its clock stands at, `ahead` of the truth (the unstepped wall).
    MarketClock::WallTime brokerWrites(WallDuration ahead) const {
        return std::chrono::floor<std::chrono::seconds>(truth() + ahead);
    }
    MarketClock::WallTime truth() const { return start() + (m_clock->now() - m_origin); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Clock::TimePoint m_origin = m_clock->now();
    TradeLedgerClocks m_clocks;
};

TEST_F(TradeLedgerClocksTest, AMomentIsOneReadingOfBothClocks) {
    const TradeMoment first = m_clocks.now();
    EXPECT_EQ(first.wall, start());
    EXPECT_EQ(first.steady, m_clock->now());
    stepWall(-300s);
    pass(2s);
    const TradeMoment second = m_clocks.now();
    EXPECT_EQ(second.wall, start() - 300s + 2s);
    EXPECT_EQ(second.steady - first.steady, Clock::Duration(2s));

    // Unset, the steady clock is the machine's boot-time clock, which goes on while the machine sleeps.
    TradeLedgerClocks machine;
    const auto before = bootClockNow();
    const TradeMoment read = machine.now();
    const auto after = bootClockNow();
    EXPECT_LE(before, read.steady);
    EXPECT_LE(read.steady, after);
}

// Between a measure and the next: what the wall clock does, and whether the measure still rules. A machine's
// sleep is time passing on both clocks; steps of the wall clock alone add up, however small each is.
TEST_F(TradeLedgerClocksTest, StepsAreTheWallsAloneAndAddUp) {
    struct Case {
        const char* what;
        std::vector<WallDuration> steps;  // each step of the wall clock alone, one second apart
        bool readBetween;                 // a moment is noted after each step
        Clock::Duration slept;            // the machine sleeps, both clocks going on
        bool stepNoticed;
    };
    const Case cases[] = {
        {"nothing", {}, false, {}, false},
        {"a step of 0.9 s", {900ms}, true, {}, false},
        {"five steps of +0.9 s, no moment between", {900ms, 900ms, 900ms, 900ms, 900ms}, false, {}, true},
        {"five steps of +0.9 s, a moment after each", {900ms, 900ms, 900ms, 900ms, 900ms}, true, {}, true},
        {"0.9 s on and back again, a moment after each", {900ms, -900ms, 900ms, -900ms}, true, {}, false},
        {"five minutes back", {-300s}, false, {}, true},
        {"five minutes on", {300s}, false, {}, true},
        {"an hour of sleep", {}, false, 3600s, false},
    };
    for (const Case& c : cases) {
        m_clocks.clear();
        MarketClock::setClock(m_clock, truth());
        const TradeMoment sent = noteNow();
        pass(1s);
        const TradeMoment answered = noteNow();
        ASSERT_TRUE(m_clocks.measure("WUE", brokerWrites(0s), sent.steady, answered.steady)) << c.what;
        ASSERT_TRUE(m_clocks.measured("WUE")) << c.what;
        WallDuration stepped{};
        for (const auto step : c.steps) {
            pass(1s);
            stepWall(step);
            stepped += step;
            if (c.readBetween) noteNow();
        }
        pass(c.slept);
        pass(1s);
        const TradeMoment later = noteNow();
        EXPECT_EQ(m_clocks.lastStep().has_value(), c.stepNoticed) << c.what;
        EXPECT_EQ(m_clocks.measured("WUE"), !c.stepNoticed) << c.what;
        // The offset against our wall clock as it now reads holds the truth: the broker runs with the truth.
        const auto offset = m_clocks.offset("WUE");
        ASSERT_TRUE(offset) << c.what;
        EXPECT_LE(offset->low, offset->high) << c.what;
        EXPECT_LE(offset->low, -stepped) << c.what;
        EXPECT_GE(offset->high, -stepped) << c.what;

        // The next measure, from steady spans alone, is never inverted and holds the truth.
        pass(1s);
        const TradeMoment next = noteNow();
        pass(300ms);
        const TradeMoment nextAnswered = noteNow();
        EXPECT_TRUE(m_clocks.measure("WUE", brokerWrites(0s), next.steady, nextAnswered.steady) ||
                    !c.stepNoticed)
            << c.what;
        EXPECT_TRUE(m_clocks.measured("WUE")) << c.what;
        const auto measured = m_clocks.offset("WUE");
        ASSERT_TRUE(measured) << c.what;
        EXPECT_LE(measured->low, measured->high) << c.what;
        EXPECT_LE(measured->low, -stepped) << c.what;
        EXPECT_GE(measured->high, -stepped) << c.what;
        // Our moments are told on the broker's clock by it, the steps taken out.
        const auto told = m_clocks.onBrokersClock("WUE", later.wall, later.steady);
        ASSERT_TRUE(told) << c.what;
        EXPECT_LE(*told - (later.wall - stepped), WallDuration(1s)) << c.what;
        EXPECT_LE((later.wall - stepped) - *told, WallDuration(1s)) << c.what;
    }
}

// A step of the wall clock while a request is out, of either sign and any size, moves no span of ours: the
// broker's clock is measured by the steady clock from the sending to the reply's reading.
TEST_F(TradeLedgerClocksTest, AStepDuringARoundTripMeasuresTheTruth) {
    for (const WallDuration step : {WallDuration(-300s), WallDuration(300s), WallDuration(-3s)}) {
        for (const WallDuration ahead : {WallDuration(0s), WallDuration(-300s), WallDuration(90s)}) {
            m_clocks.clear();
            MarketClock::setClock(m_clock, truth());
            noteNow();
            pass(5s);
            const TradeMoment sent = m_clocks.now();
            pass(400ms);
            const auto broker = brokerWrites(ahead);
            stepWall(step);
            pass(600ms);
            const TradeMoment answered = m_clocks.now();
            m_clocks.note(answered);
            m_clocks.note(sent);
            ASSERT_TRUE(m_clocks.measure("WUE", broker, sent.steady, answered.steady));
            const auto offset = m_clocks.offset("WUE");
            ASSERT_TRUE(offset);
            // Against our wall clock as it now reads: the broker's lead less our step.
            const auto truly = std::chrono::duration_cast<std::chrono::milliseconds>(ahead - step);
            EXPECT_LE(offset->low, truly) << step.count() << " " << ahead.count();
            EXPECT_GE(offset->high, truly) << step.count() << " " << ahead.count();
            EXPECT_LE(offset->high - offset->low, std::chrono::milliseconds(2000));
        }
    }
}

// A span that ends before it begins measures nothing: refused, and what was known stays as it was.
TEST_F(TradeLedgerClocksTest, AnInvertedSpanIsRefused) {
    const TradeMoment first = noteNow();
    pass(2s);
    const TradeMoment second = noteNow();
    EXPECT_FALSE(m_clocks.measure("WUE", brokerWrites(0s), second.steady, first.steady));
    EXPECT_FALSE(m_clocks.measured("WUE"));
    EXPECT_FALSE(m_clocks.offset("WUE"));
    ASSERT_TRUE(m_clocks.measure("WUE", brokerWrites(0s), first.steady, second.steady));
    const auto known = m_clocks.offset("WUE");
    EXPECT_FALSE(m_clocks.measure("WUE", brokerWrites(-60s), second.steady, first.steady));
    const auto after = m_clocks.offset("WUE");
    ASSERT_TRUE(known && after);
    EXPECT_EQ(after->low, known->low);
    EXPECT_EQ(after->high, known->high);
}

// Our moments on the broker's clock: by what this run measured for this run's moments, by what the earlier
// run kept for its own; none when the run measured nothing, as our clock's time is never the broker's.
TEST_F(TradeLedgerClocksTest, OurMomentsOnTheBrokersClockOnlyAsMeasured) {
    const TradeMoment moment = noteNow();
    EXPECT_FALSE(m_clocks.onBrokersClock("WUE", moment.wall, moment.steady));
    EXPECT_FALSE(m_clocks.onBrokersClock("WUE", moment.wall, std::nullopt));
    EXPECT_EQ(m_clocks.brokersNow("WUE"), moment.wall);

    // Kept by an earlier run: its moments are told by it; this run's wait for a measure of its own.
    m_clocks.restore({{"WUE", -300000ms, -299000ms}}, m_clocks.now());
    EXPECT_FALSE(m_clocks.measured("WUE"));
    EXPECT_FALSE(m_clocks.onBrokersClock("WUE", moment.wall, moment.steady));
    EXPECT_EQ(m_clocks.onBrokersClock("WUE", start(), std::nullopt), start() - 299500ms);

    pass(1s);
    const TradeMoment sent = noteNow();
    pass(1s);
    const TradeMoment answered = noteNow();
    ASSERT_TRUE(m_clocks.measure("WUE", brokerWrites(120s), sent.steady, answered.steady));
    const auto told = m_clocks.onBrokersClock("WUE", sent.wall, sent.steady);
    ASSERT_TRUE(told);
    EXPECT_LE(*told - (sent.wall + 120s), WallDuration(1s));
    EXPECT_LE((sent.wall + 120s) - *told, WallDuration(1s));
}

}  // namespace
}  // namespace kq::test
