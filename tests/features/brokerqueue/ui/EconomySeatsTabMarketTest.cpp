#include "features/brokerqueue/ui/EconomySeatsViewController.h"

#include "ScreenTest.h"
#include "features/brokerqueue/ui/EconomySeatsTable.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/MarketDataRoundTrip.h"
#include "support/QueuedWork.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

constexpr auto kTabWait = std::chrono::seconds(20);

// The broker-seats tab on the real market-data chain against the local market's quote server on loopback.
class EconomySeatsTabMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        registerQuoteMessages();
        registerHistoryMessages();
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(m_universe, 7, 0.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        // The requests it reads are what the tests count.
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        // The cache keeps quotes of the securities its markets list.
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "markets").string(), "E");
        for (const char* code : {"E00700", "E00005"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "brokerseats", [this](const auto& p) { return pumpUntil(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;

        EconomySeatsViewController::Hooks hooks;
        hooks.view.storedFilters = [] { return std::optional<EconomySeatFilters::Filters>(); };
        hooks.view.storeFilters = [](const EconomySeatFilters::Filters&) {};
        hooks.view.storedShowType = [] { return std::optional<std::string>(); };
        hooks.view.storeShowType = [](int16_t) {};
        hooks.view.hasPermission = [](const std::string&) { return true; };
        hooks.view.popUp = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
        hooks.view.center = m_center.get();
        m_tab = std::make_unique<EconomySeatsViewController>(m_manager, AppUser::defaultUser(),
                                                             AppSetting::defaultSetting(), std::move(hooks));
        m_tab->view()->resize(820, 220);
        // The level's first report comes through the main queue.
        kq::test::drainMainQueue();
    }
    void TearDown() override {
        m_tab.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds limit = kTabWait) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(std::chrono::milliseconds(10));
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
        }
        return true;
    }

    // A broker list asked and answered on the tab's link after all the tab asked has been written: the server
    // has read that by then, and what it pushed before has been heard.
    bool roundTrip(const std::string& code = "E00005") {
        // Past the send queue's throttle: the same list asked again is written.
        m_clock->advance(m_manager->groupManager()->throttleInterval());
        return roundTripOnMarketData(*m_manager, code, [this](const auto& p) { return pumpUntil(p); });
    }

    // The codes of the broker lists the server has read asked for, in their order.
    std::vector<std::string> brokerListsAsked() const {
        constexpr size_t kCodeAt = 41;  // in the whole frame, head included
        std::vector<std::string> codes;
        for (const auto& frame : m_server->peer().frames(VEZItemBrokersListRequest::kMessageType)) {
            if (frame.wire.size() < kCodeAt) continue;
            const auto* code = reinterpret_cast<const char*>(frame.wire.data()) + kCodeAt;
            codes.emplace_back(code, strnlen(code, frame.wire.size() - kCodeAt));
        }
        return codes;
    }

    localmarket::MarketSimulation::Quote quoteOf(const std::string& code) {
        const auto* security = m_universe.find(code);
        return m_quotes->simulation().quote(static_cast<size_t>(security - m_universe.securities().data()));
    }
    EconomySeatsView& seats() { return *m_tab->economySeatsView(); }
    bool shows(const localmarket::MarketSimulation::Quote& quote) {
        return seats().dataSource().size() == 10 &&
               seats().dataSource()[0]->MarketCode(1) == quote.bidQueue[0] &&
               seats().dataSellSource().size() == 10 &&
               seats().dataSellSource()[0]->MarketCode(1) == quote.askQueue[0];
    }

    const localmarket::SecurityUniverse m_universe = localmarket::SecurityUniverse::generate(7);
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<EconomySeatsViewController> m_tab;
};

TEST_F(EconomySeatsTabMarketTest, AShownTabFillsWithItsSecurityAndKeepsToIt) {
    m_tab->view()->show();
    m_tab->changeStockItem("E00700");
    ASSERT_TRUE(pumpUntil([&] { return shows(quoteOf("E00700")); }));
    EXPECT_FALSE(seats().isMasked());
    // The best prices above the tables come from the security's quote.
    EXPECT_TRUE(pumpUntil([&] {
        return seats().buyPriceLabel()->text().toDouble() > 0 &&
               seats().sellPriceLabel()->text().toDouble() > 0;
    })) << seats().buyPriceLabel()->text().toStdString();
    const int reloads = seats().tableView()->reloadCount();

    // Handing it the same security again asks for nothing more.
    const std::vector<std::string> asked = brokerListsAsked();
    m_tab->changeStockItem("E00700");
    kq::test::drainMainQueue();
    EXPECT_EQ(seats().tableView()->reloadCount(), reloads);

    m_tab->changeStockItem("E00005");
    ASSERT_TRUE(pumpUntil([&] { return shows(quoteOf("E00005")); }));
    EXPECT_EQ(m_tab->stockCode(), "E00005");
    // Requests go out in turn on the one link: once a later one is answered, the server has read every one
    // asked before it.
    ASSERT_TRUE(roundTrip("E00700"));
    std::vector<std::string> since = brokerListsAsked();
    ASSERT_GE(since.size(), asked.size());
    since.erase(since.begin(), since.begin() + static_cast<std::ptrdiff_t>(asked.size()));
    EXPECT_EQ(since, (std::vector<std::string>{"E00005", "E00700"}))
        << "the new security's and the later one";
}

TEST_F(EconomySeatsTabMarketTest, AHiddenTabAsksForNothingAndPaintsNothing) {
    const int before = seats().tableView()->reloadCount();
    m_tab->changeStockItem("E00700");
    kq::test::drainMainQueue();
    EXPECT_TRUE(seats().dataSource().empty());
    EXPECT_EQ(seats().tableView()->reloadCount(), before + 1) << "only the clearing of the stock change";
    EXPECT_TRUE(m_server->peer().frames(15049).empty());
    m_tab->view()->show();
    ASSERT_TRUE(pumpUntil([&] { return shows(quoteOf("E00700")); }));
    // Requests go out in turn on the one link: once a later one is answered, the server has read every one
    // asked before it, the hidden tab's among them.
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(brokerListsAsked(), (std::vector<std::string>{"E00700", "E00005"}))
        << "the shown tab's and the later one";
    m_tab->view()->hide();
    const int reloads = seats().tableView()->reloadCount();
    m_quotes->tick(2000);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(seats().tableView()->reloadCount(), reloads);
}

TEST_F(EconomySeatsTabMarketTest, ADelayedUserSeesTheSampleUntilTheLevelChanges) {
    m_tab->view()->show();
    m_tab->changeStockItem("E00700");
    ASSERT_TRUE(pumpUntil([&] { return shows(quoteOf("E00700")); }));

    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    ASSERT_TRUE(pumpUntil([&] { return seats().isMasked(); }));
    EXPECT_EQ(seats().dataSource()[0]->MarketCode(1), 8301);
    // Whatever the server sends meanwhile, the sample stays under the covers.
    m_quotes->tick(2000);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(seats().dataSource()[0]->MarketCode(1), 8301);
    saveShot(*m_tab->view(), "brokerqueue-tab-masked");

    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    ASSERT_TRUE(pumpUntil([&] { return !seats().isMasked() && shows(quoteOf("E00700")); }));
}

}  // namespace
}  // namespace kq::test
