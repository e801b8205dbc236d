#include "ListTestSupport.h"

#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test::lists {
namespace {

std::string zeros(size_t bytes) {
    return std::string(2 * bytes, '0');
}

// The 86-byte head written from its byte table: pkgSize, type 18017, sortID, cSort, pageFirst, pageCount,
// byType, then the 70-byte selection; the trailing int32 0 follows.
std::string headHex(const std::string& sortID, const std::string& count, const std::string& byType,
                    const std::string& selection) {
    return "5a000000" "6146" + sortID + "00" "0000" + count + byType + selection + zeros(70 - selection.size() / 2) +
           "00000000";
}

struct FirstBoardCase {
    MarketListKind kind;
    std::string hex;
};

// Each list's first board, chosen by its first request on an empty table in a main window 725 points high:
// at most (725 - 100) / 25 = 25 rows from row 0, sorted by change per cent descending (Taiwan unsorted).
TEST(PagedQuoteListRequestTest, FirstBoardRequestOfEachListIsByteExact) {
    const std::string hgt = "686774" + zeros(17) + "676774";  // class "hgt", group "ggt"
    const std::string sgt = "68687367" "74" + zeros(15) + "736774";  // class "hhsgt", group "sgt"
    const std::vector<FirstBoardCase> cases = {
        // Hong Kong main board: 3,000 members, by market 'E' and type 'A'.
        {MarketListKind::HongKong, headHex("10000000", "1900", "01", "4541")},
        // All US stocks: 3 members, by market 'N' and type 'A'.
        {MarketListKind::US, headHex("10000000", "0300", "01", "4e41")},
        // Shanghai and Shenzhen A shares: all markets (255), type 'A'.
        {MarketListKind::AShare, headHex("10000000", "1900", "01", "ff41")},
        // The connects' first sector (the sector tree lists "ggt" before "hgt"), by class and group name.
        {MarketListKind::ShanghaiConnect, headHex("10000000", "0200", "02", hgt)},
        {MarketListKind::ShenzhenConnect, headHex("10000000", "0200", "02", sgt)},
        // Taiwan stocks in the Taiwan envelope (length 98, type 120, 1): class "WA" over the group code, then
        // the type 'A'; no sort (-1).
        {MarketListKind::Taiwan, "62000000" "7800" "0100" + headHex("ffffffff", "1900", "01", "5741")},
    };
    for (const auto& testCase : cases) {
        ListFixture fixture;
        auto list = fixture.make(testCase.kind);
        list->viewWillAppear();
        list->AfterDelayRequest();
        ASSERT_EQ(fixture.service->pages.size(), 1u) << list->profile().className;
        EXPECT_EQ(hex(fixture.service->pages[0]->toData()), testCase.hex) << list->profile().className;
        EXPECT_TRUE(fixture.service->senderAlive);
    }
}

struct SizeCase {
    double windowHeight;
    int64_t members;
    int64_t visibleFirst;
    int64_t visibleCount;
    int64_t wantFirst;
    int64_t wantCount;  // 0: no request
};

// Page sizes of a board list (A shares): the rows in view, else the window's estimate capped by the members.
TEST(PagedQuoteListRequestTest, PageSizeFollowsTheViewOrTheWindow) {
    const std::vector<SizeCase> cases = {
        {850, 120, PagedListView::kNotFound, 0, 0, 30},
        {850, 12, PagedListView::kNotFound, 0, 0, 12},
        {725, 120, 40, 20, 40, 20},
        {725, 120, 5, 3, 5, 3},
        {725, 120, 7, 1, 7, 1},
        // Too low for a row, or no window: a page of 30, never the whole board nor a negative count.
        {99, 120, PagedListView::kNotFound, 0, 0, 30},
        {0, 120, PagedListView::kNotFound, 0, 0, 30},
        {110, 40000, PagedListView::kNotFound, 0, 0, 30},
        // Counts travel in 16 bits.
        {725, 40000, 0, 40000, 0, 32767},
        // A board without members asks for nothing.
        {725, 0, PagedListView::kNotFound, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ListFixture fixture;
        fixture.blocks.setBoardList(BlockManager::Board::block_HSA, codesOf("A", static_cast<int>(c.members)));
        fixture.view.windowHeight = c.windowHeight;
        auto list = fixture.make(MarketListKind::AShare);
        list->GetMarkSockInfor(std::nullopt, std::string("沪深A股"), std::string(), std::string());
        fixture.service->clearRecords();
        fixture.view.visible = {c.visibleFirst, c.visibleCount};
        list->requestASnapshotData();
        if (c.wantCount == 0) {
            EXPECT_TRUE(fixture.service->pages.empty()) << c.windowHeight << " " << c.members;
            continue;
        }
        ASSERT_EQ(fixture.service->pages.size(), 1u) << c.windowHeight << " " << c.members;
        EXPECT_EQ(fixture.service->pages[0]->pageFirst(), c.wantFirst);
        EXPECT_EQ(fixture.service->pages[0]->pageCount(), c.wantCount) << c.windowHeight << " " << c.members;
    }
}

TEST(PagedQuoteListRequestTest, HongKongAndUSTakeTheEstimateBelowVisibleMinimum) {
    ListFixture fixture;
    auto hk = fixture.make(MarketListKind::HongKong);
    hk->GetMarkSockInfor(std::nullopt, std::string("主板"), std::string(), std::string());
    fixture.show(0, 1);
    fixture.service->clearRecords();
    hk->requestASnapshotData();
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    // One row in view is below the Hong Kong minimum of 2, but the estimate equals the count in view.
    EXPECT_EQ(fixture.service->pages[0]->pageCount(), 1);
}

TEST(PagedQuoteListRequestTest, NoBoardNoRequest) {
    ListFixture fixture;
    auto list = fixture.make(MarketListKind::HongKong);
    fixture.show(0, 20);
    list->requestASnapshotData();
    list->onUpdateStockTimer();
    EXPECT_TRUE(fixture.service->pages.empty());
}

TEST(PagedQuoteListRequestTest, BlockChoicesSetTheSelection) {
    ListFixture fixture;
    auto hk = fixture.make(MarketListKind::HongKong);
    hk->GetMarkSockInfor(std::nullopt, std::string("恒指成份股"), std::string(), std::string());
    EXPECT_EQ(hk->byType(), 2);
    EXPECT_EQ(hk->className(), "indices");
    EXPECT_EQ(hk->groupName(), "HSI");
    EXPECT_EQ(hk->currBlockStock().size(), 3u);
    EXPECT_EQ(hk->rows().size(), 3u);
    EXPECT_TRUE(hk->rows()[0]->itemCode().empty());  // Hong Kong placeholders wait for their page
    EXPECT_EQ(fixture.view.remindTexts.back(), PagedQuoteList::kRemindDelayed);
    hk->GetMarkSockInfor(std::nullopt, std::string("创业板"), std::string(), std::string());
    EXPECT_EQ(hk->byType(), 1);
    EXPECT_EQ(hk->cMarket(), 'E');
    EXPECT_EQ(hk->cSecurityType(), 'C');
    EXPECT_EQ(fixture.view.remindTexts.back(), PagedQuoteList::kRemindRealTimeBasic);

    auto us = fixture.make(MarketListKind::US);
    us->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
    ASSERT_EQ(us->rows().size(), 3u);
    EXPECT_EQ(us->rows()[0]->itemCode(), "NAAPL");  // US placeholders show their code at once

    auto a = fixture.make(MarketListKind::AShare);
    a->selectMarketBlock("B688");
    EXPECT_EQ(a->cSecurityType(), 'K');
    EXPECT_EQ(a->cMarket(), 'B');
    EXPECT_TRUE(a->menuView().isSelected(3007));
    EXPECT_FALSE(a->menuView().isSelected(3000));
}

struct FixedMenuCase {
    MarketListKind kind;
    std::vector<std::pair<int64_t, std::string>> entries;
};

// The lists whose bar starts from a fixed table: its entries in order, under their titles, the first one
// selected.
TEST(PagedQuoteListRequestTest, FixedTablesGiveTheEntriesWithTheFirstSelected) {
    const std::vector<FixedMenuCase> cases = {
        {MarketListKind::AShare,
         {{3000, "沪深A股"},
          {3001, "上海A股"},
          {3002, "深圳A股"},
          {3003, "中小板"},
          {3004, "创业板"},
          {3005, "基金"},
          {3007, "科创板"}}},
        {MarketListKind::Taiwan, {{3000, "台股"}, {3001, "指数"}, {3002, "窝轮"}, {3003, "其他"}}},
    };
    for (const auto& c : cases) {
        ListFixture fixture;
        auto list = fixture.make(c.kind);
        const auto& items = list->menuView().menuItems();
        ASSERT_GE(items.size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(items[i].tag, c.entries[i].first);
            EXPECT_EQ(items[i].title, c.entries[i].second);
            EXPECT_EQ(items[i].selected, i == 0) << c.entries[i].second;
            EXPECT_FALSE(items[i].bmenu);
        }
    }
}

TEST(PagedQuoteListRequestTest, AShareIndustryPickRequestsByClassAndGroup) {
    ListFixture fixture;
    auto a = fixture.make(MarketListKind::AShare);
    fixture.service->clearRecords();
    a->menuView().sendActionWithTag(3008);  // opens the drop-down only
    EXPECT_TRUE(fixture.service->pages.empty());
    a->menuView().menuClicked("bk1", "银行");
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    const auto& page = *fixture.service->pages[0];
    EXPECT_EQ(page.byType(), 2);
    EXPECT_EQ(page.className(), "chinaIndustries");
    EXPECT_EQ(page.groupName(), "bk1");
    EXPECT_EQ(page.pageCount(), 2);
    EXPECT_EQ(a->menuView().buttonTitle(3008), "银行");
    EXPECT_TRUE(a->menuView().isSelected(3008));
    // A fixed board afterwards goes by market and type again.
    a->menuView().sendActionWithTag(3005);
    EXPECT_EQ(fixture.service->pages.size(), 1u);  // "基金" has no members here: nothing asked
    EXPECT_EQ(a->byType(), 1);
    EXPECT_EQ(a->cSecurityType(), 'J');
}

TEST(PagedQuoteListRequestTest, ConnectEntriesSetTheMarketOfTheBoard) {
    ListFixture fixture;
    auto hgt = fixture.make(MarketListKind::ShanghaiConnect);
    ASSERT_EQ(hgt->menuView().menuItems().size(), 2u);
    hgt->menuView().sendActionWithTag(3001);
    EXPECT_EQ(hgt->selectBlockName(), hgt->menuView().menuItems()[1].title);
    EXPECT_EQ(hgt->cMarket(), 'B');  // "hgt"
    hgt->menuView().sendActionWithTag(3000);
    EXPECT_EQ(hgt->cMarket(), 'E');  // "ggt"
    EXPECT_EQ(hgt->className(), "hgt");
}

struct SortCase {
    std::string column;
    bool wantAscending;
    int32_t wantSortID;
};

TEST(PagedQuoteListRequestTest, HeaderClicksSetSortFieldAndDirection) {
    ListFixture fixture;
    auto list = fixture.make(MarketListKind::AShare);
    list->GetMarkSockInfor(std::nullopt, std::string("上海A股"), std::string(), std::string());
    fixture.show(0, 12);
    // The first click on the starting column sorts ascending, the next descending; a column sorted for the
    // first time sorts descending; one chosen again gets back the direction it was left with.
    const std::vector<SortCase> clicks = {
        {"turnover", true, 16}, {"turnover", false, 16}, {"nowprice", false, 6},
        {"nowprice", true, 6},  {"turnover", false, 16}, {"bs", false, 32},
    };
    for (const auto& click : clicks) {
        fixture.service->clearRecords();
        list->tableViewDidClickTableColumn(click.column, click.wantSortID);
        EXPECT_EQ(list->isASC(), click.wantAscending) << click.column;
        ASSERT_EQ(fixture.service->pages.size(), 1u) << click.column;
        EXPECT_EQ(fixture.service->pages[0]->sortID(), click.wantSortID);
        EXPECT_EQ(fixture.service->pages[0]->isASC(), click.wantAscending);
        EXPECT_EQ(fixture.service->pages[0]->pageFirst(), 0);
        EXPECT_TRUE(list->isSelectFirst());
    }
    fixture.service->clearRecords();
    list->tableViewDidClickTableColumn("id", std::nullopt);
    EXPECT_TRUE(fixture.service->pages.empty());
    EXPECT_EQ(list->columName(), "bs");
}

// A list given no sector tree nor name look-up reads the tables of its port, not the process's.
TEST(PagedQuoteListRequestTest, WithoutLookUpsOfItsOwnAListReadsThePortsTables) {
    ListFixture fixture;
    fixture.user.setUSBMP(true);
    StockBaseInfroManager securities;
    auto apple = std::make_shared<StockBaseInfor>();
    apple->stockCode = "NAAPL";
    apple->stockName = "苹果";
    securities.insertStockBaseInfo(apple);
    fixture.service->useSecurities(securities);
    fixture.service->useBlockTree(fixture.blocks);
    PagedQuoteList::Environment environment;
    environment.user = &fixture.user;
    auto us = PagedQuoteList::create(MarketListKind::US, fixture.service, environment);
    us->setView(&fixture.view);
    us->viewDidLoad();
    us->viewWillAppear();
    us->AfterDelayRequest();
    ASSERT_EQ(us->rows().size(), 3u);
    ASSERT_FALSE(fixture.view.posted.empty());
    EXPECT_EQ(fixture.view.posted.back(), "NAAPL 苹果");
}

TEST(PagedQuoteListRequestTest, USWithoutRightsSendsNoPageButSelectsTheFirstRow) {
    ListFixture fixture;
    fixture.user.setUSBMP(true);
    auto us = fixture.make(MarketListKind::US);
    us->viewWillAppear();
    us->AfterDelayRequest();
    EXPECT_TRUE(fixture.service->pages.empty());
    ASSERT_EQ(us->rows().size(), 3u);
    ASSERT_FALSE(fixture.view.posted.empty());
    EXPECT_EQ(fixture.view.posted.back(), "NAAPL name of NAAPL");
    fixture.show(0, 3);
    us->onUpdateStockTimer();
    us->tableViewDidClickTableColumn("nowprice", 6);
    EXPECT_TRUE(fixture.service->pages.empty());
    EXPECT_EQ(us->sortID(), 16);  // the arrow moves, the field does not
}

struct TimerCase {
    MarketListKind kind;
    std::string openCode;
    bool usRights;
    bool overseas;
    bool wantRequest;
};

// The timer's rule on a manual market clock: the manager says which market trades.
TEST(PagedQuoteListRequestTest, TimerAsksOnlyWhileTheListsMarketTrades) {
    const std::vector<TimerCase> cases = {
        {MarketListKind::HongKong, "EHSI", true, false, true},
        {MarketListKind::HongKong, "", true, false, false},
        {MarketListKind::HongKong, "NAAPL", true, false, false},
        {MarketListKind::US, "NAAPL", true, false, true},
        {MarketListKind::US, "NAAPL", false, false, false},
        {MarketListKind::AShare, "B1A0001", true, false, true},
        {MarketListKind::AShare, "B1A0001", true, true, false},
        {MarketListKind::AShare, "EHSI", true, false, false},
        {MarketListKind::ShanghaiConnect, "EHSI", true, false, true},
        {MarketListKind::ShenzhenConnect, "B1A0001", true, false, false},
        {MarketListKind::Taiwan, "EHSI", true, false, false},
    };
    for (const auto& c : cases) {
        ListFixture fixture;
        fixture.user.setUSBMP(!c.usRights);
        fixture.user.setOverSea(c.overseas);
        auto list = fixture.make(c.kind);
        list->viewWillAppear();
        list->AfterDelayRequest();
        fixture.show(0, 2);
        fixture.service->clearRecords();
        if (!c.openCode.empty()) {
            fixture.service->openMarkets.insert(c.openCode);
        }
        list->onUpdateStockTimer();
        EXPECT_EQ(fixture.service->pages.size(), c.wantRequest ? 1u : 0u)
            << list->profile().className << " open " << c.openCode;
    }
    EXPECT_EQ(PagedListProfile::profile(MarketListKind::HongKong).refreshInterval, 15.0);
    EXPECT_EQ(PagedListProfile::profile(MarketListKind::US).refreshInterval, 10.0);
    EXPECT_EQ(PagedListProfile::profile(MarketListKind::AShare).refreshInterval, 10.0);
}

TEST(PagedQuoteListRequestTest, ScrollSettlesIntoOneRequestForNewRowsOnly) {
    ListFixture fixture;
    auto list = fixture.make(MarketListKind::HongKong);
    list->GetMarkSockInfor(std::nullopt, std::string("主板"), std::string(), std::string());
    fixture.service->clearRecords();
    list->scrollViewWillStartLiveScroll();
    list->scrollViewDidLiveScroll();
    EXPECT_TRUE(fixture.view.scheduledDelays.empty());
    list->scrollViewDidEndLiveScroll();
    ASSERT_EQ(fixture.view.scheduledDelays.size(), 1u);
    EXPECT_EQ(fixture.view.scheduledDelays[0], 0.1);
    fixture.show(40, 20);
    list->p_startRequest();
    list->p_startRequest();  // the same rows again: nothing
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    EXPECT_EQ(fixture.service->pages[0]->pageFirst(), 40);
    EXPECT_EQ(fixture.service->pages[0]->pageCount(), 20);
}

struct FlipCase {
    int64_t rows;
    int64_t visibleFirst;
    int64_t visibleCount;
    int64_t from;
    bool forward;
    int64_t want;
    int64_t wantScroll;  // -1: no scroll and no request
};

TEST(PagedQuoteListRequestTest, GridPagingMovesByFourRows) {
    const std::vector<FlipCase> cases = {
        // A selection among the last four rows in view scrolls a view on (never past the last row) and asks
        // for the rows then in view; one among the first five scrolls it into view.
        {10, 0, 10, 4, true, 8, 9},   {10, 0, 10, 8, true, 9, 9},   {10, 0, 10, 9, true, 9, -1},
        {10, 0, 10, 2, false, 0, 0},  {10, 0, 10, 0, false, 0, -1}, {100, 0, 30, 24, true, 28, 55},
        {100, 0, 30, 12, true, 16, -1}, {30, 0, 30, 27, true, 29, 29},
    };
    for (const auto& c : cases) {
        ListFixture fixture;
        fixture.blocks.setBoardList(BlockManager::Board::block_HSA, codesOf("A", static_cast<int>(c.rows)));
        auto list = fixture.make(MarketListKind::AShare);
        list->GetMarkSockInfor(std::nullopt, std::string("沪深A股"), std::string(), std::string());
        fixture.show(c.visibleFirst, c.visibleCount);
        list->setSelectedIndex(c.from);
        fixture.service->clearRecords();
        fixture.view.scrolledTo.clear();
        fixture.view.gridRefills = 0;
        list->flipPages(c.forward);
        EXPECT_EQ(list->selectedIndex(), c.want) << c.rows << " from " << c.from;
        if (c.want == c.from) {
            EXPECT_EQ(fixture.view.gridRefills, 0);
        }
        if (c.wantScroll < 0) {
            EXPECT_TRUE(fixture.view.scrolledTo.empty()) << c.rows << " from " << c.from;
            EXPECT_TRUE(fixture.service->pages.empty());
        } else {
            ASSERT_EQ(fixture.view.scrolledTo.size(), 1u) << c.rows << " from " << c.from;
            EXPECT_EQ(fixture.view.scrolledTo[0], c.wantScroll);
            EXPECT_EQ(fixture.service->pages.size(), 1u);
        }
    }
}

TEST(PagedQuoteListRequestTest, GridPagingOfAnEmptyListDoesNothing) {
    ListFixture fixture;
    auto list = fixture.make(MarketListKind::Taiwan);
    list->flipPages(true);
    list->flipPages(false);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_TRUE(fixture.view.selections.empty());
    EXPECT_EQ(fixture.view.gridRefills, 0);
}

}  // namespace
}  // namespace kq::test::lists
