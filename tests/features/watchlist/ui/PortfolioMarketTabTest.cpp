#include "ListFrames.h"
#include "ScreenTest.h"

#include "features/watchlist/core/PortfolioMarketList.h"
#include "features/watchlist/ui/PortfolioMarketViewController.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/transport/KQDispatchProtocol.h"
#include "marketdata/transport/KQRDSDataManagerProtocol.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "ui/KQTableHeaderView.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/NSSelectedButton.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

// The tab's side of the market-data manager: requests recorded, real reply frames handed to the subscribers.
class PageManager : public KQRDSDataManagerProtocol {
public:
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    KQSubscription subscribeWithSender(std::weak_ptr<KQDispatchProtocol> subscriber) override {
        const uint64_t id = m_next++;
        m_subscribers[id] = std::move(subscriber);
        return KQSubscription([this, id] { m_subscribers.erase(id); });
    }
    bool sendRequestData(const Bytes&, int32_t) override { return true; }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string&,
                     std::weak_ptr<void>) override {
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request))
            pages.push_back(page);
    }
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string&) const override { return nullptr; }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    void deliver(const std::shared_ptr<VEZBaseResponse>& response) {
        const auto subscribers = m_subscribers;
        for (const auto& [id, weak] : subscribers) {
            if (auto subscriber = weak.lock())
                subscriber->onReceiveResponse(response);
        }
    }

    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pages;

private:
    std::map<uint64_t, std::weak_ptr<KQDispatchProtocol>> m_subscribers;
    uint64_t m_next = 0;
};

class PortfolioMarketTabTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MainQueue::shared().bindToCurrentThread();
        OwnerTimers::setClock(m_clock);
        m_token = m_center->addObserver("", [this](const Notification& note) { m_notes.push_back(note); });
    }
    void TearDown() override {
        m_screens.clear();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    PortfolioMarketViewController& makeScreen() {
        PortfolioMarketList::Environment environment;
        environment.manager = m_manager;
        environment.contractsCode = [this] { return m_watchlist; };
        environment.localized = [](std::string_view key) { return std::string(key); };
        PortfolioMarketViewController::Hooks hooks;
        hooks.openStock = [this](const PortfolioMarketList::Rows& rows, int64_t index) {
            m_opened = {rows.size(), index};
        };
        hooks.stockName = [](const std::string& code) { return "名" + code; };
        hooks.sameColumnOrder = [this](const Codes& order) { return order == m_savedOrder; };
        hooks.saveColumnOrder = [this](const Codes& order) { m_savedOrder = order; };
        auto screen = std::make_unique<PortfolioMarketViewController>(
            std::move(hooks), PortfolioMarketList::create(std::move(environment)));
        screen->setNotificationCenter(m_center.get());
        screen->view()->resize(900, 600);
        m_screens.push_back(std::move(screen));
        return *m_screens.back();
    }

    void show(PortfolioMarketViewController& screen) {
        screen.view()->show();
        QApplication::processEvents();
        advance(0.1);
    }

    void advance(double seconds) {
        m_clock->advance(OwnerTimers::durationFromSeconds(seconds));
        MainQueue::shared().runUntil([] { return false; }, std::chrono::milliseconds(1));
        QApplication::processEvents();
    }

    std::shared_ptr<VEZQueryPageSnapShotResponse> replyTo(const VEZQueryPageSnapShotRequest& request,
                                                          const Codes& codes) {
        lists::Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.byType = 2;
        head.className = "custom";
        std::vector<lists::Quote> quotes;
        for (const auto& code : codes)
            quotes.push_back({code, 10.0f, 11.0f, 11.5f, 9.5f, 100, 1000, ""});
        return lists::pageReply(head, quotes);
    }

    std::vector<Notification> notesNamed(std::string_view name) const {
        std::vector<Notification> found;
        for (const auto& note : m_notes) {
            if (note.name == name)
                found.push_back(note);
        }
        return found;
    }

    Codes m_watchlist = {"E00700", "NAAPL", "A000001", "E00005", "NTSLA"};
    Codes m_savedOrder;
    std::pair<size_t, int64_t> m_opened{0, -1};
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    ObserverToken m_token;
    std::vector<Notification> m_notes;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<PageManager> m_manager = std::make_shared<PageManager>();
    std::vector<std::unique_ptr<PortfolioMarketViewController>> m_screens;
};

TEST_F(PortfolioMarketTabTest, AppearingBuildsTheRowsAndTheFilterBarNarrowsThem) {
    auto& screen = makeScreen();
    show(screen);
    EXPECT_EQ(screen.list().rows().size(), m_watchlist.size());
    ASSERT_FALSE(m_manager->pages.empty());
    EXPECT_EQ(m_manager->pages.back()->itemCodes(), m_watchlist);

    QTest::mousePress(screen.menuView()->buttonAtIndex(2), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(screen.list().cMarket(), PortfolioMarketList::kMarketUS);
    EXPECT_EQ(screen.list().currBlockStock(), (Codes{"NAAPL", "NTSLA"}));
    EXPECT_EQ(screen.tableView()->model()->rowCount(), 2);
    EXPECT_EQ(m_manager->pages.back()->itemCodes(), (Codes{"NAAPL", "NTSLA"}));
}

TEST_F(PortfolioMarketTabTest, APageFillsTheRowsAndTheSelectionIsAnnounced) {
    auto& screen = makeScreen();
    show(screen);
    const auto request = m_manager->pages.back();
    const int64_t count = request->pageCount();
    Codes sorted(m_watchlist.rbegin(), m_watchlist.rend());
    sorted.resize(static_cast<size_t>(count));
    m_manager->deliver(replyTo(*request, sorted));
    EXPECT_EQ(screen.list().rows()[0]->itemCode(), sorted[0]);
    EXPECT_EQ(screen.selectedRow(), 0);
    advance(PortfolioMarketViewController::kSelectionDelay);
    const auto announced = notesNamed(PortfolioMarketViewController::kNotificationCurrentSelectedStock);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().userInfo["stockCode"], sorted[0]);
    EXPECT_EQ(announced.back().userInfo["stockName"], "名" + sorted[0]);
    EXPECT_EQ(screen.selectedCode(), sorted[0]);

    screen.openRow(1);
    EXPECT_EQ(m_opened, (std::pair<size_t, int64_t>{m_watchlist.size(), 1}));
    screen.openRow(static_cast<int64_t>(m_watchlist.size()));
    EXPECT_EQ(m_opened.second, 1);
}

TEST_F(PortfolioMarketTabTest, AHeaderClickAsksTheServerToSort) {
    auto& screen = makeScreen();
    show(screen);
    const int logical = screen.tableView()->columnIndex("nowprice");
    ASSERT_GE(logical, 0);
    const size_t before = m_manager->pages.size();
    screen.tableView()->onHeaderClicked(logical);
    ASSERT_EQ(m_manager->pages.size(), before + 1);
    EXPECT_EQ(m_manager->pages.back()->sortID(), 6);
    EXPECT_FALSE(m_manager->pages.back()->isASC());
    const TableColumn* column = screen.tableView()->headerView()->column(logical);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->indicator, TableColumn::Indicator::Descending);
    for (const auto& row : screen.list().rows())
        EXPECT_TRUE(row->itemCode().empty());
}

TEST_F(PortfolioMarketTabTest, ColumnMovesKeepTheFirstThreeAndReachEveryOpenTable) {
    auto& screen = makeScreen();
    auto& other = makeScreen();
    show(screen);
    show(other);
    QHeaderView* header = screen.tableView()->horizontalHeader();
    const Codes start = screen.columnIdentifiesOfTableView();
    ASSERT_GT(start.size(), 6u);

    header->moveSection(4, 1);
    EXPECT_EQ(screen.columnIdentifiesOfTableView(), start);
    EXPECT_TRUE(notesNamed(PortfolioMarketViewController::kNotificationColumnDidChange).empty());

    header->moveSection(4, 6);
    const Codes moved = screen.columnIdentifiesOfTableView();
    EXPECT_NE(moved, start);
    EXPECT_EQ(m_savedOrder, moved);
    const auto posted = notesNamed(PortfolioMarketViewController::kNotificationColumnDidChange);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].userInfo["NSOldColumn"], 4);
    EXPECT_EQ(posted[0].userInfo["NSNewColumn"], 6);
    // The other open table repeated the move and posted nothing of its own.
    EXPECT_EQ(other.columnIdentifiesOfTableView(), moved);
}

TEST_F(PortfolioMarketTabTest, DisappearingStopsTheRefreshAndThePushes) {
    auto& screen = makeScreen();
    show(screen);
    EXPECT_TRUE(screen.list().isShown());
    screen.view()->hide();
    QApplication::processEvents();
    EXPECT_FALSE(screen.list().isShown());
    EXPECT_EQ(OwnerTimers::pendingCount(&screen), 0u);
}

}  // namespace
}  // namespace kq::test
