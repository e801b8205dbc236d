#include "features/moneyflow/core/IndustryMFRanking.h"
#include "features/moneyflow/core/StockMFRanking.h"

#include "RankingMarket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kq {
namespace {

using nlohmann::json;

class HostileRankingRepliesTest : public test::RankingMarketTest {
protected:
    // `rows` stock rows of `row`, as a page.
    static std::string pageOf(size_t rows, const json& row) {
        json list = json::array();
        for (size_t i = 0; i < rows; ++i)
            list.push_back(row);
        return json{{"result", 1}, {"data", {{"list", list}}}}.dump();
    }
    // A page asked for came back as a failure: nothing in flight, nothing taken, the next check may ask.
    static bool failedOnce(const StockMFRanking& ranking) {
        return !ranking.pages().isAsking() && ranking.rows().empty() && !ranking.pages().hadINDown();
    }
};

TEST_F(HostileRankingRepliesTest, BodiesThatAreNoRankingLeaveTheTableEmpty) {
    const char* const bodies[] = {"not json at all", R"({"result":1,"data":{"list":[{"Code":1e400}]}})",
                                  R"({"result":1,"data":{"list":[NaN]}})", "", "[]"};
    for (const char* body : bodies) {
        m_hostileBody = [body](const std::string&) { return std::string(body); };
        const int before = m_received.load();
        StockMFRanking ranking;
        ranking.setSegMentType(StockMFRanking::kSegmentAll);
        ranking.requestASnapshotData();
        ASSERT_TRUE(waitReceived(before + 1)) << body;
        ASSERT_TRUE(waitFor([&] { return failedOnce(ranking); })) << body;
        EXPECT_TRUE(ranking.rows().empty()) << body;
        EXPECT_FALSE(ranking.pages().hadINDown()) << body;
    }
}

TEST_F(HostileRankingRepliesTest, ShapesThatAreNoRowsEndTheListOrShowDashes) {
    // "data" a list of numbers: no data, the end of the list.
    m_hostileBody = [](const std::string&) { return std::string(R"({"result":1,"data":[1,2,3]})"); };
    StockMFRanking listOfNumbers;
    listOfNumbers.setSegMentType(StockMFRanking::kSegmentAll);
    listOfNumbers.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return listOfNumbers.pages().hadINDown(); }));
    EXPECT_TRUE(listOfNumbers.rows().empty());

    // A hundred pages' worth of rows in one, numbers where texts belong: each page brings its 20, the chain
    // stops at 40. Written once. At 10,000 rows a thread-sanitized build took some 3 s to read each page,
    // and a loaded machine more than the wait.
    const auto floodPage = std::make_shared<const std::string>(
        pageOf(2000, {{"Code", 700}, {"Name", nullptr}, {"NetInFlow", 1.5}, {"Day5Chgper", -2}}));
    m_hostileBody = [floodPage](const std::string&) { return *floodPage; };
    StockMFRanking flood;
    flood.setSegMentType(StockMFRanking::kSegmentAll);
    flood.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return flood.rows().size() == 40; }));
    EXPECT_EQ(flood.pages().startIndex(), 40);
    EXPECT_EQ(flood.cell("column3", 0).text, "--");
    EXPECT_EQ(flood.cell("column4", 0).text, "1.5");
    EXPECT_EQ(flood.cell("column4", 0).colour, kMoneyFlowRise);
    EXPECT_EQ(flood.cell("column12", 39).text, "-2%");
    EXPECT_EQ(flood.cell("column12", 39).colour, kMoneyFlowFall);
    EXPECT_EQ(flood.cell("column13", 0).text, "--");
    EXPECT_EQ(flood.cell("column4", 40).text, "");

    // Industries whose texts are not numbers: shown as sent, coloured as flat.
    m_hostileBody = [](const std::string& request) {
        const bool first = json::parse(request, nullptr, false).value("start", "") == "0";
        return pageOf(first ? 3 : 0,
                      {{"Code", "101"}, {"Netinflow", "abc"}, {"Chgper", "nan"}, {"NetinflowRate", "1e999"}});
    };
    IndustryMFRanking industries;
    industries.requestASnapshotData();
    ASSERT_TRUE(waitFor([&] { return industries.pages().hadINDown(); }));
    ASSERT_EQ(industries.rows().size(), 3u);
    EXPECT_EQ(industries.cell("column3", 0).text, "abc");
    EXPECT_EQ(industries.cell("column3", 0).colour, kMoneyFlowFlat);
    EXPECT_EQ(industries.cell("column4", 0).colour, kMoneyFlowFlat);
    EXPECT_EQ(industries.cell("column2", 0).text, "--");
}

}  // namespace
}  // namespace kq
