/*
 * Drives the watchlist tab's list from outside, through a port that records requests and a table
 * view that records calls. A test sets the watchlist and the visible rows, then picks a filter
 * title; the list builds placeholder rows and sends a page request. The test answers with a frame
 * whose head echoes that request, which fills rows, opens channels for them and lets later pushes
 * change single rows. Visible rows have to be set before the filter is picked, because the page
 * size is taken from them. Later tests cover removal, a real store with its file, and paging of
 * the multi-column grid.
 */
#include "features/watchlist/core/PortfolioMarketList.h"

#include "ListFrames.h"
#include "WatchlistTestSupport.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/PageReplies.h"
#include "platform/PropertyList.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using Codes = PortfolioMarketList::Codes;
using RowRange = PortfolioMarketList::RowRange;
namespace lists = test::lists;

// The tab's side of the market-data port: it records what the tab sends and hands real frames, parsed by
// the reply classes, to the subscribers as the service would.
class RecordingManager : public test::PortLookups {
public:
    // Two kinds of interest arrive here. One with channels is a lease, which is recorded and
    // ignores its handler; one without channels is routed by code and message kind, and that is
    // how pushes reach the list.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        if (!interest.channels.empty()) {
            // A channel lease: recorded as the open and, at its end, the close the service would send.
            std::vector<std::shared_ptr<VEZBaseRequest>> closes;
            for (const auto& code : interest.codes) {
                for (const int16_t channel : interest.channels) {
                    m_requests.push_back(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                        code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, channel));
                    closes.push_back(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                        code, RDSREQUEST_ITEM_CHANNELRequest::kActionClose, channel));
                }
            }
            // The closes are prepared at the open and appended when the subscription ends, so a
            // lease closes exactly what it opened. The callback holds a plain pointer to this
            // manager, so the manager must still exist when the subscription ends.
            return KQSubscription([this, closes = std::move(closes)] {
                m_requests.insert(m_requests.end(), closes.begin(), closes.end());
            });
        }
        return m_routes.subscribe(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                           std::weak_ptr<void> sender, QuoteHandler handler) override {
        // A page reply names no security: it answers the request whose head it echoes.
        auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request);
        // The route is registered before the request is recorded, and the response type is read
        // here because the request pointer is moved away by the send below. A page request is
        // filed under an empty code, which is how its reply is found.
        auto token = m_routes.subscribe({page ? std::string() : code}, {request->responseType()},
                                        [page, handler = std::move(handler)](const QuoteUpdate& update) {
                                            const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                                            // Several page requests may share the empty code, so
                                            // the head decides whether this one is answered.
                                            // Requests of other kinds pass through unfiltered. The
                                            // captured page keeps the request alive for the
                                            // comparison as long as the route exists.
                                            if (!page || (reply && isReplyTo(*page, *reply))) handler(update);
                                        });
        send(std::move(request), code, std::move(sender));
        return token;
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        m_requests.push_back(std::move(request));
    }
    // Feeds the routes with the cached report that goes along with a push. An unknown code gives
    // null, and that is the case of a push arriving before the cache has a report.
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& code) const {
        const auto found = reports.find(code);
        return found == reports.end() ? nullptr : found->second;
    }

    // The quote cache's reports by code.
    std::map<std::string, std::shared_ptr<ItemReport>> reports;

    void deliver(const std::shared_ptr<VEZBaseResponse>& response) { m_routes.publish(response); }
    // The record is never cleared, so this is a running total since the manager was made. Tests
    // that look for one new request take the count first and compare with it afterwards.
    size_t pageRequests() const {
        size_t count = 0;
        for (const auto& request : m_requests) {
            count += std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request) ? 1 : 0;
        }
        return count;
    }
    // Searches from the newest request backwards, passing over channel opens and closes that were
    // recorded after the page. Gives null when no page has been asked for. With several lists on
    // one manager it returns the page of whichever list asked last.
    std::shared_ptr<VEZQueryPageSnapShotRequest> lastPage() const {
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
            if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(*it)) return page;
        }
        return nullptr;
    }
    // Channels open now: opens minus closes.
    std::map<std::string, int> channels() const {
        std::map<std::string, int> open;
        for (const auto& request : m_requests) {
            if (auto channel = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request)) {
                // Each open counts one up and each close one down, summed over the channels of a
                // code. A code opened on two channels would read 2, so the expected value of 1
                // also proves that a row takes a single channel.
                open[channel->itemcode()] +=
                    channel->actionType() == RDSREQUEST_ITEM_CHANNELRequest::kActionOpen ? 1 : -1;
            }
        }
        // Codes whose opens and closes balance are dropped, so a map compared with an expected
        // one, or tested for emptiness, holds just the codes with something still open.
        std::erase_if(open, [](const auto& entry) { return entry.second == 0; });
        return open;
    }
    size_t subscribers() const { return m_routes.count(); }

private:
    std::vector<std::shared_ptr<VEZBaseRequest>> m_requests;
    test::QuoteRoutes m_routes{[this](const std::string& code) { return itemReportOfStockCode(code); }};
};

// The table as the tab sees it: visible rows set by the test, calls recorded.
class TableView : public PortfolioMarketListView {
public:
    // First row and number of rows, not first and last: {10, 20} means rows 10 to 29. Tests change
    // it directly, since scrolling is merely recorded and does not move it.
    RowRange visible;
    // -1 stands for no selected row. The list writes it through selectRow, while the delayed
    // announcement below is logged separately and leaves it alone.
    int64_t selected = -1;
    int reloads = 0;
    std::vector<std::pair<int64_t, int64_t>> reloadedRows;
    std::vector<int64_t> announced;
    std::vector<int64_t> scrolledTo;
    double windowHeight = 700;

    RowRange visibleRows() const override { return visible; }
    void reloadData() override { ++reloads; }
    void reloadRows(int64_t first, int64_t count) override { reloadedRows.emplace_back(first, count); }
    void scrollRowToVisible(int64_t row) override { scrolledTo.push_back(row); }
    int64_t selectedRow() const override { return selected; }
    void selectRow(int64_t row) override { selected = row; }
    void delaySelectedWithRow(int64_t row) override { announced.push_back(row); }
    double mainWindowHeight() const override { return windowHeight; }

    bool gridShown = false;
    std::vector<Codes> gridPages;
    std::vector<int32_t> remindTypes;
    std::function<Codes()> gridCodes;
    bool isGridShown() const override { return gridShown; }
    void changeToMultipleColumnsViewController() override {
        // The grid's codes are asked for at the moment of the call, so each entry is the page the
        // grid would have shown then. A test that sets no source records nothing here.
        if (gridCodes) gridPages.push_back(gridCodes());
    }
    void setRemindTextValue(int32_t type) override { remindTypes.push_back(type); }
};

// The list gets a plain pointer to the view, and its callbacks capture the fixture. Both must
// outlive the list; a list held by a derived fixture is released before these base members are
// destroyed.
class PortfolioMarketListTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
    TableView view;
    Codes watchlist;
    int downloads = 0;
    std::function<void(bool)> pendingDownload;

    std::shared_ptr<PortfolioMarketList> make() {
        PortfolioMarketList::Environment environment;
        environment.port = manager;
        environment.contractsCode = [this] { return watchlist; };
        environment.downloadPortfolio = [this](std::function<void(bool)> completion) {
            ++downloads;
            // The completion is kept instead of being called, so a test can look at the state
            // while the download is pending and fill the watchlist before finishing it.
            pendingDownload = std::move(completion);
        };
        // One title is translated and the others come back unchanged, which lets the filter test
        // reach the same market by its key and by its localized title.
        environment.localized = [](std::string_view key) {
            return key == "美股" ? std::string("US") : std::string(key);
        };
        auto list = PortfolioMarketList::create(std::move(environment));
        list->setView(&view);
        list->viewWillAppear();
        return list;
    }

    // Makes codes with consecutive numbers, so a code tells its place in the watchlist:
    // numbered('E', 30) runs from E100000 to E100029, and row 6 is E100006.
    static Codes numbered(char market, int count) {
        Codes codes;
        for (int i = 0; i < count; ++i)
            codes.push_back(std::string(1, market) + std::to_string(100000 + i));
        return codes;
    }

    // A page reply that answers the tab's last request with these codes.
    std::shared_ptr<VEZQueryPageSnapShotResponse> replyTo(const VEZQueryPageSnapShotRequest& request,
                                                          const Codes& codes) const {
        // Sort field, direction and first row are copied from the request, and type 2 with class
        // "custom" are the values the tab sends. The row count follows from the number of codes,
        // so passing too few makes a head that no longer matches.
        lists::Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.byType = 2;
        head.className = "custom";
        // Later tests build on these numbers: the previous close is 10 and the share count 100.
        // The pushed trades at 12 and 9 lie outside the 9.5 to 11.5 range, so they must move the
        // high and the low.
        std::vector<lists::Quote> quotes;
        for (const auto& code : codes)
            quotes.push_back({code, 10.0f, 11.0f, 11.5f, 9.5f, 100, 1000, ""});
        return lists::pageReply(head, quotes);
    }
};

TEST_F(PortfolioMarketListTest, MarketGroupsOfCodes) {
    // The first letter alone decides: A, B and C are mainland, E is Hong Kong even when another
    // letter follows as in EQ80737, and N is US. Any other letter tried here, and an empty code,
    // falls into the other group.
    const struct {
        const char* code;
        int32_t group;
    } cases[] = {
        {"A000001", PortfolioMarketList::kGroupMainland}, {"B600000", PortfolioMarketList::kGroupMainland},
        {"C430001", PortfolioMarketList::kGroupMainland}, {"E00700", PortfolioMarketList::kGroupHongKong},
        {"EQ80737", PortfolioMarketList::kGroupHongKong}, {"NAAPL", PortfolioMarketList::kGroupUS},
        {"W2330", PortfolioMarketList::kGroupOther},      {"", PortfolioMarketList::kGroupOther},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortfolioMarketList::groupTypeForStockCode(c.code), c.group) << c.code;
    }
}

TEST_F(PortfolioMarketListTest, FilterKeepsTheMarketsCodesInWatchlistOrder) {
    watchlist = {"E00700", "NAAPL", "A000001", "B600000", "E00005", "W2330"};
    const struct {
        const char* title;
        Codes kept;
        // The byte names the market kept: 0 for no filter, the code's own letter for a single
        // market, and 255 for the mainland title, which covers more than one letter.
        uint8_t market;
    } cases[] = {
        {"全部", watchlist, 0},
        {"港股", {"E00700", "E00005"}, 'E'},
        {"美股", {"NAAPL"}, 'N'},
        {"US", {"NAAPL"}, 'N'},  // the localized title
        {"沪深", {"A000001", "B600000"}, 255},
    };
    auto list = make();
    for (const auto& c : cases) {
        list->GetMarkSockInfor(c.title);
        EXPECT_EQ(list->currBlockStock(), c.kept) << c.title;
        EXPECT_EQ(list->cMarket(), c.market) << c.title;
        ASSERT_EQ(list->rows().size(), c.kept.size()) << c.title;
        // Picking a filter settles how many rows there are, not which code each one holds, because
        // the order comes with the page reply. Until then a row is a placeholder with an empty
        // code and id 1.
        for (const auto& row : list->rows()) {
            EXPECT_TRUE(row->itemCode().empty());
            EXPECT_EQ(row->id(), 1);
        }
    }
    // A title that names no filter keeps nothing and leaves the filter as it was.
    list->GetMarkSockInfor("台股");
    EXPECT_TRUE(list->currBlockStock().empty());
    EXPECT_EQ(list->cMarket(), 255);
    // The unknown title emptied the code list but not the filter. A new start reads the watchlist
    // again through the filter still in force, so the two mainland codes return.
    list->startRequest();
    EXPECT_EQ(list->currBlockStock(), (Codes{"A000001", "B600000"}));
}

TEST_F(PortfolioMarketListTest, NoCodesOfTheMarketSendsNoPageRequest) {
    watchlist = {"E00700", "A000001"};
    auto list = make();
    list->GetMarkSockInfor("美股");
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(manager->pageRequests(), 0u);
    // A download is asked for when the watchlist itself is empty. Here it has two codes and just
    // the filter leaves none, so there is nothing to fetch.
    EXPECT_EQ(downloads, 0);
}

TEST_F(PortfolioMarketListTest, EmptyWatchlistDownloadsOnceThenBuildsRows) {
    auto list = make();
    list->GetMarkSockInfor("全部");
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(manager->pageRequests(), 0u);
    ASSERT_EQ(downloads, 1);
    watchlist = {"E00700", "NAAPL"};
    // Finishing the download makes the list read the watchlist again, so the codes have to be in
    // place before this call. That one rebuild yields two rows and the first page request, without
    // a second download.
    pendingDownload(true);
    EXPECT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(manager->pageRequests(), 1u);
    EXPECT_EQ(downloads, 1);
}

TEST_F(PortfolioMarketListTest, DownloadWithoutCodesEndsThere) {
    auto list = make();
    list->GetMarkSockInfor("全部");
    // The watchlist is still empty when the download reports success. The rebuild that follows
    // must not ask again, or an account without codes would download in an endless loop.
    pendingDownload(true);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(manager->pageRequests(), 0u);
}

TEST_F(PortfolioMarketListTest, PageRequestCarriesTheVisibleRowsAndEveryCode) {
    watchlist = numbered('E', 30);
    view.visible = {0, 20};
    auto list = make();
    list->GetMarkSockInfor("全部");
    const auto request = manager->lastPage();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->pageFirst(), 0);
    EXPECT_EQ(request->pageCount(), 20);
    // The page asks for 20 rows but carries all 30 codes, because the server sorts: it needs the
    // whole list to know which codes belong in the first 20 places.
    EXPECT_EQ(request->itemCodes(), watchlist);
    EXPECT_EQ(request->sortID(), 0);
    EXPECT_TRUE(request->isASC());
    EXPECT_EQ(request->byType(), 2);
    EXPECT_EQ(request->className(), std::optional<std::string>("custom"));
    EXPECT_EQ(request->groupName(), std::optional<std::string>(""));
    EXPECT_TRUE(list->isSelectFirst());
}

TEST_F(PortfolioMarketListTest, PageWithNoVisibleRowsFillsTheMainWindow) {
    const struct {
        double height;
        size_t codes;
        // The window height sets the count and the number of codes caps it. At 700 a list of 30
        // codes asks for 24 rows and one of 10 codes for all 10; at 160 just 2 rows are asked for.
        int16_t count;
    } cases[] = {{700, 30, 24}, {700, 10, 10}, {160, 30, 2}};
    for (const auto& c : cases) {
        watchlist = numbered('N', static_cast<int>(c.codes));
        view.windowHeight = c.height;
        auto list = make();
        list->GetMarkSockInfor("全部");
        ASSERT_TRUE(manager->lastPage());
        EXPECT_EQ(manager->lastPage()->pageCount(), c.count) << c.height << " " << c.codes;
    }
}

TEST_F(PortfolioMarketListTest, RepliesThatDoNotMatchTheLastRequestAreDropped) {
    watchlist = numbered('E', 30);
    view.visible = {0, 20};
    auto list = make();
    list->GetMarkSockInfor("全部");
    const auto request = manager->lastPage();
    ASSERT_TRUE(request);

    // The reply made from this copy has the right length, 20 codes from the eleventh to the last,
    // and the right sorting. Only the first row in its head differs, so that difference alone must
    // be enough to drop it.
    VEZQueryPageSnapShotRequest otherPage = *request;
    otherPage.setPageFirst(20);
    manager->deliver(replyTo(otherPage, Codes(watchlist.begin() + 10, watchlist.end())));
    EXPECT_TRUE(list->rows()[0]->itemCode().empty());

    // 19 codes for a page of 20: the head echoes 19 rows and no longer matches either way.
    manager->deliver(replyTo(*request, Codes(watchlist.begin(), watchlist.begin() + 19)));
    EXPECT_TRUE(list->rows()[0]->itemCode().empty());
    EXPECT_TRUE(view.reloadedRows.empty());
}

TEST_F(PortfolioMarketListTest, AShortReplyUnderAFullHeadIsDropped) {
    watchlist = numbered('E', 30);
    view.visible = {0, 20};
    auto list = make();
    list->GetMarkSockInfor("全部");
    const auto request = manager->lastPage();
    lists::Head head;
    head.sortID = 0;
    head.ascending = true;
    head.byType = 2;
    head.className = "custom";
    std::vector<lists::Quote> quotes;
    for (int i = 0; i < 19; ++i)
        quotes.push_back({watchlist[static_cast<size_t>(i)], 1, 1, 1, 1, 1, 1, ""});
    // The head is changed to claim 20 rows over 19 quotes, so it echoes the request in full. Just
    // the number of rows really delivered gives the reply away, and accepting it would leave the
    // page partly filled.
    manager->deliver(VEZQueryPageSnapShotResponse::objectWithData(
        lists::withHeadCount(lists::pageReplyFrame(head, quotes), 20)));
    EXPECT_TRUE(list->rows()[0]->itemCode().empty());
}

TEST_F(PortfolioMarketListTest, SortedPageTakesServersOrderOpensChannelsInView) {
    watchlist = {"E00001", "E00002", "E00003", "E00004"};
    view.visible = {0, 3};
    auto list = make();
    list->GetMarkSockInfor("全部");
    const auto request = manager->lastPage();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->pageCount(), 3);
    // The rows follow the reply, not the watchlist. The fourth code lies outside the three rows
    // asked for, so its row remains a placeholder and gets no channel.
    manager->deliver(replyTo(*request, {"E00003", "E00001", "E00002"}));
    EXPECT_EQ(list->rows()[0]->itemCode(), "E00003");
    EXPECT_EQ(list->rows()[1]->itemCode(), "E00001");
    EXPECT_EQ(list->rows()[2]->itemCode(), "E00002");
    EXPECT_TRUE(list->rows()[3]->itemCode().empty());
    EXPECT_EQ(list->currBlockStock(), watchlist);  // the code list keeps the watchlist's order
    EXPECT_EQ(view.reloadedRows.back(), std::make_pair(int64_t{0}, int64_t{3}));
    EXPECT_EQ(manager->channels(), (std::map<std::string, int>{{"E00001", 1}, {"E00002", 1}, {"E00003", 1}}));
    // The first accepted page settles the selection.
    EXPECT_EQ(view.selected, 0);
    EXPECT_FALSE(list->isSelectFirst());

    // Leaving the tab ends the leases, which records a close for every open, and drops the routes
    // for pushes and replies as well. Anything still routed would go on changing rows the user no
    // longer sees.
    list->viewWillDisappear();
    EXPECT_TRUE(manager->channels().empty());
    EXPECT_EQ(manager->subscribers(), 0u);
}

TEST_F(PortfolioMarketListTest, ColumnClicksSortOnServerResumingEachDirection) {
    watchlist = numbered('E', 5);
    view.visible = {0, 5};
    auto list = make();
    list->GetMarkSockInfor("全部");
    // A column without a sort field of its own sorts by the field in force.
    const struct {
        const char* column;
        std::optional<int32_t> field;
        int32_t sortID;
        bool ascending;
    } clicks[] = {
        {"nowprice", 6, 6, false}, {"nowprice", 6, 6, true},        {"code", 0, 0, false},
        {"nowprice", 6, 6, true},  {"cjl", std::nullopt, 6, false}, {"turnover", 16, 16, false},
    };
    for (const auto& click : clicks) {
        // Taken anew for each click, so the check below proves exactly one request per click; the
        // new order also sends the table back to its first row.
        const size_t before = manager->pageRequests();
        list->tableViewDidClickTableColumn(click.column, click.field);
        EXPECT_EQ(list->sortID(), click.sortID) << click.column;
        EXPECT_EQ(list->isASC(), click.ascending) << click.column;
        ASSERT_EQ(manager->pageRequests(), before + 1) << click.column;
        EXPECT_EQ(manager->lastPage()->sortID(), click.sortID);
        EXPECT_EQ(manager->lastPage()->isASC(), click.ascending);
        EXPECT_EQ(view.scrolledTo.back(), 0);
    }
    // The row-number column changes nothing.
    const size_t before = manager->pageRequests();
    list->tableViewDidClickTableColumn("id", std::nullopt);
    EXPECT_EQ(list->columName(), "turnover");
    EXPECT_EQ(manager->pageRequests(), before);
}

TEST_F(PortfolioMarketListTest, ColumnClickWithoutCodesSendsNothing) {
    watchlist = {"E00700"};
    auto list = make();
    list->GetMarkSockInfor("美股");
    list->tableViewDidClickTableColumn("nowprice", 6);
    EXPECT_EQ(manager->pageRequests(), 0u);
    EXPECT_TRUE(list->rows().empty());
}

TEST_F(PortfolioMarketListTest, TheFirstThreeColumnsStayInPlace) {
    // A move is refused when it starts in columns 0 to 2 or ends there, so 3 to 2 fails while 7 to
    // 3 passes. A target of -1 is not one of the fixed columns and is allowed from column 5, but
    // column 1 may not leave its place even then.
    const struct {
        int64_t column;
        int64_t to;
        bool allowed;
    } cases[] = {{0, 5, false}, {3, 2, false}, {4, 1, false}, {2, 6, false},
                 {3, 4, true},  {7, 3, true},  {5, -1, true}, {1, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PortfolioMarketList::shouldReorderColumn(c.column, c.to), c.allowed)
            << c.column << "→" << c.to;
    }
}

// Starts each test with three codes of which two are in view and filled. The first two rows
// therefore have a channel, while the third is a placeholder without one, which the tests use for
// pushes that must be ignored.
class PortfolioMarketListPushTest : public PortfolioMarketListTest {
protected:
    std::shared_ptr<PortfolioMarketList> list;

    void SetUp() override {
        watchlist = {"E00001", "E00002", "E00003"};
        view.visible = {0, 2};
        list = make();
        list->GetMarkSockInfor("全部");
        manager->deliver(replyTo(*manager->lastPage(), {"E00001", "E00002"}));
        // The page above has already redrawn rows. Clearing the record leaves each test with the
        // redraws caused by its own pushes.
        view.reloadedRows.clear();
    }
    SnapShotInternet& row(size_t index) { return *list->rows()[index]; }
};

TEST_F(PortfolioMarketListPushTest, LastTradeSetsRiseHighChangeWithoutClose) {
    // Against the close of 10 a trade at 12 is a change of 2, which is 2 / 10 or 20 percent. It
    // also passes the page's high of 11.5, so the high moves up with it.
    manager->deliver(lists::lastSnapshotPush("E00001", 12.0f, 500, 6000));
    EXPECT_EQ(row(0).rise(), 1);
    EXPECT_FLOAT_EQ(row(0).nominal(), 12.0f);
    EXPECT_FLOAT_EQ(row(0).high(), 12.0f);
    EXPECT_FLOAT_EQ(row(0).share(), 500);
    // The cache knows no previous close here: the row's own close of 10 stands in.
    EXPECT_FLOAT_EQ(row(0).zdf(), 20.0f);
    EXPECT_FLOAT_EQ(row(0).zde(), 2.0f);
    EXPECT_EQ(view.reloadedRows.back(), std::make_pair(int64_t{0}, int64_t{1}));

    // 9 is under both the last trade of 12 and the close of 10, and it passes the page's low of
    // 9.5, so the low follows.
    manager->deliver(lists::lastSnapshotPush("E00001", 9.0f, 600, 7000));
    EXPECT_EQ(row(0).rise(), -1);
    EXPECT_FLOAT_EQ(row(0).low(), 9.0f);
}

TEST_F(PortfolioMarketListPushTest, FieldUpdates) {
    // The rise mark is set by hand so that its reset can be seen. The pushed 12.7 is stored as a
    // whole number with the fraction cut off, not rounded to 13.
    row(1).setRise(1);
    manager->deliver(lists::floatPush("E00002", 9, 12.7f));
    EXPECT_EQ(row(1).tickCount(), 12);
    EXPECT_EQ(row(1).rise(), 0);

    row(1).setRise(1);
    const float open = row(1).open();
    const size_t redraws = view.reloadedRows.size();
    // Field 11 leaves the opening price as it was, yet the push still clears the rise mark and
    // redraws the row once. Field 1 below is the one that writes the opening price.
    manager->deliver(lists::floatPush("E00002", 11, 99.0f));
    EXPECT_EQ(row(1).rise(), 0);
    EXPECT_FLOAT_EQ(row(1).open(), open);
    EXPECT_EQ(view.reloadedRows.size(), redraws + 1);

    manager->deliver(lists::floatPush("E00002", 1, 10.5f));
    EXPECT_FLOAT_EQ(row(1).open(), 10.5f);
}

TEST_F(PortfolioMarketListPushTest, PushesWithoutChannelOrAfterLeavingAreIgnored) {
    // E00003 has a row but no channel.
    list->rows()[2]->setItemCode("E00003");
    manager->deliver(lists::shareTurnoverPush("E00003", 1, 2));
    EXPECT_FLOAT_EQ(row(2).share(), 0);

    list->viewWillDisappear();
    manager->deliver(lists::shareTurnoverPush("E00001", 1, 2));
    // The share count is still the 100 that came with the page, not the 1 carried by the push.
    EXPECT_FLOAT_EQ(row(0).share(), 100);
}

TEST_F(PortfolioMarketListPushTest, RemovalsAnnouncedByTheStore) {
    // Rows are matched by code, so the placeholder needs one before a removal can find it. After
    // E00002 goes, this row moves up to index 1, the index that is selected and announced.
    list->rows()[2]->setItemCode("E00003");
    // A middle row: the row taking its place is selected and announced.
    list->removeStockFromPortfolio(std::string("E00002"), {});
    EXPECT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->currBlockStock(), (Codes{"E00001", "E00003"}));
    EXPECT_EQ(view.announced, (std::vector<int64_t>{1}));
    EXPECT_EQ(view.selected, 1);

    // A code without a row, and an empty code, change nothing.
    const int reloads = view.reloads;
    list->removeStockFromPortfolio(std::string("E09999"), {});
    list->removeStockFromPortfolio(std::string(), {});
    EXPECT_EQ(view.reloads, reloads);
    EXPECT_EQ(list->rows().size(), 2u);

    // The last row: nothing takes its place and the selection is left alone.
    view.selected = 0;
    list->removeStockFromPortfolio(std::string("E00003"), {});
    EXPECT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(view.announced.size(), 1u);
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.reloads, reloads + 1);

    // A list: a redraw only; the rows stay until the next rebuild.
    list->removeStockFromPortfolio(std::nullopt, {"E00001"});
    EXPECT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(view.reloads, reloads + 2);
}

TEST_F(PortfolioMarketListTest, RefreshTimerAsksOnlyWhileAMarketTrades) {
    watchlist = {"E00700", "NAAPL"};
    view.visible = {0, 1};
    std::map<std::string, bool> open;
    bool usRealTime = true;
    PortfolioMarketList::Environment environment;
    environment.port = manager;
    environment.contractsCode = [this] { return watchlist; };
    // Looking up a code that was never set inserts false, so every market counts as closed until a
    // test line opens it.
    environment.isOpenMarket = [&open](const std::string& code) { return open[code]; };
    environment.hasUSRealTime = [&usRealTime] { return usRealTime; };
    auto list = PortfolioMarketList::create(std::move(environment));
    list->setView(&view);
    list->GetMarkSockInfor("美股");
    const size_t start = manager->pageRequests();

    list->onUpdateStockTimer();
    EXPECT_EQ(manager->pageRequests(), start);
    open["NAAPL"] = true;
    list->onUpdateStockTimer();
    EXPECT_EQ(manager->pageRequests(), start + 1);
    // The market stays open, so this flag alone must stop the timer: under the US filter both an
    // open market and real-time rights are needed.
    usRealTime = false;
    list->onUpdateStockTimer();
    EXPECT_EQ(manager->pageRequests(), start + 1);
    list->GetMarkSockInfor("港股");
    // Counted after the filter change, since picking a filter sends a page of its own. The flag
    // for US real time is still false here and does not hold back the Hong Kong filter, so the
    // timer sends one more request.
    const size_t hongKong = manager->pageRequests();
    list->onUpdateStockTimer();
    EXPECT_EQ(manager->pageRequests(), hongKong + 1);
}

TEST_F(PortfolioMarketListPushTest, LogoutEmptiesTheRows) {
    list->logoutAction();
    EXPECT_TRUE(list->rows().empty());
}

// --- Order-book pushes

TEST_F(PortfolioMarketListPushTest, OrderBookPushesCopyTheCachesMergedBook) {
    auto report = std::make_shared<ItemReport>();
    BidAskLadder book;
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        // Bids fall from 10.0 to 9.1 and asks rise from 10.1 to 11.0 over the ten levels. The
        // deepest level has a value of its own, so checking index 9 shows that the whole book was
        // copied and not just the best prices.
        book.bid[level] = 10.0f - 0.1f * static_cast<float>(level);
        book.ask[level] = 10.1f + 0.1f * static_cast<float>(level);
        book.BidQunlity[level] = 30;
        book.AskQunlity[level] = 10;
    }
    report->setBid_Ask(book);
    manager->reports["E00001"] = report;

    // Every form of the order book is only a signal: the row takes the whole book from the cache.
    const struct {
        int16_t type;
        size_t size;
    } forms[] = {
        {RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices, 33},
        {RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities, 41},
        {RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers, 45},
        {RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType, RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kFrameSize},
        {RDSTTFRAME_DATA_BID_ASK_10Response::kType, RDSTTFRAME_DATA_BID_ASK_10Response::kFrameSize},
    };
    for (const auto& form : forms) {
        *row(0).getItem() = BidAskLadder();
        // The row's book and best bid are emptied before each form, so every one of the five has
        // to fill them again and cannot pass on what the form before it left behind.
        row(0).setBuyPrice1(0);
        view.reloadedRows.clear();
        // The frame is built from a type, a code and a size, with no prices given. The prices
        // expected below can therefore come only from the cached report.
        const lists::Frame frame = lists::itemHead(form.type, "E00001", form.size);
        std::shared_ptr<VEZBaseResponse> push;
        if (form.type == RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType) {
            push = RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::objectWithData(frame);
        } else if (form.type == RDSTTFRAME_DATA_BID_ASK_10Response::kType) {
            push = RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(frame);
        } else {
            push = RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(frame);
        }
        ASSERT_TRUE(push) << form.type;
        manager->deliver(push);
        EXPECT_FLOAT_EQ(row(0).getItem()->bid[9], book.bid[9]) << form.type;
        EXPECT_FLOAT_EQ(row(0).getItem()->AskQunlity[9], 10) << form.type;
        EXPECT_FLOAT_EQ(row(0).buyPrice1(), 10.0f) << form.type;
        EXPECT_FLOAT_EQ(row(0).sellPrice1(), 10.1f) << form.type;
        // Ten levels of 30 against 10: (300 - 100) / 400.
        EXPECT_FLOAT_EQ(row(0).weibi(), 50.0f) << form.type;
        EXPECT_EQ(view.reloadedRows, (std::vector<std::pair<int64_t, int64_t>>{{0, 1}})) << form.type;
    }

    // Without a channel the push changes nothing, even with a row and a cached book.
    list->rows()[2]->setItemCode("E00003");
    // Row and cached book are both in place for E00003, which leaves the missing channel as the
    // only reason for its book to stay empty.
    manager->reports["E00003"] = report;
    manager->deliver(RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(
        lists::itemHead(RDSTTFRAME_DATA_BID_ASK_10Response::kType, "E00003",
                        RDSTTFRAME_DATA_BID_ASK_10Response::kFrameSize)));
    EXPECT_FLOAT_EQ(row(2).getItem()->bid[0], 0);

    // Without a cached report the row keeps its book and is redrawn.
    view.reloadedRows.clear();
    // E00002 has a channel but no report in the cache. The push then has nothing to copy, and must
    // neither fail on the missing report nor skip the redraw.
    manager->deliver(RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(
        lists::itemHead(RDSTTFRAME_DATA_BID_ASK_10Response::kType, "E00002",
                        RDSTTFRAME_DATA_BID_ASK_10Response::kFrameSize)));
    EXPECT_FLOAT_EQ(row(1).getItem()->bid[5], 0);
    EXPECT_EQ(view.reloadedRows.size(), 1u);
}

// --- Deleting from the context menu

TEST_F(PortfolioMarketListPushTest, DeletingRowsSkipsPlaceholdersAndRemovesCodes) {
    Codes removed;
    int removals = 0;
    PortfolioMarketList::Environment environment;
    environment.port = manager;
    environment.contractsCode = [this] { return watchlist; };
    environment.removeStocksFromPortfolio = [&](const Codes& codes) {
        ++removals;
        removed = codes;
        return true;
    };
    // A second list on the same port and view, needed because the fixture's list has no callback
    // for removing codes. The fixture's list stays alive beside it, so view counts are compared
    // with a value taken just before the step under test.
    auto deleting = PortfolioMarketList::create(std::move(environment));
    deleting->setView(&view);
    deleting->viewWillAppear();
    deleting->GetMarkSockInfor("全部");
    manager->deliver(replyTo(*manager->lastPage(), {"E00002", "E00001"}));
    ASSERT_EQ(deleting->rows()[1]->itemCode(), "E00001");
    ASSERT_TRUE(deleting->rows()[2]->itemCode().empty());

    // Three selected rows, one still a placeholder: two codes, asked for in row order.
    EXPECT_EQ(deleting->codesOfRows({2, 1, 0, 7, -1}), (Codes{"E00002", "E00001"}));
    const int reloads = view.reloads;
    deleting->deleteRows({0, 1, 2});
    EXPECT_TRUE(deleting->rows().empty());
    // The placeholder's code was never known: the code list keeps it until the next rebuild.
    EXPECT_EQ(deleting->currBlockStock(), (Codes{"E00003"}));
    // One call carries both codes. The store is asked once per deletion rather than once per row,
    // and the table is likewise reloaded once.
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(removed, (Codes{"E00002", "E00001"}));
    EXPECT_EQ(view.reloads, reloads + 1);

    // Rows that are gone, or only placeholders, leave the watchlist alone.
    deleting->GetMarkSockInfor("全部");
    deleting->deleteRows({5});
    EXPECT_EQ(deleting->rows().size(), 3u);
    deleting->deleteRows({0});
    EXPECT_EQ(deleting->rows().size(), 2u);
    EXPECT_EQ(removals, 1);
}

TEST(PortfolioMarketListStoreTest, DeletingFromTabRewritesUsersFileKeepingRest) {
    test::watchlist::StoreFixture fixture;
    fixture.preload({"E00001", "NAAPL", "E00700", "A000001"});
    auto store = fixture.make();
    ASSERT_EQ(store->contractsCode().size(), 4u);

    auto manager = std::make_shared<RecordingManager>();
    TableView view;
    view.visible = {0, 2};
    PortfolioMarketList::Environment environment;
    environment.port = manager;
    environment.contractsCode = [&store] { return store->contractsCode(); };
    // Here the removal goes to a real store, so the test follows a deletion from the row through
    // the store's list and into the file on disk.
    environment.removeStocksFromPortfolio = [&store](const Codes& codes) {
        return store->removeContractArrayFromFavor(codes);
    };
    auto list = PortfolioMarketList::create(std::move(environment));
    list->setView(&view);
    list->viewWillAppear();
    list->GetMarkSockInfor("港股");
    ASSERT_EQ(list->currBlockStock(), (Codes{"E00001", "E00700"}));
    lists::Head head;
    head.pageFirst = 0;
    head.byType = 2;
    head.className = "custom";
    const auto request = manager->lastPage();
    // Sort field and direction are copied from the request, as the port passes on just those page
    // replies whose head echoes it.
    head.sortID = request->sortID();
    head.ascending = request->isASC();
    ASSERT_EQ(request->pageCount(), 2);
    manager->deliver(lists::pageReply(head, {{"E00700", 10.0f, 11.0f, 11.5f, 9.5f, 100, 1000, ""},
                                             {"E00001", 10.0f, 11.0f, 11.5f, 9.5f, 100, 1000, ""}}));

    // The reply put E00700 in row 0, while the filtered code list begins with E00001. The code
    // must be taken from the row; using the row's index on the code list would delete the wrong
    // stock.
    list->deleteRows({0});
    // The file is read below, so pending writes have to finish first; otherwise the check could
    // meet the old list.
    store->waitForWrites();
    EXPECT_EQ(store->contractsCode(), (Codes{"E00001", "NAAPL", "A000001"}));
    // The user's file holds the rest of the list, in its order, codes of the other markets included.
    const auto value = PropertyList::readFile(fixture.dir / "u100_PortfolioPath");
    ASSERT_TRUE(value && value->isArray());
    EXPECT_EQ(value->asStringArray(), (Codes{"E00001", "NAAPL", "A000001"}));
    // One deletion gives one notification, whatever the number of codes in it.
    EXPECT_EQ(fixture.count(kRemovePortfolioNotification), 1u);

    // A store made afresh from the file starts from the same list.
    EXPECT_EQ(fixture.make()->contractsCode(), (Codes{"E00001", "NAAPL", "A000001"}));
}

// --- The multi-column grid

class PortfolioMarketGridTest : public PortfolioMarketListTest {
protected:
    std::shared_ptr<PortfolioMarketList> list;

    void SetUp() override {
        watchlist = numbered('E', 10);
        view.visible = {0, 10};
        list = make();
        // The lambda reads the list member when the view calls it, so it has to be set before the
        // page below arrives and could lead to a grid change.
        view.gridCodes = [this] { return list->codesOfGridPage(); };
        list->GetMarkSockInfor("全部");
        // All ten rows get their codes here. The reply repeats the watchlist's order, so row n
        // holds the code numbered 100000 + n.
        manager->deliver(replyTo(*manager->lastPage(), watchlist));
    }
};

TEST_F(PortfolioMarketGridTest, PagingMovesByFourWithinTheRows) {
    const struct {
        int64_t from;
        bool next;
        int64_t to;
        // A grid page is the selected row and up to three after it. From 4 a step on leads to 8,
        // where two rows are left; from 5 back leads to 1; from 2 back would be -2 and stops at 0.
        Codes grid;
    } cases[] = {
        {4, true, 8, {"E100008", "E100009"}},
        {5, true, 9, {"E100009"}},
        {5, false, 1, {"E100001", "E100002", "E100003", "E100004"}},
        {2, false, 0, {"E100000", "E100001", "E100002", "E100003"}},
    };
    for (const auto& c : cases) {
        list->setSelectedIndex(c.from);
        view.gridPages.clear();
        list->flipPages(c.next);
        EXPECT_EQ(list->selectedIndex(), c.to) << c.from;
        EXPECT_EQ(view.selected, c.to) << c.from;
        ASSERT_EQ(view.gridPages.size(), 1u) << c.from;
        EXPECT_EQ(view.gridPages.back(), c.grid) << c.from;
    }
    // At either end nothing moves and nothing is asked.
    list->setSelectedIndex(9);
    view.gridPages.clear();
    const size_t pages = manager->pageRequests();
    list->flipPages(true);
    list->setSelectedIndex(0);
    list->flipPages(false);
    EXPECT_TRUE(view.gridPages.empty());
    EXPECT_EQ(manager->pageRequests(), pages);
}

TEST_F(PortfolioMarketGridTest, PagingScrollsNearTheEdgesOfRowsInViewAndAsks) {
    watchlist = numbered('E', 60);
    list->GetMarkSockInfor("全部");
    // Rows 10 to 29 are in view, and they stay so for all three cases because the view records
    // scrolling without moving. The first target is 10 + 40 - 5 = 45.
    view.visible = {10, 20};
    const struct {
        int64_t from;
        bool next;
        std::optional<int64_t> scrolledTo;
    } cases[] = {
        {22, true, 10 + 2 * 20 - 5},  // 26 lies in the last four rows in view: about a screen on
        {18, false, 14},              // 14 lies in the first rows in view: back to it
        {16, true, std::nullopt},     // 20 lies between: the table stays
    };
    for (const auto& c : cases) {
        list->setSelectedIndex(c.from);
        view.scrolledTo.clear();
        const size_t pages = manager->pageRequests();
        list->flipPages(c.next);
        if (c.scrolledTo) {
            EXPECT_EQ(view.scrolledTo, (std::vector<int64_t>{*c.scrolledTo})) << c.from;
            // A scroll brings other rows into view, which need quotes, so a page request goes with
            // it. A step that leaves the table in place asks for nothing.
            EXPECT_EQ(manager->pageRequests(), pages + 1) << c.from;
        } else {
            EXPECT_TRUE(view.scrolledTo.empty()) << c.from;
            EXPECT_EQ(manager->pageRequests(), pages) << c.from;
        }
    }
}

TEST_F(PortfolioMarketGridTest, GridClickSelectsItsRowAPageFillsRowsWithoutCode) {
    list->returnNowSelectStockCode("E100006");
    EXPECT_EQ(list->selectedIndex(), 6);
    EXPECT_EQ(view.selected, 6);
    // No row holds this code, so the click is ignored and the earlier choice of row 6 stands.
    list->returnNowSelectStockCode("E999999");
    EXPECT_EQ(list->selectedIndex(), 6);

    // A rebuild turns the rows into placeholders: the grid's row waits for the next page.
    view.gridShown = true;
    list->GetMarkSockInfor("全部");
    // The view's selection is cleared by hand while the list keeps its own index of 6. Seeing 6
    // again below proves that the arriving page restored the selection.
    view.selected = -1;
    view.gridPages.clear();
    manager->deliver(replyTo(*manager->lastPage(), watchlist));
    EXPECT_EQ(view.selected, 6);
    ASSERT_EQ(view.gridPages.size(), 1u);
    EXPECT_EQ(view.gridPages.back(), (Codes{"E100006", "E100007", "E100008", "E100009"}));

    // A page that finds the grid's row filled leaves the grid as it is.
    view.gridPages.clear();
    // Asks for a page without rebuilding, so row 6 still has its code when the reply comes.
    // Changing the grid on such a refresh would reload it each time quotes are renewed.
    list->requestTestSnapshotData();
    manager->deliver(replyTo(*manager->lastPage(), watchlist));
    EXPECT_TRUE(view.gridPages.empty());
}

TEST_F(PortfolioMarketListTest, EveryRebuildSetsTheWatchlistBannerText) {
    watchlist = {"E00001"};
    auto list = make();
    list->GetMarkSockInfor("全部");
    list->GetMarkSockInfor("美股");
    // Both filter choices set type 4, the second one too, although the US filter leaves no code
    // and therefore no rows.
    EXPECT_EQ(view.remindTypes, (std::vector<int32_t>{4, 4}));
}

}  // namespace
}  // namespace kq
