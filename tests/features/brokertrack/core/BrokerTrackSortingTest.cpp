/*
 * Checks how the broker tables order names, figures, dates and codes, with the column identifier
 * choosing what is compared. Comparators answer -1, 0 or 1, and those given a direction swap the
 * sign when it is descending. They are mostly called directly, while sortHoldings and sortRanking
 * reorder a list of shared rows in place.
 */
#include "features/brokertrack/core/BrokerTrackSorting.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

std::vector<std::string> sortedNames(std::vector<std::string> names, bool asc) {
    std::vector<BrokerTrackSorting::Holder> rows;
    for (const auto& name : names) {
        auto row = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
        row->setNameOF(name);
        rows.push_back(row);
    }
    // Sorts the rows by name in place, so reading them back in sequence gives the sorted names.
    BrokerTrackSorting::sortHoldings(rows, "column2", asc);
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row->nameOF());
    return out;
}

TEST(BrokerTrackSortingTest, LatinNamesAndDashesComeBeforeChineseAscending) {
    // Case is ignored: by character value the B of Beta (66) would come before the a of alpha
    // (97).
    EXPECT_EQ(sortedNames({"中海", "Beta", "--", "alpha"}, true),
              (std::vector<std::string>{"--", "alpha", "Beta", "中海"}));
    EXPECT_EQ(sortedNames({"Beta", "中海", "alpha"}, false),
              (std::vector<std::string>{"中海", "Beta", "alpha"}));
    EXPECT_EQ(BrokerTrackSorting::compareNames("", "中海", true), 0) << "an empty name ties";
    // Compared character by character, 1 would come before 9 and put Seat 10 first; read as
    // numbers, 9 is below 10, hence -1.
    EXPECT_EQ(BrokerTrackSorting::compareNames("Seat 9", "Seat 10", true), -1) << "digit runs by value";
    EXPECT_EQ(BrokerTrackSorting::compareNames("Seat 9", "Seat 10", false), 1);
    EXPECT_EQ(BrokerTrackSorting::fileNameOrder("abc", "ABC"), 0);
    EXPECT_EQ(BrokerTrackSorting::fileNameOrder("ab", "abc"), -1);
    // Leading zeros carry no weight, as 007 and 7 are both 7.
    EXPECT_EQ(BrokerTrackSorting::fileNameOrder("x007", "x7"), 0);
}

TEST(BrokerTrackSortingTest, FiguresDatesAndCodesCompareByValue) {
    EXPECT_EQ(BrokerTrackSorting::returnResult(2, 1, true), 1);
    EXPECT_EQ(BrokerTrackSorting::returnResult(2, 1, false), -1);
    EXPECT_EQ(BrokerTrackSorting::returnResult(1, 1, true), 0);
    // NaN is neither greater nor less than 1, so the answer falls through to a tie.
    EXPECT_EQ(BrokerTrackSorting::returnResult(std::nanf(""), 1, true), 0);

    auto holder = [](const std::string& code, int32_t date, float dayPer) {
        BrokerHolderRecord record;
        // The code must fit the ItemCode array, as copy_n checks no bounds, and no terminator is
        // copied.
        std::copy_n(code.begin(), code.size(), record.ItemCode.begin());
        record.dwPublishDate = date;
        record.dayPer = dayPer;
        auto row = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
        row->setHolder(record);
        return row;
    };
    const auto tencent = holder("E00700", 20261218, -1);
    const auto hsbc = holder("E00005", 20261217, 3);
    EXPECT_EQ(BrokerTrackSorting::compareHoldingChanges("column3", *tencent, *hsbc, true), 1)
        << "700 after 5";
    EXPECT_EQ(BrokerTrackSorting::compareHoldingChanges("column2", *tencent, *hsbc, true), 1);
    // The day figure is column8 in the changes but column7 in the holdings. Here -1 against 3
    // gives -1 ascending; the column7 check below is descending, so the same pair gives 1.
    EXPECT_EQ(BrokerTrackSorting::compareHoldingChanges("column8", *tencent, *hsbc, true), -1);
    EXPECT_EQ(BrokerTrackSorting::compareHoldingChanges("column1", *tencent, *hsbc, true), 0);
    EXPECT_EQ(BrokerTrackSorting::compareHoldings("column7", *tencent, *hsbc, false), 1);
    EXPECT_EQ(BrokerTrackSorting::compareHoldings("column12", *tencent, *hsbc, true), 1);
    // An unknown column compares as a tie instead of failing.
    EXPECT_EQ(BrokerTrackSorting::compareHoldings("column99", *tencent, *hsbc, true), 0);
}

TEST(BrokerTrackSortingTest, TheRankingSortsByItsAmountsAndKeepsTiesInOrder) {
    auto item = [](float buy, float sell) {
        tagBROKERSTRADESTATITEM record;
        record.fBuy = buy;
        record.fSell = sell;
        return RDSSD_QueryBrokerAllItems_Item::objectWithItem(record);
    };
    std::vector<BrokerTrackSorting::RankingItem> rows = {item(10, 30), item(50, 0), item(20, 20),
                                                         item(50, 10)};
    // Descending by amount bought gives 50, 50, 20, 10. The two rows of 50 are told apart by their
    // sales, 0 and 10, the order they were listed in.
    BrokerTrackSorting::sortRanking(rows, "column3", false);
    EXPECT_EQ(rows[0]->fAllSell(), 0) << "ties keep their order";
    EXPECT_EQ(rows[1]->fAllSell(), 10);
    EXPECT_EQ(rows[3]->fAllBuy(), 10);
    BrokerTrackSorting::sortRanking(rows, "column9", false);
    // A net sale of 30 - 10 = 20 out of 40 traded is 0.5, the highest share of the four rows.
    EXPECT_FLOAT_EQ(rows[0]->fNetSellPer(), 0.5f) << "the seller of 30 against 10";
    // Were this column sorted at all, the ascending direction could move the 0.5 row; it must stay
    // where the column9 sort put it.
    BrokerTrackSorting::sortRanking(rows, "column1", true);
    EXPECT_FLOAT_EQ(rows[0]->fNetSellPer(), 0.5f) << "the sequence column never sorts";
}

}  // namespace
}  // namespace kq
