#include "features/moneyflow/core/IndustryMFRanking.h"
#include "features/moneyflow/core/StockMFRanking.h"

#include "RankingMarket.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

using nlohmann::json;

class RankingPagingTest : public test::RankingMarketTest {
protected:
    std::vector<std::string> startsSent() const {
        std::vector<std::string> starts;
        for (const auto& body : bodies())
            starts.push_back(body.value("start", ""));
        return starts;
    }
};

TEST_F(RankingPagingTest, IndustriesFillTenToFortyThenStopAndFollowTheFirstRow) {
    m_rankings.setIndustries(manyIndustries(45));
    IndustryMFRanking ranking;
    ranking.setNumberOfCell(40);
    std::vector<std::string> told;
    ranking.setDelegate([&](const std::string& code) { told.push_back(code); });
    ranking.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return ranking.rows().size() == 40; }));
    EXPECT_EQ(startsSent(), (std::vector<std::string>{"0", "10", "20", "30"}));
    EXPECT_EQ(bodies()[0]["count"], "10");
    EXPECT_EQ(bodies()[0]["sortid"], "205");
    EXPECT_FALSE(ranking.pages().hadINDown());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], ranking.rows()[0].Code);

    // A sort click: the first page of the new order selects its first row again and tells the host.
    ranking.tableViewSelectionDidChange(7);
    ranking.sortWithTableColumnIdentifier("column4", false);
    EXPECT_TRUE(ranking.rows().empty());
    ASSERT_TRUE(waitFor([&] { return ranking.rows().size() == 40; }));
    EXPECT_EQ(bodies()[4]["sortid"], "202");
    EXPECT_EQ(ranking.hadSelectRowInTableView(), 0);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], ranking.rows()[0].Code);
    // "名称" has no sort id: a click on it changes nothing.
    ranking.sortWithTableColumnIdentifier("column2", true);
    EXPECT_EQ(ranking.rows().size(), 40u);
    EXPECT_EQ(ranking.sortID(), 202);
}

TEST_F(RankingPagingTest, AWatchlistOfTwentyFiveEndsAtTheEmptyPageAndASortReloads) {
    const auto codes = hongKongStocks(25);
    ASSERT_EQ(codes.size(), 25u);
    StockMFRanking ranking;
    ranking.setSegMentType(StockMFRanking::kSegmentWatchlist);
    ranking.setNumberOfCell(30);
    ranking.setWatchlistCodes([&] { return codes; });
    ranking.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return ranking.pages().hadINDown(); }));
    EXPECT_EQ(ranking.rows().size(), 25u);
    EXPECT_EQ(startsSent(), (std::vector<std::string>{"0", "20", "25"}));
    std::string joined;
    for (const auto& code : codes)
        joined += (joined.empty() ? "" : ",") + code;
    EXPECT_EQ(bodies()[0]["code"], joined);
    // The end holds until the order changes.
    ranking.requestData();
    EXPECT_EQ(bodies().size(), 3u);

    ranking.sortWithTableColumnIdentifier("column5", false);
    EXPECT_TRUE(ranking.rows().empty());
    ASSERT_TRUE(waitFor([&] { return ranking.pages().hadINDown(); }));
    EXPECT_EQ(ranking.rows().size(), 25u);
    EXPECT_EQ(bodies()[3]["sortid"], "8");
    EXPECT_EQ(bodies()[3]["start"], "0");
    // Unsortable columns do nothing.
    for (const char* column : {"column1", "column2", "column3"}) {
        ranking.sortWithTableColumnIdentifier(column, true);
    }
    EXPECT_EQ(ranking.sortID(), 8);
    EXPECT_EQ(ranking.rows().size(), 25u);
}

TEST_F(RankingPagingTest, PagesOfAnEarlierOrderAreDroppedAndNoRowRepeats) {
    // The first page of the default order is slow; the sort click comes while it is on its way.
    m_slowReplies = 1;
    StockMFRanking ranking;
    ranking.setSegMentType(StockMFRanking::kSegmentAll);
    ranking.requestASnapshotData();
    ASSERT_TRUE(waitReceived(1));
    ranking.sortWithTableColumnIdentifier("column13", true);
    // An end-of-list check while the first page of the new order is asked for sends nothing more.
    ranking.requestData();
    ASSERT_TRUE(waitFor([&] { return ranking.rows().size() == 40; }));
    const json expected = m_rankings.stockPage(
        {{"code", "E"}, {"sortid", "176"}, {"asc", "1"}, {"start", "0"}, {"count", "40"}});
    ASSERT_EQ(expected["data"]["list"].size(), 40u);
    std::set<std::string> seen;
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(ranking.rows()[i].Code, expected["data"]["list"][i]["Code"]) << i;
        EXPECT_TRUE(seen.insert(ranking.rows()[i].Code).second) << i;
    }
    EXPECT_EQ(ranking.codeString(), "E");
    EXPECT_EQ(startsSent(), (std::vector<std::string>{"0", "0", "20"}));
}

// A refresh asks again for the rows in view from their first, a page at a time, and puts the answers in their
// places: the rows, the paging and the end stay. A refresh of an earlier order is dropped.
TEST_F(RankingPagingTest, ARefreshTakesTheRowsPlacesAndLeavesThePaging) {
    StockMFRanking ranking;
    ranking.setSegMentType(StockMFRanking::kSegmentAll);
    std::vector<std::pair<int, int>> refreshed;
    ranking.setRowsRefreshed([&](int first, int count) { refreshed.emplace_back(first, count); });
    ranking.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return ranking.rows().size() == 40 && !ranking.pages().isAsking(); }));
    const auto sent = bodies().size();
    // Beyond the rows, or nothing in view: nothing is asked.
    ranking.refreshRows(40, 5);
    ranking.refreshRows(10, 0);
    ranking.refreshRows(-1, 3);
    // Rows 15 to 39 in view; the last page is cut at the rows' end.
    ranking.refreshRows(15, 30);
    ASSERT_TRUE(waitFor([&] { return refreshed.size() == 2; }));
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, int>>{{15, 20}, {35, 5}}));
    ASSERT_EQ(bodies().size(), sent + 2);
    EXPECT_EQ(bodies()[sent]["start"], "15");
    EXPECT_EQ(bodies()[sent + 1]["start"], "35");
    EXPECT_EQ(bodies()[sent]["code"], "E");
    EXPECT_EQ(ranking.rows().size(), 40u);
    EXPECT_EQ(ranking.pages().startIndex(), 40);

    // A sort while a refresh is on its way: the refresh's answer never reaches the new order's rows.
    m_slowReplies = static_cast<int>(bodies().size()) + 1;
    ranking.refreshRows(0, 10);
    ASSERT_TRUE(waitReceived(static_cast<int>(sent) + 3));
    refreshed.clear();
    ranking.sortWithTableColumnIdentifier("column5", false);
    ASSERT_TRUE(waitFor([&] { return ranking.rows().size() == 40 && !ranking.pages().isAsking(); }));
    // A later refresh's answer: the dropped one would have come first.
    ranking.refreshRows(0, 1);
    ASSERT_TRUE(waitFor([&] { return !refreshed.empty(); }));
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, int>>{{0, 1}}));
    const json expected =
        m_rankings.stockPage({{"code", "E"}, {"sortid", "8"}, {"asc", "0"}, {"start", "0"}, {"count", "40"}});
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(ranking.rows()[i].Code, expected["data"]["list"][i]["Code"]) << i;
}

}  // namespace
}  // namespace kq
