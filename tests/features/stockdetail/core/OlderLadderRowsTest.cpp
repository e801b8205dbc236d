/*
 * Checks how a bid/ask ladder becomes display rows: scaled volumes, the bid side's share of the
 * total, and marks for levels that grew or shrank. olderLadder gives each level of a side the same
 * volume, so one pair of numbers predicts the result. For the marks, the rows of one rowsOfLadder
 * call go back in as the last argument of the next, which compares the two row by row. Broker text
 * and level stepping are checked apart, on plain values.
 */
#include "features/stockdetail/core/OlderLadderRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Only the prices step, by 0.01 away from the middle; with equal volumes and broker counts on each
// level, a mark can't depend on which row a test reads.
BidAskLadder olderLadder(float bidVolume, float askVolume, int16_t brokers) {
    BidAskLadder ladder;
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.bid[i] = 10.0f - 0.01f * static_cast<float>(i);
        ladder.ask[i] = 10.01f + 0.01f * static_cast<float>(i);
        ladder.BidQunlity[i] = bidVolume;
        ladder.AskQunlity[i] = askVolume;
        ladder.BidBrokerSize[i] = brokers;
        ladder.AskBrokerSize[i] = brokers;
    }
    return ladder;
}

TEST(OlderLadderRowsTest, RowsScaleTheVolumesAndGiveTheBuyShare) {
    const auto hongKong =
        OlderLadderRows::rowsOfLadder(olderLadder(12.5f, 37.5f, 2), "E00700", 10, 9.9f, 5, {});
    // Fatal on mismatch, because reading rows[4] of a shorter vector would run past its end.
    ASSERT_EQ(hongKong.rows.size(), 5u);
    EXPECT_EQ(hongKong.rows[0].buyVolume, 1250);
    EXPECT_EQ(hongKong.rows[4].sellIndex, 4);
    EXPECT_EQ(hongKong.rows[4].buyIndex, 4);
    EXPECT_FLOAT_EQ(hongKong.rows[0].preClosePrice, 9.9f);
    ASSERT_TRUE(hongKong.buyShare.has_value());
    // The divisor is both sides together: 12.5 / (12.5 + 37.5) = 0.25.
    EXPECT_FLOAT_EQ(*hongKong.buyShare, 0.25f);
    // Mainland levels are floored shares.
    const auto shanghai = OlderLadderRows::rowsOfLadder(olderLadder(12.5f, 1, 0), "B600000", 10, 10, 5, {});
    EXPECT_EQ(shanghai.rows[0].buyVolume, 12);
    // Without volume there is no share; a type without levels gives no rows.
    EXPECT_FALSE(OlderLadderRows::rowsOfLadder(olderLadder(0, 0, 0), "E00700", 10, 10, 5, {}).buyShare);
    EXPECT_TRUE(OlderLadderRows::rowsOfLadder(olderLadder(1, 1, 0), "EHSI", 10, 10, 0, {}).rows.empty());
    // A request for 40 levels is cut to 10 rows.
    EXPECT_EQ(OlderLadderRows::rowsOfLadder(olderLadder(1, 1, 0), "E00700", 10, 10, 40, {}).rows.size(), 10u);
}

TEST(OlderLadderRowsTest, MarksCompareTheSameRowOfTheSameSecurity) {
    const auto shown = OlderLadderRows::rowsOfLadder(olderLadder(10, 10, 3), "E00700", 10, 10, 5, {}).rows;
    struct Case {
        float volume;
        int16_t brokers;
        int16_t bid;  // the bid side's mark
        int16_t ask;  // the ask side's, which looks for shrinking first
    };
    // The shown rows have volume 10 and 3 brokers. A bid is 1 if either number rose, else 0 if
    // either fell; an ask tests for a fall first, so mixed moves such as 9 with 4 brokers give bid
    // 1 but ask 0. No change gives -1.
    const Case cases[] = {
        {11, 3, 1, 1}, {9, 3, 0, 0},    {10, 4, 1, 1},
        {10, 2, 0, 0}, {10, 3, -1, -1}, {9, 4, 1, 0},  // volume down and brokers up
        {11, 2, 1, 0},
    };
    for (const Case& c : cases) {
        const auto rows = OlderLadderRows::rowsOfLadder(olderLadder(c.volume, c.volume, c.brokers), "E00700",
                                                        10, 10, 5, shown)
                              .rows;
        EXPECT_EQ(rows[2].buyRiseOrFall, c.bid) << c.volume << " " << c.brokers;
        EXPECT_EQ(rows[2].sellRiseOrFall, c.ask) << c.volume << " " << c.brokers;
    }
    // Another security's rows, or a row past the shown ones, give no marks.
    const auto other = OlderLadderRows::rowsOfLadder(olderLadder(20, 20, 9), "E00005", 10, 10, 5, shown).rows;
    EXPECT_EQ(other[0].buyRiseOrFall, -1);
    const auto more = OlderLadderRows::rowsOfLadder(olderLadder(20, 20, 9), "E00700", 10, 10, 10, shown).rows;
    // The shown rows end at index 4, so row 4 still sees 10 become 20, while row 5 has nothing to
    // compare with.
    EXPECT_EQ(more[4].buyRiseOrFall, 1);
    EXPECT_EQ(more[5].buyRiseOrFall, -1);
    BuyOrSellBean entry;
    // An index of -1 matches no shown row and must leave the mark at -1, not read before the first
    // element.
    OlderLadderRows::caculateRiseFall(entry, -1, shown);
    EXPECT_EQ(entry.sellRiseOrFall, -1);
}

TEST(OlderLadderRowsTest, BrokerCountsLineUpAndLevelsStepRound) {
    struct Case {
        int32_t count;
        bool bid;
        std::optional<std::string> text;
    };
    // One and two digits are padded to four characters, except that a single digit on the ask side
    // gets one space more. From 100 up there is no padding, and a negative count gives no text at
    // all.
    const Case cases[] = {{7, true, "(   7)"},     {7, false, "(    7)"},   {0, true, "(   0)"},
                          {42, true, "(  42)"},    {42, false, "(  42)"},   {100, true, "(100)"},
                          {5000, false, "(5000)"}, {-1, true, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(OlderLadderRows::brokerCountText(c.count, c.bid), c.text) << c.count;
    }
    EXPECT_EQ(OlderLadderRows::nextLevels(1), 5);
    EXPECT_EQ(OlderLadderRows::nextLevels(5), 10);
    EXPECT_EQ(OlderLadderRows::nextLevels(10), 1);
    // The cycle is 1, 5, 10 and back to 1; 0 is outside it and stays 0.
    EXPECT_EQ(OlderLadderRows::nextLevels(0), 0);
}

}  // namespace
}  // namespace kq::test
