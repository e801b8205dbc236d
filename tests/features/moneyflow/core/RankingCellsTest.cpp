#include "features/moneyflow/core/IndustryMFRanking.h"
#include "features/moneyflow/core/RankingFieldText.h"
#include "features/moneyflow/core/RankingPages.h"
#include "features/moneyflow/core/StockMFRanking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Outcome = RankingPages<int>::Outcome;

TEST(RankingPagesTest, TakesOnlyPagesOfTheCurrentOrderStartingWhereRowsEnd) {
    RankingPages<int> pages(30, 3);
    ASSERT_EQ(pages.nextStart(), 0);
    // The same page again while it is on its way is not asked for.
    EXPECT_EQ(pages.nextStart(), std::nullopt);
    const uint64_t first = pages.generation();
    EXPECT_EQ(pages.accept(first, 0, {1, 2, 3, 4, 5}), Outcome::Appended);
    // A page brings at most the page size.
    EXPECT_EQ(pages.rows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pages.startIndex(), 3);
    // The first page once more (an end-of-list check that raced the chain) repeats nothing.
    EXPECT_EQ(pages.accept(first, 0, {1, 2, 3}), Outcome::Dropped);
    pages.clean();
    ASSERT_EQ(pages.nextStart(), 0);
    // A page of the order before the reset, for the start the new order waits for.
    EXPECT_EQ(pages.accept(first, 0, {9, 9, 9}), Outcome::Dropped);
    EXPECT_TRUE(pages.rows().empty());
    pages.failed(pages.generation(), 0);
    ASSERT_EQ(pages.nextStart(), 0);
    EXPECT_EQ(pages.accept(pages.generation(), 0, {}), Outcome::Ended);
    EXPECT_TRUE(pages.hadINDown());
    EXPECT_EQ(pages.nextStart(), std::nullopt);
    EXPECT_EQ(pages.numberOfCell(), 30);
    pages.setNumberOfCell(40);
    EXPECT_EQ(pages.numberOfCell(), 40);
}

TEST(RankingFieldTextTest, LeadingNumbersDecideTheColour) {
    const struct {
        const char* text;
        double number;
    } cases[] = {{"-512.3万", -512.3}, {"2.10", 2.10}, {"0.00", 0}, {"", 0},    {"--", 0},
                 {"abc", 0},           {"+3亿", 3},    {".5", 0.5}, {"inf", 0}, {"1e400", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(rankingLeadingNumber(c.text), c.number) << c.text;
    const std::string huge(400, '9');
    EXPECT_EQ(rankingLeadingNumber(huge), 0);
}

TEST(RankingCellsTest, StockCellsShowTheServersTextsColouredBySign) {
    StockMFList row;
    row.Code = "E00700";
    row.Name = "腾讯";
    row.MainNetinflow = "-512.3万";
    row.Day5Chgper = "2.10";
    row.Turnover = "3.2亿";
    row.NetInFlow = "0.00";
    bool inWatchlist = true;
    const StockMFRanking::InWatchlist watchlist = [&](const std::string&) { return inWatchlist; };
    const struct {
        const char* identifier;
        const char* text;
        std::string_view colour;
    } cases[] = {
        {"column1", "8", kMoneyFlowFlat},           {"column2", "00700.HK", kMoneyFlowInWatchlist},
        {"column3", "腾讯", kMoneyFlowInWatchlist}, {"column4", "0.00", kMoneyFlowFlat},
        {"column5", "3.2亿", kMoneyFlowFlat},       {"column7", "-512.3万", kMoneyFlowFall},
        {"column12", "2.10%", kMoneyFlowRise},      {"column6", "--", kMoneyFlowFlat},
        {"column13", "--", kMoneyFlowFlat},
    };
    for (const auto& c : cases) {
        const MoneyFlowCell cell = StockMFRanking::cellOf(row, 7, c.identifier, watchlist);
        EXPECT_EQ(cell.text, c.text) << c.identifier;
        EXPECT_EQ(cell.colour, c.colour) << c.identifier;
    }
    for (const char* code : {"", "N", "F", "EQ"}) {
        row.Code = code;
        EXPECT_EQ(StockMFRanking::cellOf(row, 0, "column2", watchlist).text, "--") << code;
    }
    row.Code = "N";
    EXPECT_EQ(StockMFRanking::cellOf(row, 0, "column2", watchlist).colour, kMoneyFlowInWatchlist);
    row.Code = "NAAPL";
    EXPECT_EQ(StockMFRanking::cellOf(row, 0, "column2", watchlist).text, "AAPL");
    row.Code = "E00700";
    inWatchlist = false;
    EXPECT_EQ(StockMFRanking::cellOf(row, 0, "column2", watchlist).colour, kMoneyFlowNotInWatchlist);
    EXPECT_EQ(StockMFRanking::cellOf(row, 0, "column2", nullptr).colour, kMoneyFlowNotInWatchlist);

    IndustryMFListModel industry;
    industry.Netinflow = "-3.21亿";
    industry.Chgper = "0.00";
    industry.NetinflowRate = "12.5";
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column3").colour, kMoneyFlowFall);
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column4").text, "0.00%");
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column4").colour, kMoneyFlowFlat);
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column5").text, "12.5%");
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column5").colour, kMoneyFlowRise);
    EXPECT_EQ(IndustryMFRanking::cellOf(industry, 0, "column2").text, "--");

    // Columns: the sort ids and the unsortable ones.
    const auto& columns = StockMFRanking::columns();
    ASSERT_EQ(columns.size(), 13u);
    EXPECT_FALSE(columns[0].sortId || columns[1].sortId || columns[2].sortId);
    EXPECT_EQ(findMoneyFlowColumn(columns, "column5")->sortId, 8);
    EXPECT_EQ(findMoneyFlowColumn(columns, "column13")->sortId, 176);
    EXPECT_EQ(findMoneyFlowColumn(columns, "column3")->widthEnglish, 120);
    EXPECT_EQ(findMoneyFlowColumn(columns, "column7")->widthOther, 80);
    EXPECT_FALSE(findMoneyFlowColumn(IndustryMFRanking::columns(), "column2")->sortId);
    EXPECT_EQ(findMoneyFlowColumn(IndustryMFRanking::columns(), "column6")->sortId, 207);
}

}  // namespace
}  // namespace kq
