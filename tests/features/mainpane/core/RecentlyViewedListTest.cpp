#include "features/mainpane/core/RecentlyViewedList.h"

#include "PaneTestSupport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using test::pane::floatPush;
using test::pane::lastSnapshotPush;
using test::pane::pageReply;
using test::pane::Quote;
using test::pane::RecordingManager;

// A table that draws what the list gives it: drawing a row whose price moved flashes it once and clears the
// mark, as the cell does.
class TableLog : public RecentlyViewedView {
public:
    explicit TableLog(const RecentlyViewedStore& store) : m_store(store) {}

    RowRange visibleRowRange() const override { return visible; }
    bool isDisplayInScreen() const override { return onScreen; }
    void reloadData() override {
        ++reloads;
        for (size_t row = 0; row < m_store.entries().size(); ++row) {
            draw(static_cast<int64_t>(row));
        }
    }
    void reloadRow(int64_t row) override { draw(row); }
    void selectRow(int64_t row) override { selected = row; }
    void scrollRowToVisible(int64_t row) override { scrolledTo = row; }

    RowRange visible;
    bool onScreen = true;
    int reloads = 0;
    int64_t selected = kNoRow;
    int64_t scrolledTo = kNoRow;
    std::vector<std::string> flashes;  // "+code" rise, "-code" fall

private:
    void draw(int64_t row) {
        const auto& entry = m_store.entries().at(static_cast<size_t>(row));
        if (entry->rise() != 0) {
            flashes.push_back((entry->rise() > 0 ? "+" : "-") + entry->stockCode());
            entry->setRise(0);
        }
    }

    const RecentlyViewedStore& m_store;
};

class RecentListDelegate : public PortfolioTabBarControllerDelegate {
public:
    void selectRowForStockCode(const std::string& code, float, float, float) override {
        shown.push_back("price " + code);
    }
    void selectRowForStockCode(const std::string& code, const std::shared_ptr<SnapShotInternet>&) override {
        shown.push_back("row " + code);
    }
    std::vector<std::string> shown;
};

class RecentlyViewedListTest : public ::testing::Test {
protected:
    RecentlyViewedListTest()
        : store(std::make_shared<RecentlyViewedStore>(std::nullopt)),
          manager(std::make_shared<RecordingManager>()),
          list(std::make_shared<RecentlyViewedList>(store, manager,
                                                    [](const std::string&) { return std::string("A"); })),
          table(*store) {
        manager->useSecurities(securities);
        list->setView(&table);
        list->setDelegate(&delegate);
    }

    // Codes C00 … C(n-1), C00 the most recent.
    void fill(int count) {
        for (int i = count - 1; i >= 0; --i) {
            store->addPortpolioToRecentlyWithStockCode(securities, code(i));
        }
        manager->sent.clear();
    }
    static std::string code(int i) { return "E" + std::string(i < 10 ? "0" : "") + std::to_string(i); }
    static std::vector<std::string> codes(int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) {
            out.push_back(code(i));
        }
        return out;
    }
    static std::vector<Quote> quotes(int first, int last, float price) {
        std::vector<Quote> out;
        for (int i = first; i <= last; ++i) {
            out.push_back({code(i), price, price});
        }
        return out;
    }

    // The port's own security master, empty unless a test fills it.
    StockBaseInfroManager securities;
    std::shared_ptr<RecentlyViewedStore> store;
    std::shared_ptr<RecordingManager> manager;
    std::shared_ptr<RecentlyViewedList> list;
    TableLog table;
    RecentListDelegate delegate;
};

TEST_F(RecentlyViewedListTest, ShowingTheTabAsksRowsInViewThenOpensChannels) {
    fill(30);
    table.visible = {0, 12};
    list->viewWillAppear();
    EXPECT_EQ(manager->subscriberCount(), 1u);
    auto requests = manager->pageRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->itemCodes(), codes(0, 11));
    EXPECT_EQ(requests[0]->pageCount(), 12);
    EXPECT_EQ(requests[0]->byType(), VEZQueryPageSnapShotRequest::kByBlock);
    EXPECT_EQ(requests[0]->className(), "custom");
    // The first appearance shows the most recent entry.
    EXPECT_EQ(delegate.shown, (std::vector<std::string>{"price E00", "row E00"}));
    EXPECT_TRUE(manager->channelRequests().empty());

    const int reloads = table.reloads;
    manager->deliver(pageReply(quotes(0, 11, 10.0f)));
    // Drawn once: a second drawing would find the flash marks already spent.
    EXPECT_EQ(table.reloads, reloads + 1);
    std::vector<std::string> opens;
    for (const auto& c : codes(0, 11)) {
        opens.push_back("+" + c);
    }
    EXPECT_EQ(manager->channelRequests(), opens);
    for (const auto& one : manager->sent) {
        if (auto channel = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(one.request)) {
            EXPECT_EQ(channel->channelType(), 6);
            EXPECT_EQ(one.code, channel->itemcode());
        }
    }
    EXPECT_EQ(store->entries()[0]->nominal(), 10.0f);
}

// Names and security types come from the port's security master, for a code added and for the row a reply
// renews alike.
TEST_F(RecentlyViewedListTest, RowsAreNamedFromThePortsSecurityMaster) {
    auto known = std::make_shared<StockBaseInfor>();
    known->stockCode = code(1);
    known->stockName = "長和";
    known->SecurityType = "EQTY";
    securities.insertStockBaseInfo(known);
    const auto named = [this] {
        std::vector<std::string> out;
        for (const auto& entry : store->entries()) {
            out.push_back(entry->stockName() + "/" + entry->stockType().value_or("none"));
        }
        return out;
    };
    auto plain = std::make_shared<RecentlyViewedList>(store, manager);
    plain->addPortpolioToRecentlyWithStockCode(code(0));
    plain->addPortpolioToRecentlyWithStockCode(code(1));
    EXPECT_EQ(named(), (std::vector<std::string>{"長和/EQTY", "--/none"}));

    plain->setView(&table);
    plain->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 1, 10.0f)));
    ASSERT_EQ(store->entries()[0]->nominal(), 10.0f);
    EXPECT_EQ(named(), (std::vector<std::string>{"長和/EQTY", "--/none"}));
}

TEST_F(RecentlyViewedListTest, WithNoRowInViewEveryCodeIsAskedFor) {
    fill(30);
    list->viewWillAppear();
    ASSERT_EQ(manager->pageRequests().size(), 1u);
    EXPECT_EQ(manager->pageRequests()[0]->itemCodes(), codes(0, 29));
}

TEST_F(RecentlyViewedListTest, AfterScrollChannelsFollowRowsInViewByDifference) {
    fill(30);
    table.visible = {0, 12};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 11, 10.0f)));
    manager->sent.clear();

    table.visible = {2, 12};
    list->requestFromServer();
    ASSERT_EQ(manager->pageRequests().size(), 1u);
    EXPECT_EQ(manager->pageRequests()[0]->itemCodes(), codes(2, 13));
    manager->deliver(pageReply(quotes(2, 13, 10.0f)));
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"-E00", "-E01", "+E12", "+E13"}));
    EXPECT_EQ(list->subscribeItemCodes(), codes(2, 13));
}

TEST_F(RecentlyViewedListTest, RepliesToOtherRequestsAreIgnoredEvenOfTheSameCount) {
    fill(30);
    table.visible = {0, 12};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 10, 10.0f)));  // 11 codes for a request of 12
    EXPECT_TRUE(manager->channelRequests().empty());
    EXPECT_EQ(store->entries()[0]->nominal(), 0.0f);

    // Another screen's reply with the same count and head: it holds codes this list did not ask for.
    auto other = quotes(0, 5, 11.0f);
    for (int i = 40; i < 46; ++i) {
        other.push_back({"N" + std::to_string(i), 1.0f, 1.0f});
    }
    const int reloads = table.reloads;
    manager->deliver(pageReply(other));
    EXPECT_EQ(store->entries()[0]->nominal(), 0.0f);
    EXPECT_EQ(table.reloads, reloads);
    EXPECT_TRUE(manager->channelRequests().empty());

    // The answer to this list's request is taken, and the channels follow the rows in view.
    manager->deliver(pageReply(quotes(0, 11, 11.0f)));
    EXPECT_EQ(store->entries()[0]->nominal(), 11.0f);
    EXPECT_GT(table.reloads, reloads);
    EXPECT_EQ(manager->channelRequests().size(), 12u);
}

TEST_F(RecentlyViewedListTest, OneFlashPerPriceMove) {
    fill(3);
    table.visible = {0, 3};
    manager->setPrevClose("E00", 10.0f);
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 2, 10.0f)));
    table.flashes.clear();

    manager->deliver(lastSnapshotPush("E00", 10.5f));
    const auto& entry = *store->entries()[0];
    EXPECT_FLOAT_EQ(entry.nominal(), 10.5f);
    EXPECT_FLOAT_EQ(entry.zde(), 0.5f);
    EXPECT_FLOAT_EQ(entry.zdf(), 5.0f);
    manager->deliver(lastSnapshotPush("E00", 10.5f));  // no move, no flash
    manager->deliver(floatPush("E00", 4, 10.25f));     // a last price through the field push
    EXPECT_EQ(table.flashes, (std::vector<std::string>{"+E00", "-E00"}));

    // A snapshot refresh that lowers a price flashes it as a fall.
    table.flashes.clear();
    list->requestFromServer();
    manager->deliver(pageReply({{"E00", 10.0f, 10.25f}, {"E01", 10.0f, 9.0f}, {"E02", 10.0f, 10.0f}}));
    EXPECT_EQ(table.flashes, (std::vector<std::string>{"-E01"}));
}

TEST_F(RecentlyViewedListTest, FieldPushesCases) {
    fill(1);
    table.visible = {0, 1};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 0, 12.0f)));
    struct Case {
        const char* name;
        int16_t valType;
        float value;
        float nominal, zde, zdf;
    };
    const Case cases[] = {
        {"previous close 0: no change to measure", 0, 0.0f, 12.0f, 0.0f, 0.0f},
        {"previous close 10", 0, 10.0f, 12.0f, 2.0f, 20.0f},
        {"another field changes nothing", 2, 99.0f, 12.0f, 2.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->deliver(floatPush("E00", c.valType, c.value));
        const auto& entry = *store->entries()[0];
        EXPECT_FLOAT_EQ(entry.nominal(), c.nominal);
        EXPECT_FLOAT_EQ(entry.zde(), c.zde);
        EXPECT_FLOAT_EQ(entry.zdf(), c.zdf);
    }
    // A push with no cached previous close: the change stays as it was, never the price itself.
    manager->deliver(lastSnapshotPush("E00", 12.5f));
    EXPECT_FLOAT_EQ(store->entries()[0]->zde(), 2.0f);
    EXPECT_FLOAT_EQ(store->entries()[0]->zdf(), 20.0f);
    // Codes without a channel are not this list's.
    manager->deliver(lastSnapshotPush("E77", 1.0f));
}

TEST_F(RecentlyViewedListTest, LeavingTheTabClosesEveryChannelAndStopsListening) {
    fill(5);
    table.visible = {0, 5};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 4, 1.0f)));
    manager->sent.clear();
    list->viewWillDisappear();
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"-E00", "-E01", "-E02", "-E03", "-E04"}));
    EXPECT_TRUE(list->subscribeItemCodes().empty());
    EXPECT_EQ(manager->subscriberCount(), 0u);
    manager->sent.clear();
    list->viewWillAppear();
    EXPECT_EQ(manager->pageRequests().size(), 1u);
}

TEST_F(RecentlyViewedListTest, ReLoginAsksAgainWhileShown) {
    fill(2);
    table.visible = {0, 2};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 1, 1.0f)));
    list->stop();  // the link dropped
    EXPECT_TRUE(list->subscribeItemCodes().empty());
    manager->sent.clear();
    list->play();
    EXPECT_EQ(manager->pageRequests().size(), 1u);
    table.onScreen = false;
    list->play();
    EXPECT_EQ(manager->pageRequests().size(), 1u);
}

TEST_F(RecentlyViewedListTest, SelectionAndPaging) {
    fill(4);
    table.visible = {0, 4};
    // Clicking the row shown last does nothing; another row is shown once its pause is over.
    list->onItemChangeWithStockCode("E01");
    EXPECT_EQ(table.selected, 1);
    EXPECT_FALSE(list->tableViewAction(1));
    EXPECT_TRUE(list->tableViewAction(2));
    EXPECT_FALSE(list->selectedCode());
    EXPECT_TRUE(list->tableViewAction(2));  // the selection change of the same click schedules anew
    list->selectRowForIndex(2);
    EXPECT_EQ(delegate.shown, (std::vector<std::string>{"price E02", "row E02"}));
    EXPECT_FALSE(list->tableViewAction(-1));

    struct Case {
        const char* name;
        std::optional<std::string> current;
        bool forward;
        int64_t selects;
        bool canForward, canBackward;
    };
    const Case cases[] = {
        {"next from the last wraps", "E03", true, 0, false, true},
        {"previous from the first stays", "E00", false, 0, true, false},
        {"next with none selects the second", std::nullopt, true, 1, false, true},
        {"previous with none selects the first", std::nullopt, false, 0, false, true},
        {"next steps", "E01", true, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.current) {
            list->onItemChangeWithStockCode(*c.current);
        } else {
            list->tableViewAction(3);  // a pending show clears the current code
        }
        EXPECT_EQ(list->canScrollWheelNext(true), c.canForward);
        EXPECT_EQ(list->canScrollWheelNext(false), c.canBackward);
        list->onScrollWheelNext(c.forward);
        EXPECT_EQ(table.selected, c.selects);
    }
}

TEST_F(RecentlyViewedListTest, EmptyListPagesNothing) {
    EXPECT_FALSE(list->canScrollWheelNext(true));
    list->onScrollWheelNext(true);
    EXPECT_EQ(table.selected, RecentlyViewedView::kNoRow);
    list->viewWillAppear();
    EXPECT_TRUE(manager->pageRequests().empty());
    EXPECT_TRUE(delegate.shown.empty());
}

TEST_F(RecentlyViewedListTest, AChangeMadeByAnotherListOfTheUserRedrawsThisOne) {
    auto other = std::make_shared<RecentlyViewedList>(store, manager);
    fill(2);
    list->onItemChangeWithStockCode("E01");
    const int reloads = table.reloads;
    other->addPortpolioToRecentlyWithStockCode("A000001");
    EXPECT_EQ(table.reloads, reloads + 1);
    EXPECT_EQ(list->dataSource().front()->stockCode(), "A000001");
    EXPECT_EQ(table.selected, 2);  // E01 kept its highlight, one row further down
}

// A security added while the list shows gets its quote at once: the rows in view are asked for again and
// their channels follow once the reply is in. Another list's quotes for the same rows ask nothing more.
TEST_F(RecentlyViewedListTest, ASecurityAddedWhileTheListShowsIsAskedForAtOnce) {
    fill(3);
    table.visible = {0, 3};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 2, 10.0f)));
    manager->sent.clear();
    list->addPortpolioToRecentlyWithStockCode("A000001");
    auto requests = manager->pageRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->itemCodes(), (std::vector<std::string>{"A000001", code(0), code(1)}));
    std::vector<Quote> reply = {{"A000001", 8.0f, 8.5f}};
    for (const auto& quote : quotes(0, 1, 10.0f))
        reply.push_back(quote);
    manager->deliver(pageReply(reply));
    EXPECT_GT(list->dataSource().front()->nominal(), 0.0f);
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"-" + code(2), "+A000001"}));
    // The other list of the user replaces the same rows with its own reply: nothing is asked again.
    manager->sent.clear();
    const auto other = std::make_shared<RecentlyViewedList>(store, manager);
    TableLog otherTable(*store);
    otherTable.visible = {0, 3};
    other->setView(&otherTable);
    other->viewWillAppear();
    manager->deliver(pageReply(reply));
    EXPECT_EQ(manager->pageRequests().size(), 1u);  // the other list's own
    other->setView(nullptr);
}

TEST_F(RecentlyViewedListTest, TheListFollowsAChangeOfUser) {
    fill(2);
    table.visible = {0, 2};
    list->viewWillAppear();
    manager->deliver(pageReply(quotes(0, 1, 1.0f)));
    auto next = std::make_shared<RecentlyViewedStore>(std::nullopt);
    list->setStoreProvider([&next] { return next; });
    manager->sent.clear();
    list->addPortpolioToRecentlyWithStockCode("A000001");
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"-E00", "-E01"}));
    EXPECT_EQ(next->getAllStockCodes(), (std::vector<std::string>{"A000001"}));
    EXPECT_EQ(store->entries().size(), 2u);  // the previous user's list is left as it was
    EXPECT_FALSE(list->selectedCode());
}

}  // namespace
}  // namespace kq
