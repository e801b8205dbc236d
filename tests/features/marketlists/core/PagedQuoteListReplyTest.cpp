/*
 * Checks which page replies a list accepts and what an accepted one does to rows, price marks,
 * redraws, selection and channels. The two test classes bring a Hong Kong and a Taiwan list to a
 * first request, build reply heads from the request in force and deliver quotes through the
 * fixture's service. A head therefore has to be built after the request it answers. The service
 * records pages, channel changes and events, and tests clear those records before a step whose
 * traffic they count. Separate tests cover US and A-share channels and the lookup of rows by code.
 */
#include "ListTestSupport.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test::lists {
namespace {

// The Hong Kong main board, rows 0 to 9 in view after its first page request.
class HongKongListTest : public ::testing::Test {
protected:
    // The window is set before the last request, which therefore asks for the ten rows in view.
    // Clearing the records in between leaves that request as the one recorded page and drops the
    // traffic of appearing.
    void SetUp() override {
        list = fixture.make(MarketListKind::HongKong);
        list->viewWillAppear();
        list->AfterDelayRequest();
        fixture.show(0, 10);
        fixture.service->clearRecords();
        list->requestASnapshotData();
    }

    // The echoed head of the request in force.
    Head headOfRequest() const {
        // The pointer is dereferenced unchecked, so the list must have made a request before this
        // is called. A later request changes what a new head echoes, but not a head already built.
        const auto& request = *list->request();
        Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.pageCount = request.pageCount();
        head.byType = static_cast<uint8_t>(request.byType());
        head.groupCode = request.cGroupCode();
        head.securityType = request.cSecurityType();
        return head;
    }

    static std::vector<Quote> quotes(int first, int count, float price = 10) {
        std::vector<Quote> result;
        for (int i = 0; i < count; ++i) {
            Quote quote;
            // Codes count from one and rows from zero, so quotes(1, 3) yields E00002, E00003 and
            // E00004 for rows 1 to 3.
            quote.code = codesOf("E", 1, first + i + 1)[0];
            quote.prvClose = price;
            quote.nominal = price;
            quote.high = price;
            quote.low = price;
            result.push_back(quote);
        }
        return result;
    }

    // The fatal assertion needs a function returning void, and it leaves just this helper: the
    // calling test runs on after a reply that could not be built.
    void deliver(const Head& head, const std::vector<Quote>& rows) {
        auto reply = pageReply(head, rows);
        ASSERT_TRUE(reply);
        fixture.service->deliver(reply);
    }

    // Declared before the list so that it is destroyed after it: members go in reverse order, and
    // the list's pointer is released while the fixture still exists.
    ListFixture fixture;
    std::shared_ptr<PagedQuoteList> list;
};

TEST_F(HongKongListTest, ReplyMatchingTheRequestFillsItsRowsAndOpensTheirChannels) {
    deliver(headOfRequest(), quotes(0, 10));
    EXPECT_EQ(list->rows()[0]->itemCode(), "E00001");
    EXPECT_EQ(list->rows()[9]->itemCode(), "E00010");
    ASSERT_FALSE(fixture.view.redrawn.empty());
    // The range is first row and number of rows, so {0, 10} covers rows 0 to 9.
    EXPECT_EQ(fixture.view.redrawn.back(), (PagedListView::RowRange{0, 10}));
    EXPECT_EQ(fixture.service->opened(), codesOf("E", 10));
    for (const auto& channel : fixture.service->channels) {
        EXPECT_EQ(channel.channelType, 8);
    }
    // The first reply after appearing selects the first row.
    ASSERT_EQ(fixture.view.selections.size(), 1u);
    EXPECT_EQ(fixture.view.selections[0], (PagedListView::RowRange{0, 0}));
}

// The change is a plain function pointer, so the lambdas in the table must capture nothing.
struct DropCase {
    std::string what;
    void (*change)(Head&);
};

TEST_F(HongKongListTest, StaleOtherBoardAndOtherListRepliesAreDropped) {
    const std::vector<DropCase> cases = {
        {"older first row", [](Head& h) { h.pageFirst = 20; }},
        {"other direction", [](Head& h) { h.ascending = true; }},
        {"other sort", [](Head& h) { h.sortID = 6; }},
        {"another list's market", [](Head& h) { h.groupCode = 'N'; }},
        {"another board's type", [](Head& h) { h.securityType = 'C'; }},
        {"by block", [](Head& h) {
             h.byType = 2;
             h.className = "indices";
             h.groupName = "HSI";
         }},
    };
    // Each round starts from a head that would be accepted and spoils it in one respect. A dropped
    // reply leaves the rows as empty placeholders, so all the cases can share one list.
    for (const auto& c : cases) {
        Head head = headOfRequest();
        c.change(head);
        deliver(head, quotes(0, 10));
        EXPECT_TRUE(list->rows()[0]->itemCode().empty()) << c.what;
    }
    // Fewer rows than asked: another request's head.
    deliver(headOfRequest(), quotes(0, 9));
    // Nine quotes answer a request for ten rows. This list drops such a short page, whereas the
    // Taiwan list takes one.
    EXPECT_TRUE(list->rows()[0]->itemCode().empty());
    EXPECT_TRUE(fixture.service->channels.empty());
}

TEST_F(HongKongListTest, ReplyForABoardNoLongerChosenIsDropped) {
    // The head is kept from before the change of board. It still matches the request in force, so
    // a comparison with that request alone would let the reply in; the empty rows show that the
    // chosen board counts too.
    const Head oldHead = headOfRequest();
    // A board without members sends nothing, so the old request stays in force.
    list->GetMarkSockInfor(std::nullopt, std::string("其它"), std::string(), std::string());
    deliver(oldHead, quotes(0, 10));
    EXPECT_TRUE(list->rows().empty());
    EXPECT_TRUE(fixture.service->channels.empty());
}

TEST_F(HongKongListTest, RepeatOfTheSamePageIsTakenAndMarksPriceMoves) {
    deliver(headOfRequest(), quotes(0, 10, 10));
    auto moved = quotes(0, 10, 10);
    // The first page left a last price of 10 in these rows. 10.5 is therefore a rise and 9.8 a
    // fall, while row 0 repeats its price and gets no mark.
    moved[1].nominal = 10.5f;
    moved[2].nominal = 9.8f;
    fixture.service->openMarkets.insert("EHSI");
    list->onUpdateStockTimer();
    // The head is built after the timer call, so it fits whichever request is in force by then.
    deliver(headOfRequest(), moved);
    EXPECT_EQ(list->rows()[0]->rise(), 0);
    EXPECT_EQ(list->rows()[1]->rise(), 1);
    EXPECT_EQ(list->rows()[2]->rise(), -1);
    EXPECT_FLOAT_EQ(list->rows()[1]->nominal(), 10.5f);
}

TEST_F(HongKongListTest, PlaceholderGetsNoMarkOnItsFirstPage) {
    deliver(headOfRequest(), quotes(0, 10, 12));
    // Going from an empty placeholder to a price of 12 is not a price move, so no row may be
    // marked as risen.
    for (const auto& row : list->rows()) {
        EXPECT_EQ(row->rise(), 0);
    }
}

TEST_F(HongKongListTest, NoRedrawWhileScrollingOrPastTheEnd) {
    list->scrollViewWillStartLiveScroll();
    deliver(headOfRequest(), quotes(0, 10));
    EXPECT_EQ(list->rows()[3]->itemCode(), "E00004");  // the records take the page all the same
    EXPECT_TRUE(fixture.view.redrawn.empty());
    list->scrollViewDidEndLiveScroll();

    // A page that runs past the rows: merged as far as they reach, redrawn not at all.
    fixture.view.redrawn.clear();
    // Two records from row 2999 on would need rows 2999 and 3000.
    list->LoadViewBlockStock({std::make_shared<SnapShotInternet>(), std::make_shared<SnapShotInternet>()}, 2999);
    EXPECT_TRUE(fixture.view.redrawn.empty());
}

TEST_F(HongKongListTest, ChannelsFollowTheRowsInViewByDifference) {
    fixture.show(0, 3);
    list->requestASnapshotData();
    deliver(headOfRequest(), quotes(0, 3));
    EXPECT_EQ(fixture.service->opened(), (std::vector<std::string>{"E00001", "E00002", "E00003"}));

    fixture.service->clearRecords();
    fixture.show(1, 3);
    list->requestASnapshotData();
    deliver(headOfRequest(), quotes(1, 3));
    // The page request comes first because channels move when its reply arrives. The view went
    // from rows 0 to 2 to rows 1 to 3, so E00001 is closed and E00004 opened, while the two codes
    // in both windows cause no traffic.
    EXPECT_EQ(fixture.service->events,
              (std::vector<std::string>{"page", "close E00001", "open E00004"}));
    EXPECT_EQ(list->subscribeItemCodes(), (std::vector<std::string>{"E00002", "E00003", "E00004"}));

    // The same rows again: no channel request.
    fixture.service->clearRecords();
    list->requestASnapshotData();
    deliver(headOfRequest(), quotes(1, 3));
    EXPECT_TRUE(fixture.service->channels.empty());
}

TEST_F(HongKongListTest, ChannelCountsStayRightThroughHidingADropAndReLogin) {
    deliver(headOfRequest(), quotes(0, 10));
    EXPECT_EQ(fixture.service->openNow().size(), 10u);

    // Hiding closes every channel in set order before the list stops listening.
    fixture.service->clearRecords();
    list->viewWillDisappear();
    // Ten closes and the unsubscribe make eleven events.
    ASSERT_EQ(fixture.service->events.size(), 11u);
    EXPECT_EQ(fixture.service->events.front(), "close E00001");
    EXPECT_EQ(fixture.service->events.back(), "unsubscribe");
    EXPECT_TRUE(fixture.service->openNow().empty());
    EXPECT_TRUE(fixture.service->subscribers.empty());

    // Shown again: the next reply opens the rows in view anew.
    list->viewWillAppear();
    list->requestASnapshotData();
    deliver(headOfRequest(), quotes(0, 10));
    EXPECT_EQ(fixture.service->openNow().size(), 10u);

    // The link drops and comes back: the service keeps the channels and opens them again itself, so the
    // list keeps them, and the reply to the page it asks for again changes none of them.
    fixture.service->clearRecords();
    list->serverDidReLogin();
    // The re-login asks for the page on its own; the test makes no request here.
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    deliver(headOfRequest(), quotes(0, 10));
    EXPECT_TRUE(fixture.service->channels.empty());
    EXPECT_EQ(list->subscribeItemCodes().size(), 10u);

    // Hidden before or after that reply, it closes every one of them.
    list->viewWillDisappear();
    // The records were last cleared before the re-login and no channel request followed it, so
    // these ten entries are the closes from hiding.
    EXPECT_EQ(fixture.service->channels.size(), 10u);
    EXPECT_TRUE(fixture.service->openNow().empty());
}

TEST(PagedQuoteListChannelTest, HidingClosesChannelsWhenUSRightsLapsedBriefly) {
    ListFixture fixture;
    auto us = fixture.make(MarketListKind::US);
    us->viewWillAppear();
    us->AfterDelayRequest();
    fixture.show(0, 3);
    us->requestASnapshotData();
    Head head;
    // The request went out for market N and three rows, and the head has to agree. The remaining
    // fields keep their defaults, and the quotes need just their codes, since this test looks at
    // channels alone.
    head.groupCode = 'N';
    head.pageCount = 3;
    std::vector<Quote> rows(3);
    rows[0].code = "NAAPL";
    rows[1].code = "NMSFT";
    rows[2].code = "NBABA";
    fixture.service->deliver(pageReply(head, rows));
    ASSERT_EQ(fixture.service->openNow().size(), 3u);

    // A package load clears the US rights before it sets them again.
    fixture.user.setUSBMP(true);
    us->viewWillDisappear();
    // Closing must not depend on the rights held at that moment. A close held back here would
    // leave three channels open for a list that is no longer shown.
    EXPECT_TRUE(fixture.service->openNow().empty());
    EXPECT_TRUE(us->subscribeItemCodes().empty());
}

TEST(PagedQuoteListChannelTest, OverseasAShareListOpensNothing) {
    ListFixture fixture;
    fixture.user.setOverSea(true);
    auto a = fixture.make(MarketListKind::AShare);
    a->viewWillAppear();
    a->AfterDelayRequest();
    // No page is requested, yet the list has 120 rows: they are there without any reply from the
    // service.
    EXPECT_TRUE(fixture.service->pages.empty());
    ASSERT_EQ(a->rows().size(), 120u);
    EXPECT_EQ(a->rows()[0]->itemCode(), "A00001");
    fixture.show(0, 10);
    // With ten rows in view there are codes to open, so the empty channel record comes from the
    // overseas setting and not from an empty window.
    a->updateChannel();
    a->viewWillDisappear();
    EXPECT_TRUE(fixture.service->channels.empty());
}

TEST(PagedQuoteListLookupTest, FirstRowOfACodeWins) {
    ListFixture fixture;
    auto us = fixture.make(MarketListKind::US);
    // NAAPL stands at rows 0 and 2. The lookup has to give 0, and an index that let later rows
    // overwrite earlier ones would give 2.
    us->GetMarkSockInfor(std::vector<std::string>{"NAAPL", "NMSFT", "NAAPL"}, std::string("x"),
                         std::string("usgroup"), "tech");
    EXPECT_EQ(us->indexOfStockCode("NAAPL"), 0);
    EXPECT_EQ(us->indexOfStockCode("NMSFT"), 1);
    EXPECT_EQ(us->indexOfStockCode("NNONE"), PagedListView::kNotFound);
    EXPECT_EQ(us->indexOfStockCode(""), PagedListView::kNotFound);
    // This compares pointers: the lookup hands back the listed row object itself, not an equal
    // copy.
    EXPECT_EQ(us->getPortfolioBeanWithStockCode("NAAPL"), us->rows()[0]);
    us->clean();
    EXPECT_EQ(us->indexOfStockCode("NAAPL"), PagedListView::kNotFound);
    EXPECT_TRUE(us->isSelectFirst());
}

// --- Taiwan: pages append

class TaiwanListTest : public ::testing::Test {
protected:
    // No window is set and no record is cleared here, so the tests start with the first request,
    // for 25 rows, already recorded and unanswered.
    void SetUp() override {
        list = fixture.make(MarketListKind::Taiwan);
        list->viewWillAppear();
        list->AfterDelayRequest();
    }

    Head headOfRequest() const {
        const auto& request = *list->request();
        Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.pageCount = request.pageCount();
        head.byType = 1;
        head.groupCode = 'W';
        // Taken from the request because the menu entries change it; the market and class of this
        // list are fixed above and below.
        head.securityType = request.cSecurityType();
        head.className = "WA";
        return head;
    }

    static std::vector<Quote> taiwanQuotes(int first, int count) {
        std::vector<Quote> result;
        for (int i = 0; i < count; ++i) {
            Quote quote;
            // Codes run on from W2330, so the first 25 quotes end at W2354, and an overlap between
            // pages can be read from the first argument.
            quote.code = "W" + std::to_string(2330 + first + i);
            quote.prvClose = 100;
            quote.nominal = 101;
            result.push_back(quote);
        }
        return result;
    }

    void deliver(const Head& head, const std::vector<Quote>& rows) {
        auto reply = pageReply(head, rows);
        ASSERT_TRUE(reply);
        fixture.service->deliver(reply);
    }

    ListFixture fixture;
    std::shared_ptr<PagedQuoteList> list;
};

TEST_F(TaiwanListTest, PagesAppendWithoutRepeats) {
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    EXPECT_EQ(list->request()->pageCount(), 25);
    deliver(headOfRequest(), taiwanQuotes(0, 25));
    ASSERT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(list->rows()[0]->stockName(), "tw W2330");

    // Every request asks for the rows after the listed ones; an overlapping page adds only new codes.
    fixture.show(20, 5);
    list->requestASnapshotData();
    EXPECT_EQ(list->request()->pageFirst(), 25);
    EXPECT_EQ(list->request()->pageCount(), 5);
    // These five quotes are W2353 to W2357. The first two are already listed, so three are added
    // and 25 rows become 28.
    deliver(headOfRequest(), taiwanQuotes(23, 5));
    ASSERT_EQ(list->rows().size(), 28u);
    EXPECT_EQ(list->rows()[27]->itemCode(), "W2357");
}

TEST_F(TaiwanListTest, ShortFinalPageIsTaken) {
    deliver(headOfRequest(), taiwanQuotes(0, 25));
    fixture.show(20, 5);
    list->requestASnapshotData();
    // The server has two more securities: its head counts the two rows it sends.
    deliver(headOfRequest(), taiwanQuotes(25, 2));
    // The request asked for five rows from row 25. Two arrive and are appended, giving 27.
    EXPECT_EQ(list->rows().size(), 27u);
    // A short page whose head differs otherwise is still another request's.
    Head other = headOfRequest();
    // No new request was made, so the one in force still starts at row 25 and a head starting at
    // 40 does not fit. The quotes carry codes not yet listed, so taking them would show as 29
    // rows.
    other.pageFirst = 40;
    deliver(other, taiwanQuotes(27, 2));
    EXPECT_EQ(list->rows().size(), 27u);
}

TEST_F(TaiwanListTest, EntryAndSortChangesStartAgainFromTheFirstPage) {
    deliver(headOfRequest(), taiwanQuotes(0, 25));
    fixture.service->clearRecords();
    list->menuView().sendActionWithTag(3001);
    // The rows go as soon as the entry changes, before any reply. Since pages append, rows left
    // from the old entry would otherwise mix with the new ones.
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->cSecurityType(), 'I');
    ASSERT_EQ(fixture.service->pages.size(), 1u);
    EXPECT_EQ(fixture.service->pages[0]->pageFirst(), 0);
    // These codes were all listed before the change. They count as ten new rows because the check
    // for repeats starts afresh with the emptied list.
    deliver(headOfRequest(), taiwanQuotes(0, 10));
    EXPECT_EQ(list->rows().size(), 10u);
    list->tableViewDidClickTableColumn("nowprice", 6);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->request()->sortID(), 6);
    // Ten rows were listed, so merely asking for the next page would start at 10. A new sort order
    // has to begin again at row 0.
    EXPECT_EQ(list->request()->pageFirst(), 0);
}

}  // namespace
}  // namespace kq::test::lists
