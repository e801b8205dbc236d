/*
 * Checks the static helpers that turn broker trading figures into the texts, directions, bar
 * lengths and column titles of the top-ten tables. They keep no state, so each expectation stands
 * alone; many of them pin what is shown when a figure is zero, not finite or unknown.
 */
#include "features/brokertrack/core/BrokerTopTen.h"

#include <gtest/gtest.h>

#include <limits>

namespace kq {
namespace {

TEST(BrokerTopTenTest, TheAccuracyAndTurnoverShareNeverDivideByZero) {
    const std::string prefix = "本页数据是估算值，准确率：";
    EXPECT_EQ(BrokerTopTen::accuracyLine(prefix, 7.0 / 8.0 * 100), prefix + "87.50%");
    EXPECT_EQ(BrokerTopTen::accuracyLine(prefix, 0), prefix + "0.00%") << "no counted ticks";
    EXPECT_EQ(BrokerTopTen::accuracyLine(prefix, std::numeric_limits<double>::quiet_NaN()), prefix + "0.00%");
    // 250 / 1000 * 100 is 25.00, without a percent sign. A total of zero or infinity gives a dash
    // instead of a number.
    EXPECT_EQ(BrokerTopTen::turnoverShare(250, 1000), "25.00");
    EXPECT_EQ(BrokerTopTen::turnoverShare(250, 0), "-");
    EXPECT_EQ(BrokerTopTen::turnoverShare(250, std::numeric_limits<double>::infinity()), "-");
    EXPECT_EQ(BrokerTopTen::averagePrice(100, 0), "-");
    EXPECT_EQ(BrokerTopTen::averagePrice(1005, 100), "10.050");
    EXPECT_EQ(BrokerTopTen::barFraction(50, 0), 0);
    EXPECT_EQ(BrokerTopTen::barFraction(50, 200), 0.25);
}

TEST(BrokerTopTenTest, TabsSeatsAndPricesFollowTheirRules) {
    EXPECT_EQ(BrokerTopTen::aggregationType(0, false), 0);
    EXPECT_EQ(BrokerTopTen::aggregationType(3, false), 3);
    // With the flag set the index is no longer passed through: 1 becomes 5, and the out-of-range 9
    // becomes 4.
    EXPECT_EQ(BrokerTopTen::aggregationType(1, true), 5);
    EXPECT_EQ(BrokerTopTen::aggregationType(9, true), 4);
    // The flag pads the seat to four digits. An empty name still leaves the space after the
    // number.
    EXPECT_EQ(BrokerTopTen::seatName(123, "中海", true), "0123 中海");
    EXPECT_EQ(BrokerTopTen::seatName(123, "中海", false), "123 中海");
    EXPECT_EQ(BrokerTopTen::seatName(123, "", true), "0123 ");
    // A gap of 0.0003 counts as unchanged, while 0.001 is already a rise.
    EXPECT_EQ(BrokerTopTen::priceDirection(10.0004, 10.0001), 0);
    EXPECT_EQ(BrokerTopTen::priceDirection(10.002, 10.001), 1);
    EXPECT_EQ(BrokerTopTen::priceDirection(9.5, 10), -1);
}

TEST(BrokerTopTenTest, ColumnsTakeTheWidthsOfTheirTabsAndPlace) {
    const auto seq = BrokerTopTen::column("column1", 4, 0, true, true);
    // The optional is asserted before it is dereferenced; an identifier the chosen table lacks
    // gives an empty one, as the last two checks show.
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->width, 0) << "the panel's English sequence column";
    EXPECT_EQ(BrokerTopTen::column("column2", 4, 0, true, true)->width, 89);
    EXPECT_EQ(BrokerTopTen::column("column4", 4, 0, true, true)->width, 78);
    EXPECT_EQ(BrokerTopTen::column("column2", 4, 1, false, false)->buyTitle, "买入席位");
    EXPECT_EQ(BrokerTopTen::column("column4", 4, 2, false, false)->sellTitle, "净卖出量");
    EXPECT_EQ(BrokerTopTen::column("column5", 4, 0, true, false)->buyTitle, "占比%");
    EXPECT_EQ(BrokerTopTen::column("column5", 4, 0, false, false)->buyTitle, "占总成交%");
    EXPECT_EQ(BrokerTopTen::column("column3", 2, 1, false, false)->buyTitle, "净买入额");
    EXPECT_EQ(BrokerTopTen::column("column2", 2, 0, false, false)->sellTitle, "卖出证券");
    EXPECT_FALSE(BrokerTopTen::column("column1", 3, 0, false, false));
    EXPECT_FALSE(BrokerTopTen::column("column9", 4, 0, false, false));
}

}  // namespace
}  // namespace kq
