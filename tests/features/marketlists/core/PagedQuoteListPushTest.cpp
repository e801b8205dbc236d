/*
 * Delivers single-field, last-price and volume pushes to a list that already holds a page, and
 * checks what becomes of the row, its price mark and the redraws. The tests start from liveList,
 * whose page reply fills the rows and subscribes their codes. A push then goes in through the
 * fixture's service, and the row is read back from the list. The view's redraw record also covers
 * the set-up, so a test that counts redraws clears it first.
 */
#include "ListTestSupport.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kq::test::lists {
namespace {

// The US and Hong Kong lists, a board of three codes in view, subscribed through a page reply.
std::shared_ptr<PagedQuoteList> liveList(ListFixture& fixture, MarketListKind kind,
                                         const std::vector<std::string>& codes) {
    auto list = fixture.make(kind);
    list->viewWillAppear();
    list->GetMarkSockInfor(codes, std::string("block"), std::string("class"), "group");
    fixture.show(0, static_cast<int64_t>(codes.size()));
    list->requestASnapshotData();
    // Read after the request is made, because a reply has to match the request in force. Sort,
    // direction and first row are echoed from it, while the class and group names repeat those
    // given to GetMarkSockInfor above.
    const auto& request = *list->request();
    Head head;
    head.sortID = request.sortID();
    head.ascending = request.isASC();
    head.pageFirst = request.pageFirst();
    head.byType = 2;
    head.className = "class";
    head.groupName = "group";
    std::vector<Quote> quotes;
    for (const auto& code : codes) {
        Quote quote;
        quote.code = code;
        // Previous close and last price are equal, so the row starts without a mark. The high of
        // 10.5 and the low of 9.5 leave room around 10, so a push at an unchanged price moves
        // neither.
        quote.prvClose = 10;
        quote.nominal = 10;
        quote.high = 10.5f;
        quote.low = 9.5f;
        quote.share = 1000;
        quote.turnover = 10000;
        quotes.push_back(quote);
    }
    fixture.service->deliver(pageReply(head, quotes));
    return list;
}

std::shared_ptr<ItemReport> reportWithPrevClose(float prevClose) {
    auto report = std::make_shared<ItemReport>();
    report->setPrevclose(prevClose);
    return report;
}

float fieldOf(const SnapShotInternet& row, int16_t valType) {
    switch (valType) {
    case 0: return row.prvClose();
    case 1: return row.open();
    case 2: return row.high();
    case 3: return row.low();
    case 4: return row.nominal();
    case 5: return row.share();
    case 6: return row.turnover();
    case 7: return row.buyPrice1();
    case 8: return row.sellPrice1();
    case 9: return static_cast<float>(row.tickCount());
    case 10: return row.liangBi();
    // NaN compares equal to nothing, itself included, so a push kind without a case here fails the
    // comparison instead of passing by chance.
    default: return NAN;
    }
}

// Push kind × list: which field a float push writes, and which lists ignore volume and trade count.
TEST(PagedQuoteListPushTest, FloatPushesWriteTheirFieldPerList) {
    const std::vector<MarketListKind> kinds = {MarketListKind::HongKong, MarketListKind::US,
                                               MarketListKind::AShare};
    for (const MarketListKind kind : kinds) {
        for (int16_t valType = 0; valType <= 10; ++valType) {
            // A new fixture per push kind keeps the 12.75 of an earlier kind out of the row.
            ListFixture fixture;
            const std::string code = kind == MarketListKind::US ? "NAAPL" : kind == MarketListKind::AShare ? "B600000" : "E00700";
            auto list = liveList(fixture, kind, {code});
            ASSERT_EQ(list->subscribeItemCodes().size(), 1u);
            // The cached close of 8 differs from the row's own 10, so the change shows which was
            // used: 12.75 - 8 = 4.75, where the row's close would give 2.75.
            fixture.service->reports[code] = reportWithPrevClose(8);
            fixture.view.redrawn.clear();
            const float before = fieldOf(*list->rows()[0], valType);
            fixture.service->deliver(floatPush(code, valType, 12.75f));
            const bool ignored = kind == MarketListKind::US && (valType == 5 || valType == 9);
            // The trade count holds whole numbers, so 12.75 arrives as 12. On the US list kinds 5
            // and 9 must leave the value read before the push.
            const float want = ignored ? before : valType == 9 ? 12.0f : 12.75f;
            EXPECT_FLOAT_EQ(fieldOf(*list->rows()[0], valType), want)
                << list->profile().className << " valType " << valType;
            // The row is redrawn also when nothing changed.
            EXPECT_EQ(fixture.view.redrawn.size(), 1u);
            if (valType == 4) {
                EXPECT_EQ(list->rows()[0]->rise(), 1);
                EXPECT_FLOAT_EQ(list->rows()[0]->zde(), 4.75f);
                // 4.75 / 8 is 0.59375, so the expected change is 59.375 per cent.
                EXPECT_FLOAT_EQ(list->rows()[0]->zdf(), 100.0f * (4.75f / 8.0f));
            } else {
                // The other kinds leave the mark alone, even kind 0, which replaces the previous
                // close itself.
                EXPECT_EQ(list->rows()[0]->rise(), 0);
            }
        }
    }
}

// Without a cached report the row's own previous close measures the change: never the price itself as the
// change beside 0.00 %.
TEST(PagedQuoteListPushTest, LastPriceWithoutCachedReportCountsFromTheRowsClose) {
    ListFixture fixture;
    auto list = liveList(fixture, MarketListKind::HongKong, {"E00700"});
    const float close = list->rows()[0]->prvClose();
    // The close is a divisor below, so a zero must stop the test here. The set-up gives 10, hence
    // a push of 9 means a change of -1 and -10 per cent.
    ASSERT_NE(close, 0.0f);
    fixture.service->deliver(floatPush("E00700", 4, 9.0f));
    EXPECT_EQ(list->rows()[0]->rise(), -1);
    EXPECT_FLOAT_EQ(list->rows()[0]->zde(), 9.0f - close);
    EXPECT_FLOAT_EQ(list->rows()[0]->zdf(), (9.0f - close) / close * 100.0f);
}

// riseBefore is put on the row by hand. The price is then judged against the last price of 10 from
// the set-up: 11 marks 1, 9 marks -1, and 10 depends on the list.
struct SnapshotCase {
    MarketListKind kind;
    int16_t riseBefore;
    float price;
    int16_t wantRise;
};

TEST(PagedQuoteListPushTest, LastSnapshotMarksAndWidensTheRange) {
    const std::vector<SnapshotCase> cases = {
        {MarketListKind::HongKong, -1, 10.0f, 0},  // unchanged price clears the mark
        {MarketListKind::US, -1, 10.0f, -1},       // the US list keeps it
        {MarketListKind::AShare, 1, 11.0f, 1},
        {MarketListKind::US, 1, 9.0f, -1},
    };
    for (const auto& c : cases) {
        ListFixture fixture;
        const std::string code = c.kind == MarketListKind::US ? "NAAPL" : c.kind == MarketListKind::AShare ? "B600000" : "E00700";
        auto list = liveList(fixture, c.kind, {code});
        list->rows()[0]->setRise(c.riseBefore);
        fixture.service->deliver(lastSnapshotPush(code, c.price, 2000, 30000));
        const auto& row = *list->rows()[0];
        EXPECT_EQ(row.rise(), c.wantRise) << list->profile().className << " " << c.price;
        EXPECT_FLOAT_EQ(row.nominal(), c.price);
        EXPECT_FLOAT_EQ(row.share(), 2000);
        EXPECT_FLOAT_EQ(row.turnover(), 30000);
        // The range can grow but not shrink: 11 gives 11 and 9.5, 9 gives 10.5 and 9, and 10
        // leaves both ends as they were.
        EXPECT_FLOAT_EQ(row.high(), std::max(10.5f, c.price));
        EXPECT_FLOAT_EQ(row.low(), std::min(9.5f, c.price));
    }
}

TEST(PagedQuoteListPushTest, LowOfZeroStaysZero) {
    ListFixture fixture;
    auto list = liveList(fixture, MarketListKind::HongKong, {"E00700"});
    // A zero low does not count as missing. If it did, the price of 3 would take its place.
    list->rows()[0]->setLow(0);
    fixture.service->deliver(lastSnapshotPush("E00700", 3.0f, 1, 1));
    EXPECT_FLOAT_EQ(list->rows()[0]->low(), 0);
}

TEST(PagedQuoteListPushTest, ShareTurnoverLeavesTheMark) {
    ListFixture fixture;
    auto list = liveList(fixture, MarketListKind::AShare, {"B600000"});
    // 2 is none of the marks -1, 0 and 1 that price moves give in these tests, so a mark worked
    // out anew would show.
    list->rows()[0]->setRise(2);
    fixture.service->deliver(shareTurnoverPush("B600000", 5000, 60000));
    EXPECT_EQ(list->rows()[0]->rise(), 2);
    EXPECT_FLOAT_EQ(list->rows()[0]->share(), 5000);
    EXPECT_FLOAT_EQ(list->rows()[0]->turnover(), 60000);
}

TEST(PagedQuoteListPushTest, PushesOfCodesNotSubscribedOrNotListedAreIgnored) {
    ListFixture fixture;
    auto list = liveList(fixture, MarketListKind::HongKong, {"E00700", "E00005"});
    fixture.view.redrawn.clear();
    fixture.service->deliver(floatPush("E00388", 4, 50));  // not in the set
    EXPECT_TRUE(fixture.view.redrawn.empty());
    // While the table scrolls the record changes but nothing is redrawn.
    list->scrollViewWillStartLiveScroll();
    fixture.service->deliver(floatPush("E00700", 4, 50));
    EXPECT_TRUE(fixture.view.redrawn.empty());
    EXPECT_FLOAT_EQ(list->rows()[0]->nominal(), 50);
    list->scrollViewDidEndLiveScroll();
    // E00005 is row 1, and {1, 1} means one row starting there. The single entry also shows that
    // the end of scrolling did not by itself redraw the row changed meanwhile.
    fixture.service->deliver(floatPush("E00005", 2, 51));
    ASSERT_EQ(fixture.view.redrawn.size(), 1u);
    EXPECT_EQ(fixture.view.redrawn[0], (PagedListView::RowRange{1, 1}));
}

}  // namespace
}  // namespace kq::test::lists
