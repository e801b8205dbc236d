/*
 * Runs a quote summary for one delayed-quote Hong Kong user from a generated local server through
 * to the captions on screen. The fixture writes a data root, starts the server over it, logs a
 * manager in and publishes that manager through the shared request proxy; the test then selects a
 * stock and compares the view with the manager's report. The manager's clock is manual, so waiting
 * is done through the fixture's pump, which moves the clock as well as the event queues. Teardown
 * undoes the chain from the client end, with the server last.
 */
#include "DepthTestRights.h"
#include "ScreenTest.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/depth/ui/TradeDetailDataView.h"
#include "features/trade/depth/ui/TradeDetailDataViewController.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "foundation/AppUser.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "ui/controls/NSRefreshButton.h"

#include <QApplication>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A user whose Hong Kong quotes are delayed and who has no broker: the trading window's quote summary on the
// real market-data chain against the local market's quote server.
class DelayedQuoteSummaryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        // The same hours object dates the data root and drives the quote desk, so the written
        // files and the live quotes agree on the trading day.
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        // A failed ASSERT here leaves SetUp at once and skips the test body, but TearDown still
        // runs; that is why TearDown checks its pointers for null.
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        // The lookup result is used directly, so the market has to be added on the line before.
        group->findMarketWithType('E')->addToStockCopyFromStock(kCode, CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        // The login waits through pump, so m_clock and m_manager must exist by now and the server
        // must already be started.
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "summary", [this](const auto& p) { return pump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_user.types = {{kCode, "A"}};
        m_user.names = {{kCode, "腾讯控股"}};
        m_user.hkAuthority = TradingQuoteRights::kHkDelayed;
    }
    void TearDown() override {
        // The proxy is shared beyond this fixture; clearing it keeps later tests from reaching
        // this test's manager.
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the link's end queued runs before the next test.
        test::drainMainQueue();
        if (m_server) m_server->stop();
        ScreenTest::TearDown();
    }

    // Events and the main queue until `done`; the send queue paces keyed requests on the manager's clock.
    bool pump(const std::function<bool()>& done) {
        // The limit is real time, while the manager sees one second pass per round: 50 rounds move
        // its clock 50 seconds however quickly they run. A condition that already holds returns
        // true without moving the clock.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(done, 1ms);
            m_clock->advance(1s);
        }
        return true;
    }

    static constexpr const char* kCode = "E00700";
    TempDir m_dir;
    DepthTestUser m_user;
    AppUser m_signedIn;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    // One clock is shared by the manager and pump; with a separate one, advancing it would not
    // move the manager's time.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

// The delayed quote is the user's quote: the summary shows it in full, as the market data holds it, with or
// without a broker (a click quote makes only the depth real time); the refresh button stays for the basic
// market price level.
TEST_F(DelayedQuoteSummaryTest, DelayedUserWithoutBrokerSeesTheWholeQuote) {
    TradeWindowSelection selection;
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    // Passed by address: the user is a fixture member and so outlives the part, which is local to
    // the test.
    dependencies.user = &m_signedIn;
    dependencies.port = m_manager;
    dependencies.pieces = TradeQuoteDepthPart::Pieces::Summary;
    dependencies.tradeLinked = [](const std::string&) { return false; };
    TradeQuoteDepthPart part(selection, dependencies);
    part.resize(360, 90);
    part.show();
    // Selected after the part is built and shown, so the summary has to follow a change of
    // selection.
    selection.setStockCode(kCode);
    TradeDetailDataView* view = part.summary()->mTradeDetailDataView();
    // Waits for both ends of the chain: a report with a previous close, and a name already drawn
    // into the view. Checking the report alone could read the captions too early.
    ASSERT_TRUE(pump([&] {
        const auto report = m_manager->itemReportOfStockCode(kCode);
        return report && report->prevclose() != 0 && !view->stockNameTextField()->text().isEmpty();
    }));
    const auto report = m_manager->itemReportOfStockCode(kCode);
    ASSERT_TRUE(report);
    EXPECT_EQ(view->stockNameTextField()->text(), QStringLiteral("腾讯控股"));
    // The market letter is dropped and a suffix added: "E00700" shows as "00700.HK".
    EXPECT_EQ(view->labelcodetext()->text(), "00700.HK");
    // The expected price is formatted from the report itself, because the quotes are generated and
    // no literal is fixed here.
    EXPECT_EQ(view->labeyespricetext()->text().toStdString(),
              ReportBase::formatPrice(std::string_view(kCode), static_cast<double>(report->prevclose())));
    // These values can move with the quote, so the check is only that each caption holds something
    // other than the "--" placeholder.
    for (const TradeDetailDataView::Caption* value :
         {view->labenowpricetext(), view->labezdetext(), view->labezdbltext(), view->labelhightpricetext(),
          view->labellowpricetext(), view->labelopenpricetext(), view->labelVoltext(),
          view->labelmoneytext()}) {
        EXPECT_FALSE(value->text().isEmpty());
        EXPECT_NE(value->text(), "--");
    }
    EXPECT_FALSE(view->bloueReflshButton()->isVisible());
}

}  // namespace
}  // namespace kq::test
