/*
 * Pins the pixel layout of the trade window: given a root size, the geometry returns one rectangle
 * for each panel and dividing line. The language, the second constructor flag, the number of quote
 * levels and the fold state each change some of the widths or heights. The state is set first and
 * frames() then works out the rectangles for a size, so one object can be asked again after each
 * change.
 */
#include "features/trade/core/TradeWindowGeometry.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using G = TradeWindowGeometry;
using Rect = G::Rect;

// The expected numbers below hold for this root size alone; changing it means working out the
// tables again.
constexpr int kWidth = 1400;
constexpr int kHeight = 800;

TEST(TradeWindowGeometryTest, BothLanguagesFiveLevels) {
    struct Case {
        bool english;
        // Each rectangle is x, y, width, height. Across in the first row: the account ends at 195,
        // a line takes one pixel, the order panel runs from 196 to 556, another line follows, and
        // the order tabs start at 557. Their width of 844 ends at 1401, one past the root.
        Rect account, tabBar, order, quote, chart, lineRight, lineRightBottom, orderTabs, lower, lock;
    };
    // Down the middle column one pixel separates the panels: 305 then 306, 396 then 397, and the
    // chart ends at 800. The tab bar instead overlaps the account by one pixel, starting at 319
    // under a height of 320.
    const Case cases[] = {
        {false,
         {0, 0, 195, 320},
         {0, 319, 196, 481},
         {196, 0, 360, 305},
         {196, 306, 360, 90},
         {196, 397, 360, 403},
         {556, 0, 1, 800},
         {556, 800, 1, 0},
         {557, 0, 844, 400},
         {557, 401, 844, 399},
         {196, 0, 1204, 800}},
        {true,
         {0, 0, 225, 305},
         {0, 304, 226, 496},
         {226, 0, 380, 305},
         {226, 306, 380, 90},
         {226, 397, 380, 403},
         {606, 0, 1, 305},
         {606, 305, 1, 495},
         {607, 0, 794, 305},
         {607, 306, 794, 494},
         {226, 0, 1174, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "other");
        const auto f = G(c.english, false).frames(kWidth, kHeight);
        EXPECT_EQ(f[G::AccountSummary], c.account);
        EXPECT_EQ(f[G::TabBar], c.tabBar);
        EXPECT_EQ(f[G::OrderPanel], c.order);
        EXPECT_EQ(f[G::QuoteSummary], c.quote);
        EXPECT_EQ(f[G::MiniChart], c.chart);
        EXPECT_EQ(f[G::LineRight], c.lineRight);
        EXPECT_EQ(f[G::LineRightBottom], c.lineRightBottom);
        EXPECT_EQ(f[G::OrderTabs], c.orderTabs);
        EXPECT_EQ(f[G::LowerTabs], c.lower);
        EXPECT_EQ(f[G::LockView], c.lock);
        EXPECT_EQ(f[G::LineLeft], (Rect{c.account.width, 0, 1, kHeight}));
        // The horizontal line sits directly under the order tabs, at 400 in the first row and 305
        // in the English one.
        EXPECT_EQ(f[G::LineDown].y, c.orderTabs.bottom());
    }
}

TEST(TradeWindowGeometryTest, TenLevelsTwiceAndBack) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        G geometry(english, false);
        // Called twice on purpose: the width must be set and not added to, so a repeated switch
        // leaves it at 538 or 565.
        geometry.setTenLevels(true, english);
        geometry.setTenLevels(true, english);
        const int ten = english ? 565 : 538;
        const auto f = geometry.frames(kWidth, kHeight);
        EXPECT_EQ(f[G::OrderPanel].width, ten);
        EXPECT_EQ(f[G::OrderTabs].x, f[G::OrderPanel].right() + 1);
        // English keeps the column under the panel at 380; the lower tabs start right of it.
        EXPECT_EQ(f[G::QuoteSummary].width, english ? 380 : ten);
        EXPECT_EQ(f[G::LowerTabs].x, f[G::QuoteSummary].right() + 1);
        EXPECT_EQ(f[G::LowerTabs].right(), kWidth + 1);
        geometry.setTenLevels(false, english);
        EXPECT_EQ(geometry.frames(kWidth, kHeight)[G::OrderPanel].width, english ? 380 : 360);
    }
    // The widths follow the language in force at the switch, not the one the window was built in.
    G built(false, false);
    built.setTenLevels(true, true);
    EXPECT_EQ(built.orderPanelWidth(), 565);
}

TEST(TradeWindowGeometryTest, FoldAndJqwHeight) {
    G english(true, false);
    english.setUnfolded(true);
    auto f = english.frames(kWidth, kHeight);
    EXPECT_EQ(f[G::AccountSummary].height, 520);
    EXPECT_EQ(f[G::TabBar].y, 519);
    // Folding back gives 320, not the 305 that the English layout starts with.
    english.setUnfolded(false);
    EXPECT_EQ(english.frames(kWidth, kHeight)[G::AccountSummary].height, 320);

    // The second flag raises the order panel from 305 to 365 and moves the quote summary down to
    // 366, but has no effect on the panel's height in English.
    EXPECT_EQ(G(false, true).frames(kWidth, kHeight)[G::OrderPanel].height, 365);
    EXPECT_EQ(G(false, true).frames(kWidth, kHeight)[G::QuoteSummary].y, 366);
    EXPECT_EQ(G(true, true).frames(kWidth, kHeight)[G::OrderPanel].height, 305);
}

TEST(TradeWindowGeometryTest, TinyRootGivesNoNegativeSizes) {
    // A root narrower than the left column: the order tabs' width, 1400 - 557 + 1 above, would
    // come to -456 for a root of 100 by the same sum, so sizes have to be cut off at zero.
    for (const auto& rect : G(false, false).frames(100, 50)) {
        EXPECT_GE(rect.width, 0);
        EXPECT_GE(rect.height, 0);
    }
}

}  // namespace
}  // namespace kq::test
