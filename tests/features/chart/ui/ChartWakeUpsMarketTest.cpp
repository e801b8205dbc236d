#include "ScreenTest.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kMarketWait = 10s;
constexpr const char* kWakeUpCode = "E00700";

// The full chart screen and a mini chart of one security on the real market-data chain against the local
// market's quote server, whose market moves only when the test ticks it: with no trade the charts are never
// woken, and with trades they hear at most one routed update per trade of their security.
class ChartWakeUpsMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        // Rate 0: the desk's own thread makes no trade; tick() makes them.
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 0.0, hours);
        const auto* security = m_universe->find(kWakeUpCode);
        ASSERT_NE(security, nullptr);
        const auto index = static_cast<size_t>(security - m_universe->securities().data());
        m_quotes->setTradeObserver([this, index](size_t traded, double, int64_t) {
            if (traded == index) ++m_trades;
        });
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "wake", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        m_mini.reset();
        m_screen.reset();
        m_bars.reset();
        m_minutes.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (m_server) m_server->stop();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kMarketWait;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil([] { return false; }, 1ms);
            // The send queue paces keyed requests on the manual clock: the chart's open waits its turn behind
            // the day's ticks request.
            m_clock->advance(100ms);
        }
        return true;
    }
    // Runs the event loop and the main queue for `stretch` of steady time, whatever happens meanwhile.
    static void runFor(std::chrono::milliseconds stretch) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < stretch.count()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil([] { return false; }, 1ms);
        }
    }
    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::atomic<uint64_t> m_trades{0};
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;
    std::unique_ptr<CorrectMiniKlineViewController> m_mini;
};

TEST_F(ChartWakeUpsMarketTest, ChartsWakeOnlyForTradesOfTheirSecurity) {
    m_bars = std::make_unique<ChartViewController>(nullptr);
    m_minutes = std::make_unique<TimeSharingViewController>(nullptr);
    m_screen = std::make_unique<KlineViewController>(m_manager, *m_bars, *m_minutes);
    m_screen->view()->resize(900, 600);
    m_screen->view()->show();
    m_screen->setStock(kWakeUpCode);
    m_mini = std::make_unique<CorrectMiniKlineViewController>(m_manager);
    m_mini->setKnownCode([](const std::string& code) { return code.size() == 6; });
    m_mini->view()->resize(320, 230);
    m_mini->onItemChangeWithStockCode(kWakeUpCode);
    m_mini->view()->show();
    ASSERT_TRUE(pumpUntil([&] { return m_mini->is_DisplayInScreen() && !m_screen->channelCode().empty(); }));
    // The channel's opening frames are heard; then the market stands still.
    ASSERT_TRUE(pumpUntil([&] { return m_screen->liveQuotes().updatesHeard() >= 1; }));
    runFor(200ms);
    const uint64_t screenOpened = m_screen->liveQuotes().updatesHeard();
    const uint64_t miniOpened = m_mini->liveQuotes().updatesHeard();
    const int redrawsBefore = m_screen->liveRedraws() + m_mini->liveRedraws();
    runFor(1s);
    EXPECT_EQ(m_screen->liveQuotes().updatesHeard(), screenOpened) << "the chart screen woke with no trade";
    EXPECT_EQ(m_mini->liveQuotes().updatesHeard(), miniOpened) << "the mini chart woke with no trade";
    EXPECT_EQ(m_screen->liveRedraws() + m_mini->liveRedraws(), redrawsBefore);

    // Rounds of trades across the market: each chart hears no more updates than its security traded.
    for (int round = 0; round < 100 && m_trades < 10; ++round) {
        m_quotes->tick(20);
        runFor(20ms);
    }
    const uint64_t trades = m_trades;
    ASSERT_GT(trades, 0u);
    ASSERT_TRUE(pumpUntil([&] {
        return m_screen->liveQuotes().updatesHeard() > screenOpened &&
               m_mini->liveQuotes().updatesHeard() > miniOpened;
    }));
    runFor(300ms);
    EXPECT_LE(m_screen->liveQuotes().updatesHeard() - screenOpened, trades);
    EXPECT_LE(m_mini->liveQuotes().updatesHeard() - miniOpened, trades);
    EXPECT_GT(m_screen->liveRedraws() + m_mini->liveRedraws(), redrawsBefore) << "no redraw for the trades";
}

}  // namespace
}  // namespace kq::test
