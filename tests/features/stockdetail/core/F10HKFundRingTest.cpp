/*
 * Checks the geometry of a fund ring, from a fund record to what is drawn. Amounts become four
 * percentage shares, and the shares become wedges, labelled callouts and an animation order. The
 * shares are held in a fixed order (retail in, retail out, main force out, main force in) that the
 * wedges and the animation both follow. Zero shares produce neither a wedge nor a callout, so
 * results can be shorter than four.
 */
#include "features/stockdetail/core/F10HKFundRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kq {
namespace {

using Ring = F10HKFundRing;

// The three vectors run in parallel, one entry for each wedge that is drawn. A wedge is its start
// and end angle in degrees.
struct WedgeCase {
    const char* name;
    Ring::Shares shares;
    std::vector<std::pair<double, double>> wedges;
    std::vector<double> thetas;
    std::vector<int> quadrants;
};

// One percent is 3.6 degrees and wedges follow on from each other, so 10 and 20 give 0 to 36 and
// 36 to 108. A callout is not always at the middle: retail inflow from 0 to 36 points at 15, not
// 18, but the narrow 0 to 14.4 uses its middle, 7.2. Retail outflow ending at 172.8 moves to 165,
// while ending at 180 it keeps its middle, 126.
const WedgeCase kWedgeCases[] = {
    {"four shares",
     {10, 20, 30, 40},
     {{0, 36}, {36, 108}, {108, 216}, {216, 360}},
     {15, 72, 205, 345},
     {1, 1, 3, 2}},
    {"two shares", {0, 30, 0, 70}, {{0, 108}, {108, 360}}, {54, 345}, {1, 2}},
    {"one inflow", {0, 0, 0, 100}, {{0, 360}}, {345}, {2}},
    {"equal totals",
     {25, 25, 25, 25},
     {{0, 90}, {90, 180}, {180, 270}, {270, 360}},
     {15, 135, 225, 345},
     {1, 4, 3, 2}},
    {"a narrow first wedge", {4, 0, 0, 96}, {{0, 14.4}, {14.4, 360}}, {7.2, 345}, {1, 2}},
    {"retail outflow ending in the band",
     {20, 28, 0, 52},
     {{0, 72}, {72, 172.8}, {172.8, 360}},
     {15, 165, 345},
     {1, 4, 2}},
    {"retail outflow ending at 180",
     {20, 30, 0, 50},
     {{0, 72}, {72, 180}, {180, 360}},
     {15, 126, 345},
     {1, 4, 2}},
    {"negative and not finite shares count as 0",
     {-10, std::numeric_limits<double>::quiet_NaN(), 0, 100},
     {{0, 360}},
     {345},
     {2}},
    {"all zero", {0, 0, 0, 0}, {}, {}, {}},
};

TEST(F10HKFundRingTest, WedgesAndCalloutAnglesFromACaseTable) {
    for (const auto& c : kWedgeCases) {
        const auto wedges = Ring::wedges(c.shares);
        // The sizes are fatal checks, since the loops index the expected vectors by the actual
        // count.
        ASSERT_EQ(wedges.size(), c.wedges.size()) << c.name;
        for (size_t i = 0; i < wedges.size(); ++i) {
            EXPECT_NEAR(wedges[i].startDegrees, c.wedges[i].first, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(wedges[i].endDegrees, c.wedges[i].second, 1e-9) << c.name << " " << i;
        }
        const auto callouts = Ring::callouts(c.shares, 300, 220);
        ASSERT_EQ(callouts.size(), c.thetas.size()) << c.name;
        for (size_t i = 0; i < callouts.size(); ++i) {
            EXPECT_NEAR(callouts[i].theta, c.thetas[i], 1e-9) << c.name << " " << i;
            EXPECT_EQ(callouts[i].quadrant, c.quadrants[i]) << c.name << " " << i;
            EXPECT_TRUE(std::isfinite(callouts[i].end.x) && std::isfinite(callouts[i].end.y)) << c.name;
        }
    }
}

TEST(F10HKFundRingTest, CalloutsStayInsideTheViewWithTheirRates) {
    // The width is derived from the height, so the bounds below are tested at the widest ring that
    // this height allows.
    const double h = 220, w = Ring::maxWidthForHeight(h);
    const auto callouts = Ring::callouts({10, 20, 30, 40}, w, h);
    ASSERT_EQ(callouts.size(), 4u);
    EXPECT_EQ(callouts[0].rateText, "10%");
    EXPECT_EQ(callouts[3].rateText, "40%");
    for (const auto& c : callouts) {
        EXPECT_GE(c.end.x, 0) << c.theta;
        EXPECT_LE(c.end.x, w) << c.theta;
        EXPECT_GE(c.elbow.y, Ring::kEdgeMargin) << c.theta;
        EXPECT_LE(c.elbow.y, h - Ring::kEdgeMargin) << c.theta;
        EXPECT_DOUBLE_EQ(c.titleRect.width, Ring::leaderLength(w));
        // Quadrants count anticlockwise from the upper right, so 1 and 4 are the right half. There
        // the text starts at the elbow; on the left it starts at the line's outer end.
        EXPECT_EQ(c.alignRight, c.quadrant == 1 || c.quadrant == 4);
        // The elbow never moves inward of the start point.
        if (c.alignRight) {
            EXPECT_GE(c.elbow.x, c.start.x);
            EXPECT_DOUBLE_EQ(c.titleRect.x, c.elbow.x);
        } else {
            EXPECT_LE(c.elbow.x, c.start.x);
            EXPECT_DOUBLE_EQ(c.titleRect.x, c.end.x);
        }
        // y grows downward, so the title sits directly above the leader line and the rate directly
        // below it.
        EXPECT_DOUBLE_EQ(c.rateRect.y, c.elbow.y);
        EXPECT_DOUBLE_EQ(c.titleRect.y, c.elbow.y - Ring::kTextHeight);
    }
    // At 15°, upper right: start at R·sin, R·cos from the centre, one step out and up.
    const double radius = Ring::calloutRadius(w);
    // Zero degrees points straight up and angles grow clockwise, which is why x takes the sine and
    // y subtracts the cosine.
    EXPECT_NEAR(callouts[0].start.x, w / 2 + radius * std::sin(15 * M_PI / 180), 1e-3);
    EXPECT_NEAR(callouts[0].start.y, h / 2 - radius * std::cos(15 * M_PI / 180), 1e-3);
}

// kZhuhuIn is also the fallback. With all shares 0 the chain starts there, and {100, 0, 0, 0}
// still ends on it, but {50, 0, 50, 0} stops at kZhuhuOut.
TEST(F10HKFundRingTest, TheAnimationChainSkipsZeroShares) {
    using S = Ring::Share;
    const struct {
        Ring::Shares shares;
        std::vector<S> chain;
    } cases[] = {
        {{10, 20, 30, 40}, {S::kSanhuIn, S::kSanhuOut, S::kZhuhuOut, S::kZhuhuIn}},
        {{0, 30, 0, 70}, {S::kSanhuOut, S::kZhuhuIn}},
        {{50, 0, 50, 0}, {S::kSanhuIn, S::kZhuhuOut}},
        {{0, 0, 0, 0}, {S::kZhuhuIn}},
        {{100, 0, 0, 0}, {S::kSanhuIn, S::kZhuhuIn}},
    };
    for (const auto& c : cases) {
        std::vector<S> chain{Ring::firstAnimated(c.shares)};
        // The loop relies on nextAnimated returning nothing at the end; a rule that stepped
        // backwards would never finish.
        while (auto next = Ring::nextAnimated(c.shares, chain.back()))
            chain.push_back(*next);
        EXPECT_EQ(chain, c.chain);
    }
}

TEST(F10HKFundRingTest, SharesOfARecordSplitRetailAndMainForceByAbsoluteAmount) {
    FundDistribution record;
    // Super-large and large are the main force, medium and small retail.
    record.inflow = {30, 10, 5, 5};
    // Signs are ignored: inflow sums to 50 and outflow to 20 + 0 + 10 + 20 = 50. Of the total of
    // 100, retail outflow is 10 + 20 = 30.
    record.outflow = {-20, 0, 10, 20};
    const auto shares = Ring::sharesOf(record);
    ASSERT_TRUE(shares);
    EXPECT_DOUBLE_EQ((*shares)[Ring::kSanhuIn], 10);
    EXPECT_DOUBLE_EQ((*shares)[Ring::kSanhuOut], 30);
    EXPECT_DOUBLE_EQ((*shares)[Ring::kZhuhuOut], 20);
    EXPECT_DOUBLE_EQ((*shares)[Ring::kZhuhuIn], 40);
    EXPECT_FALSE(Ring::sharesOf(std::nullopt));
    EXPECT_FALSE(Ring::sharesOf(FundDistribution{}));
    // One amount that is not finite voids the whole record, unlike in the wedges, where such a
    // share counts as 0.
    record.inflow[0] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Ring::sharesOf(record));
}

}  // namespace
}  // namespace kq
