#include "ScreenTest.h"
#include "features/chart/core/KQTickThrottle.h"
#include "features/chart/ui/ThrottledMarketFollower.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

// The follower's throttle on a clock the test moves: one read at once, one for the rest of a burst when
// the deferral comes due, none for a burst dropped by stop().
class ThrottledMarketFollowerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_follower.setClock([this] { return m_now; });
        // No manager: nothing is heard from a server, the test hands the trades in.
        m_follower.follow(nullptr, "E00700", {}, [this] { ++m_reads; });
    }
    double m_now = 100;
    int m_reads = 0;
    ThrottledMarketFollower m_follower;
};

TEST_F(ThrottledMarketFollowerTest, ABurstCostsOneReadAtOnceAndOneWhenDue) {
    const double interval = KQTickThrottle::tickThrottleInterval();
    m_follower.hear();
    EXPECT_EQ(m_reads, 1);
    m_now += interval / 4;
    m_follower.hear();
    m_follower.hear();
    EXPECT_EQ(m_reads, 1) << "inside the interval: deferred";
    m_now += interval;
    m_follower.fireDeferred();
    EXPECT_EQ(m_reads, 2) << "the rest of the burst read once, never lost";
    m_follower.fireDeferred();
    EXPECT_EQ(m_reads, 2) << "no second read for the same burst";
}

TEST_F(ThrottledMarketFollowerTest, StopAndResetDropTheDeferredRead) {
    for (const bool stop : {true, false}) {
        m_follower.resetThrottle();
        const int before = m_reads;
        m_follower.hear();
        m_follower.hear();
        if (stop) {
            m_follower.stop();
        } else {
            m_follower.resetThrottle();
        }
        m_now += KQTickThrottle::tickThrottleInterval() * 2;
        m_follower.fireDeferred();
        EXPECT_EQ(m_reads, before + 1) << (stop ? "stop" : "resetThrottle");
    }
}

}  // namespace
}  // namespace kq::test
