#include "features/chart/core/KQTickThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

// A timeline on a manual clock: pushes and the scheduled redraw firing, with what each gives.
TEST(KQTickThrottleTest, PushInsideTheIntervalIsDrawnAtItsEnd) {
    using D = KQTickThrottle::Decision;
    struct Step {
        double at;
        bool fire;  // the scheduled redraw runs instead of a push
        D expected;
        double dueAt;
    };
    const std::vector<Step> steps = {
        {100.0, false, D::Now, 0},         // the first push is always drawn
        {100.3, false, D::Deferred, 100.8},  // inside the interval: one redraw at its end
        {100.5, false, D::Pending, 100.8},   // the burst goes on: still that one redraw
        {100.8, true, D::Now, 0},
        {101.0, false, D::Deferred, 101.6},  // 0.2 s after the deferred redraw
        {101.6, true, D::Now, 0},
        {102.5, false, D::Now, 0},           // past the interval: at once
    };
    KQTickThrottle throttle;
    for (const Step& step : steps) {
        if (step.fire) {
            ASSERT_TRUE(throttle.isPending()) << step.at;
            throttle.fired(step.at);
            EXPECT_FALSE(throttle.isPending());
            continue;
        }
        EXPECT_EQ(throttle.push(step.at), step.expected) << step.at;
        if (step.expected != D::Now) {
            EXPECT_NEAR(throttle.dueAt(), step.dueAt, 1e-6) << step.at;
        }
    }
}

TEST(KQTickThrottleTest, ResetTakesTheNextPushAtOnce) {
    KQTickThrottle throttle;
    EXPECT_EQ(throttle.push(5), KQTickThrottle::Decision::Now);
    EXPECT_EQ(throttle.push(5.1), KQTickThrottle::Decision::Deferred);
    throttle.reset();
    EXPECT_FALSE(throttle.isPending());
    EXPECT_EQ(throttle.push(5.2), KQTickThrottle::Decision::Now);
}

TEST(KQTickThrottleTest, IntervalIsSharedAndSettable) {
    EXPECT_FLOAT_EQ(KQTickThrottle::tickThrottleInterval(), 0.8f);
    KQTickThrottle::setTickThrottleInterval(2);
    KQTickThrottle throttle;
    EXPECT_EQ(throttle.push(0), KQTickThrottle::Decision::Now) << "a first push at time 0 is still drawn";
    EXPECT_EQ(throttle.push(1.5), KQTickThrottle::Decision::Deferred);
    EXPECT_NEAR(throttle.dueAt(), 2, 1e-9);
    KQTickThrottle::setTickThrottleInterval(0.8f);
}

}  // namespace
}  // namespace kq
