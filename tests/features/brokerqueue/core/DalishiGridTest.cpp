#include "features/brokerqueue/core/DalishiGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

using Size = DalishiGrid::Size;
using Place = DalishiGrid::Place;

struct ScreenCase {
    Size visible;
    int panels;  // how many fit
    Size frame;  // the window with them
};

// The window grows by a column or a row while the grown window stays inside the screen's visible area; the
// panel after the last that fits is refused and leaves window and grid as they were.
TEST(DalishiGridTest, ThreeScreenSizesFitFourSixAndNinePanels) {
    const std::vector<ScreenCase> cases = {
        {{1440, 877}, 4, {1190, 826}},
        {{1920, 1057}, 6, {1788, 826}},
        {{2560, 1417}, 9, {1788, 1242}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible.width);
        DalishiGrid grid;
        while (grid.addPanel(c.visible)) {
        }
        EXPECT_EQ(grid.count(), c.panels);
        EXPECT_EQ(grid.frame(), c.frame);
        EXPECT_FALSE(grid.addPanel(c.visible));
        EXPECT_EQ(grid.count(), c.panels);
        EXPECT_EQ(grid.frame(), c.frame);
    }
}

TEST(DalishiGridTest, EachPanelHasItsColumnRowAndWindowFrame) {
    struct Step {
        int n;
        Place place;
        Size frame;
    };
    const std::vector<Step> steps = {
        {1, {0, 0}, {592, 410}},      {2, {598, 0}, {1190, 410}},    {3, {0, 416}, {1190, 826}},
        {4, {598, 416}, {1190, 826}}, {5, {1196, 0}, {1788, 826}},   {6, {1196, 416}, {1788, 826}},
        {7, {0, 832}, {1788, 1242}},  {8, {598, 832}, {1788, 1242}}, {9, {1196, 832}, {1788, 1242}},
    };
    DalishiGrid grid;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.n);
        if (step.n > 1) {
            ASSERT_TRUE(grid.addPanel({4000, 3000}));
        }
        EXPECT_EQ(grid.count(), step.n);
        EXPECT_EQ(grid.frame(), step.frame);
        // Panel 6 keeps to the window's right edge: in the third column once panel 5 has widened it.
        EXPECT_EQ(DalishiGrid::placeOf(step.n, grid.frame().width), step.place);
    }
    EXPECT_FALSE(grid.addPanel({4000, 3000}));
}

TEST(DalishiGridTest, TheRoomCheckIsStrictInBothDirections) {
    EXPECT_FALSE(DalishiGrid::canExpand({592, 410}, 1, {1190, 2000}));
    EXPECT_TRUE(DalishiGrid::canExpand({592, 410}, 1, {1191, 2000}));
    EXPECT_FALSE(DalishiGrid::canExpand({1190, 410}, 2, {2000, 826}));
    EXPECT_TRUE(DalishiGrid::canExpand({1190, 410}, 2, {2000, 827}));
    // The frame is checked even when the panel does not grow it.
    EXPECT_FALSE(DalishiGrid::canExpand({1190, 826}, 3, {1190, 2000}));
}

}  // namespace
}  // namespace kq
