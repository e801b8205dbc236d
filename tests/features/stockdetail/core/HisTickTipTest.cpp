/*
 * Tests the new-ticks tip of a tick list. Each new list reports its count and whether the user is
 * reading back; the answer says whether the view follows to the bottom. Following moves the read
 * mark up to the count, while reading back leaves it and counts the tip from it.
 */
#include "features/stockdetail/core/HisTickTip.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq::test {
namespace {

TEST(HisTickTipTest, Cases) {
    struct Step {
        const char* what;
        uint64_t count;
        bool readingBack;
        bool follows;
        bool tip;
        uint64_t tipCount;
        uint64_t read;
    };
    const std::vector<Step> steps = {
        {"first list of 50", 50, true, true, false, 0, 50},
        {"at the bottom, 55", 55, false, true, false, 0, 55},
        {"reading back, 60", 60, true, false, true, 5, 55},
        {"still reading back, 62", 62, true, false, true, 7, 55},
        {"a shorter list", 10, true, true, false, 0, 10},
        {"reading back, the same count", 10, true, false, false, 0, 10},
    };
    // One object runs through all steps, so their order matters. The mark stays at 55 while
    // reading back, giving tips of 60 - 55 = 5 and 62 - 55 = 7. A shorter list starts over at 10.
    HisTickTip tip;
    for (const Step& step : steps) {
        EXPECT_EQ(tip.showTickData(step.count, step.readingBack), step.follows) << step.what;
        EXPECT_EQ(tip.isTipShown(), step.tip) << step.what;
        EXPECT_EQ(tip.tipCount(), step.tipCount) << step.what;
        EXPECT_EQ(tip.lastReadCount(), step.read) << step.what;
    }
}

TEST(HisTickTipTest, FiftyToFiftyFiveThenFiftySevenWhileReadingBack) {
    HisTickTip tip;
    tip.showTickData(50, false);
    tip.showTickData(55, true);
    EXPECT_EQ(tip.tipCount(), 5u);
    EXPECT_NE(tip.tipTitle().find("5"), std::string::npos);
    tip.showTickData(57, true);
    EXPECT_EQ(tip.tipCount(), 7u);
    // Scrolling to the bottom reads everything; scrolling without a tip changes nothing.
    tip.didScrollToBottom();
    EXPECT_FALSE(tip.isTipShown());
    EXPECT_EQ(tip.lastReadCount(), 57u);
    tip.didScrollToBottom();
    EXPECT_EQ(tip.lastReadCount(), 57u);
}

TEST(HisTickTipTest, CleanThenANewListIsAFirstList) {
    HisTickTip tip;
    tip.showTickData(50, false);
    tip.showTickData(55, true);
    tip.removeDataSource();
    EXPECT_EQ(tip.lastReadCount(), 0u);
    EXPECT_FALSE(tip.isTipShown());
    // The read count is back at 0, so the list is followed although the user is reading back.
    EXPECT_TRUE(tip.showTickData(30, true));
    EXPECT_EQ(tip.lastReadCount(), 30u);
}

}  // namespace
}  // namespace kq::test
