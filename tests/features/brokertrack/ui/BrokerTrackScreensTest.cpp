#include "ScreenTest.h"
#include "features/brokertrack/ui/KQBrokerBaseViewController.h"
#include "features/brokertrack/ui/KQBrokerRankingViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerView_buy_sell_Controller.h"
#include "features/brokertrack/ui/KQBrokerTrackAllViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackTop10ViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackViewController.h"
#include "features/brokertrack/ui/KQBroketAlertViewController.h"
#include "foundation/AppUser.h"
#include "localmarket/BrokerHoldingsDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"

#include <QLabel>

namespace kq {
namespace {

using namespace std::chrono_literals;

// The service batches requests on its clock: the pump moves the manual clock on while it waits.
std::shared_ptr<ManualClock>& brokerScreensClock() {
    static auto clock = std::make_shared<ManualClock>();
    return clock;
}

bool brokerScreensPump(const std::function<bool()>& predicate) {
    return test::pumpEventsUntil(
        [&] {
            if (MainQueue::shared().runUntil(predicate, 1ms)) return true;
            brokerScreensClock()->advance(100ms);
            return false;
        },
        20s);
}

// The screens against the local market's broker desk over the real market-data chain.
class BrokerTrackScreensTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        registerQuoteMessages();
        registerHistoryMessages();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        CBnFile::shareInstance().setJianPinQueue(nullptr);
        ASSERT_TRUE(CBnFile::shareInstance().initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2",
                                                                  m_dir / "root/bin/HKBN3.CSV"));
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 1e-9, hours);
        m_quotes->tick(20000);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "brokerScreens",
            [](const auto& p) { return brokerScreensPump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (m_server) m_server->stop();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
        test::ScreenTest::TearDown();
    }

    test::TempDir m_dir;
    std::shared_ptr<ManualClock> m_clock = brokerScreensClock();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

TEST_F(BrokerTrackScreensTest, EveryTabFillsAndARankingDoubleClickTracksUntilEsc) {
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.tabView()->selectItemAtIndex(0);

    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    KQBrokerTrackAllViewController& holdings = *page.trackVC()->allBrokerVC();
    ASSERT_EQ(page.trackVC()->mStockCode(), "E00700");
    EXPECT_TRUE(page.trackVC()->mAll()) << page.searchView()->popUPButton()->selectedItemIndex();
    EXPECT_EQ(holdings.rows().mode(), BrokerTrackMode::BrokersOfStock);
    ASSERT_TRUE(brokerScreensPump([&] { return !holdings.rows().rows().empty(); }));
    EXPECT_TRUE(page.trackVC()->isTopTenShown());
    EXPECT_EQ(holdings.rows().summary().size(), 2u);
    test::saveShot(*page.view(), "broker-tracking");

    page.tabView()->selectItemAtIndex(1);
    EXPECT_FALSE(page.searchView()->isVisible());
    ASSERT_TRUE(brokerScreensPump([&] { return page.alertVC()->rows().size() > 0; }));
    test::saveShot(*page.view(), "broker-holding-changes");

    page.tabView()->selectItemAtIndex(2);
    KQBrokerRankingViewController& ranking = *page.rankingVC();
    ASSERT_TRUE(brokerScreensPump([&] { return ranking.rows().size() > 0; }));
    test::saveShot(*page.view(), "broker-ranking");

    // A double click on a ranking row tracks that broker on the first tab; Esc brings the ranking back.
    // (The test bundle has no script table: a name written alike in both scripts is one the pop-up lists.)
    int64_t row = 0;
    while (static_cast<size_t>(row) < ranking.rows().size() &&
           ranking.rows().brokerAt(static_cast<size_t>(row)) != "中海") {
        ++row;
    }
    ASSERT_LT(static_cast<size_t>(row), ranking.rows().size());
    ranking.tableViewDoubleAction(row);
    EXPECT_EQ(page.tabView()->selectedIndex(), 0);
    EXPECT_EQ(page.trackVC()->mbrokerCode(), ranking.BrokerCode());
    EXPECT_FALSE(page.trackVC()->mAll());
    ASSERT_TRUE(brokerScreensPump([&] { return !holdings.rows().rows().empty(); }));
    page.cancelOperation();
    EXPECT_EQ(page.tabView()->selectedIndex(), 2);
    EXPECT_FALSE(page.actionLabel()->text().isEmpty());
}

TEST_F(BrokerTrackScreensTest, ADelayedUserSeesTheNotesAndStartsNoSearch) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    EXPECT_FALSE(page.trackVC()->mStockCode());
    EXPECT_FALSE(page.searchView()->actionLabel_yanshi()->isHidden());
    page.tabView()->selectItemAtIndex(2);
    EXPECT_EQ(page.actionLabel()->text(), QStringLiteral("延时行情，暂无数据"));
}

TEST_F(BrokerTrackScreensTest, TheSearchPageListsTheSeatsPositions) {
    const auto quote = m_quotes->simulation().quote(
        static_cast<size_t>(m_universe->find("E00700") - m_universe->securities().data()));
    int16_t seat = 0;
    for (const int16_t entry : quote.bidQueue) {
        if (seat == 0 && localmarket::BrokerHoldingsDesk::brokerOfSeat(entry)) seat = entry;
    }
    ASSERT_NE(seat, 0);
    KQBrokerSearchTableContainerViewController page(m_manager);
    page.view()->resize(1280, 600);
    page.view()->show();
    page.searchWithBrokerSeatNo(std::to_string(seat));
    EXPECT_FALSE(page.seats().empty());
    ASSERT_TRUE(brokerScreensPump(
        [&] { return page.positions()->lists().buyInt + page.positions()->lists().sellInt > 0; }));
    EXPECT_TRUE(page.buyTitle()->text().contains(QStringLiteral("(")));
    test::saveShot(*page.view(), "broker-search");
}

TEST_F(BrokerTrackScreensTest, TheTopTenPanelShowsTheStocksEstimate) {
    KQBrokerTrackTop10ViewController panel(m_manager);
    panel.setInStock(true);
    panel.setIsWindow(true);
    panel.view()->resize(KQBrokerTrackTop10ViewController::kPanelWidth,
                         KQBrokerTrackTop10ViewController::kPanelHeight);
    panel.onItemChangedWithStockCode("E00700", "所有券商", true);
    panel.view()->show();
    EXPECT_EQ(panel.tabCount(), 4);
    EXPECT_TRUE(panel.tipsLabel()->text().endsWith(QStringLiteral("%")));
    test::saveShot(*panel.view(), "broker-top-ten");
}

}  // namespace
}  // namespace kq
