/*
 * Checks how a chart window maps a row of elements to slots across a view: slot width, slots that
 * fit, and the first and last visible index. Table cases create a window, may apply an action and
 * compare the resulting four values; separate tests cover the zoom limits, float rounding and
 * conversions of NaN and infinity.
 */
#include "features/chart/core/KLineWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kq {
namespace {

struct WindowCase {
    std::string name;
    int64_t count;
    float width;
    int16_t kind;
    std::function<bool(KLineWindow&)> action;  // null: creation only
    bool answer;
    float currentW;
    // Slots that fit the width, which can exceed the data: 700 / 7 = 100 even with 50 bars.
    int64_t normalAmount;
    int64_t left;
    // Inclusive, so an empty window runs from 0 to -1.
    int64_t right;
};

class KLineWindowTable : public ::testing::TestWithParam<WindowCase> {};

TEST_P(KLineWindowTable, HoldsInSinglePrecision) {
    const WindowCase& c = GetParam();
    KLineWindow window(c.count, c.width, c.kind);
    if (c.action) {
        EXPECT_EQ(c.action(window), c.answer);
    }
    // Exact float equality: the uneven widths in the table are written as float divisions such as
    // 700.0f / 98.0f, not as rounded decimals.
    EXPECT_EQ(window.currentW(), c.currentW);
    EXPECT_EQ(window.normalAmount(), c.normalAmount);
    EXPECT_EQ(window.leftCursor(), c.left);
    EXPECT_EQ(window.rightCursor(), c.right);
}

// Returns true so that an action can chain it with && before the call under test.
bool scrolledBack(KLineWindow& w, int64_t left, int64_t right) {
    w.setLeftCursor(left);
    w.setRightCursor(right);
    return true;
}

// Zooming keeps the right edge where it can: from 200..299 zoomIn leaves 98 bars, and 299 - 98 + 1
// = 202. Near the start there is no room for that, and 1..100 grows to 0..102. A huge rate stops
// at width 25, which gives 700 / 25 = 28 slots. A scroll past the start stops at 0 and still
// answers true; one that can't move at all answers false.
const std::vector<WindowCase> kCases = {
    {"BarsCreation", 300, 700, 0, nullptr, true, 7, 100, 200, 299},
    {"FewBars", 50, 700, 0, nullptr, true, 7, 100, 0, 49},
    {"EmptyData", 0, 700, 0, nullptr, true, 7, 100, 0, -1},
    {"ZoomInAllVisible", 50, 700, 0, [](KLineWindow& w) { return w.zoomIn(); }, true, 700.0f / 88.0f, 88, 0,
     49},
    {"TicksCreation", 10, 700, 2, nullptr, true, 2, 350, 0, 9},
    {"TimeSharing", 241, 482, 1, nullptr, true, 2, 241, 0, 240},
    {"TimeSharingNeverZooms", 241, 482, 1, [](KLineWindow& w) { return w.zoomIn(); }, false, 2, 241, 0, 240},
    {"ScrollLeftIgnoresSign", 300, 700, 0, [](KLineWindow& w) { return w.scrollToLeft(-5); }, true, 7, 100,
     195, 294},
    {"ScrollLeftAtStart", 50, 700, 0, [](KLineWindow& w) { return w.scrollToLeft(3); }, false, 7, 100, 0, 49},
    {"ScrollRightAtEnd", 300, 700, 0, [](KLineWindow& w) { return w.scrollToRight(3); }, false, 7, 100, 200,
     299},
    {"ScrollPastStartStops", 300, 700, 0, [](KLineWindow& w) { return w.scrollToLeft(1000); }, true, 7, 100,
     0, 99},
    {"ScrollRightBack", 300, 700, 0,
     [](KLineWindow& w) { return scrolledBack(w, 100, 199) && w.scrollToRight(30); }, true, 7, 100, 130, 229},
    {"ZoomInPart", 300, 700, 0, [](KLineWindow& w) { return w.zoomIn(); }, true, 700.0f / 98.0f, 98, 202,
     299},
    {"ZoomOutAtLeftEdge", 300, 700, 0, [](KLineWindow& w) { return scrolledBack(w, 1, 100) && w.zoomOut(); },
     true, 700.0f / 103.0f, 103, 0, 102},
    {"ZoomOutPart", 300, 700, 0, [](KLineWindow& w) { return w.zoomOut(); }, true, 700.0f / 102.0f, 102, 198,
     299},
    {"ZoomInRateStopsAtLimit", 300, 700, 0, [](KLineWindow& w) { return w.zoomInWithRate(1000); }, true, 25,
     28, 272, 299},
    {"ZoomRateZero", 300, 700, 0, [](KLineWindow& w) { return w.zoomInWithRate(0); }, false, 7, 100, 200,
     299},
    {"WiderView", 300, 700, 0,
     [](KLineWindow& w) {
         // The slot width stays 7, so 770 / 7 = 110 slots fit and the left cursor moves back to
         // 299 - 110 + 1 = 190.
         w.updateFrameWithWidth(770);
         return true;
     },
     true, 7, 110, 190, 299},
    {"NarrowerView", 300, 700, 0,
     [](KLineWindow& w) {
         w.updateFrameWithWidth(350);
         return true;
     },
     true, 7, 50, 250, 299},
    {"LiveAppendFollows", 300, 700, 0,
     [](KLineWindow& w) {
         // The window showed the newest bar, so it moves one on to keep showing it.
         w.updateDataCount(301, false);
         return true;
     },
     true, 7, 100, 201, 300},
    {"LiveAppendScrolledBackStays", 300, 700, 0,
     [](KLineWindow& w) {
         scrolledBack(w, 100, 199);
         w.updateDataCount(301, false);
         return true;
     },
     true, 7, 100, 100, 199},
    {"FreshLoadAnchorsRight", 300, 700, 0,
     [](KLineWindow& w) {
         scrolledBack(w, 100, 199);
         // True marks a fresh load, which goes to the newest 100 of 400 bars whatever was shown
         // before.
         w.updateDataCount(400, true);
         return true;
     },
     true, 7, 100, 300, 399},
    // A live count that shrinks under a window scrolled into the past brings the cursors back into the data.
    {"LiveShrinkClamps", 300, 700, 0,
     [](KLineWindow& w) {
         scrolledBack(w, 150, 249);
         // The last index is now 119, and 100 slots put the left cursor at 20.
         w.updateDataCount(120, false);
         return true;
     },
     true, 7, 100, 20, 119},
    {"LiveShrinkToEmpty", 300, 700, 0,
     [](KLineWindow& w) {
         scrolledBack(w, 150, 249);
         w.updateDataCount(0, false);
         return true;
     },
     true, 7, 100, 0, -1},
};

// The case names become part of the test names, so GoogleTest needs them unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, KLineWindowTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(KLineWindowTest, CreationLimitsSnapToTheViewWidth) {
    KLineWindow bars(300, 700);
    // The limits split the view into whole slots: 27 and 350 for bars, 100 and 700 for ticks.
    EXPECT_EQ(bars.maxW(), 700.0f / 27.0f);
    EXPECT_EQ(bars.minW(), 2.0f);
    KLineWindow ticks(10, 700, KLineWindow::kKindTicks);
    EXPECT_EQ(ticks.maxW(), 7.0f);
    EXPECT_EQ(ticks.minW(), 1.0f);
}

TEST(KLineWindowTest, SingleQuotientBelowAWholeNumberShowsOneSlotFewer) {
    // 41 elements in 700 points: the float quotient gives 40 whole slots.
    KLineWindow window(300, 700);
    // Zoom in from 43 visible: drops two, 41 remain.
    window.setLeftCursor(257);
    ASSERT_TRUE(window.zoomIn());
    EXPECT_EQ(window.amount(), 41);
    EXPECT_EQ(window.currentW(), 700.0f / 41.0f);
    // In float, 700 / currentW lands just under 41 and is cut to 40, while amount still holds 41
    // until the next scroll.
    EXPECT_EQ(window.normalAmount(), 40);
    ASSERT_TRUE(window.scrollToLeft(1));
    EXPECT_EQ(window.amount(), 40);
}

TEST(KLineWindowTest, TwoVisibleElementsCannotZoomIn) {
    KLineWindow window(300, 700);
    // The right cursor stays at 299, so two bars and then one are visible.
    window.setLeftCursor(298);
    EXPECT_FALSE(window.zoomIn());
    window.setLeftCursor(299);
    EXPECT_FALSE(window.zoomIn());
}

TEST(KLineWindowTest, GuardedConversions) {
    // Converting NaN or an out-of-range value to an integer is undefined in C++, so truncated has
    // to settle those itself. Ordinary values are cut toward zero, -2.7 to -2.
    EXPECT_EQ(KLineWindow::truncated(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(KLineWindow::truncated(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(KLineWindow::truncated(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(KLineWindow::truncated(-2.7f), -2);
    // A zero-width view: the quotients are infinite or NaN and still give a defined window.
    KLineWindow window(10, 0);
    EXPECT_GE(window.leftCursor(), 0);
}

}  // namespace
}  // namespace kq
