#include "ScreenTest.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteChannels.h"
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
#include <memory>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kReadsWait = 10s;
constexpr const char* kReadsCode = "E00700";

// Today's time-sharing chart on its own (as the trading window and the status bar's ticker show it) on the
// real market-data chain against the local market's quote server, whose market moves only when the test
// ticks it: the chart reads the day again for trades of its security, never for a still market.
class TimeSharingReadsMarketTest : public ScreenTest {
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
        const auto* security = m_universe->find(kReadsCode);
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
            *m_manager, m_clock, *m_server, "reads", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        m_chart.reset();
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
        const auto deadline = std::chrono::steady_clock::now() + kReadsWait;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil([] { return false; }, 1ms);
            m_clock->advance(100ms);  // the send queue paces keyed requests on it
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
    std::unique_ptr<TimeSharingViewController> m_chart;
    std::shared_ptr<int> m_channelSender = std::make_shared<int>(0);
};

TEST_F(TimeSharingReadsMarketTest, AShownChartReadsForTradesOnlyNotEachSecond) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager);
    int loaded = 0;
    QObject::connect(m_chart.get(), &TimeSharingViewController::dayLoaded, [&loaded](int) { ++loaded; });
    m_chart->view()->resize(900, 500);
    m_chart->setStock(kReadsCode);
    m_chart->view()->show();
    ASSERT_TRUE(m_chart->isReadingLive());
    // The host's channel brings the security's pushes; its opening frames are heard, then the market stands
    // still.
    sendQuoteChannels(m_manager, {kReadsCode}, true, QuoteChannel::kLevel10, m_channelSender);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->liveQuotes().updatesHeard() >= 1 && loaded >= 1; }));
    runFor(300ms);
    const int readsStill = m_chart->cacheReads();
    ASSERT_TRUE(pumpUntil([&] { return loaded >= readsStill; })) << "the reads started so far come back";

    // Longer than the once-a-second read this chart used to make.
    runFor(1500ms);
    EXPECT_EQ(m_chart->cacheReads(), readsStill) << "a still market was read again";

    for (int round = 0; round < 100 && m_trades < 3; ++round) {
        m_quotes->tick(20);
        runFor(20ms);
    }
    const uint64_t trades = m_trades;
    ASSERT_GT(trades, 0u);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->cacheReads() > readsStill; })) << "a trade was not read";
    ASSERT_TRUE(pumpUntil([&] { return loaded >= m_chart->cacheReads(); }));
    EXPECT_LE(static_cast<uint64_t>(m_chart->cacheReads() - readsStill), trades);

    // Hidden, the chart follows nothing.
    m_chart->view()->hide();
    EXPECT_FALSE(m_chart->isReadingLive());
    sendQuoteChannels(m_manager, {kReadsCode}, false, QuoteChannel::kLevel10, m_channelSender);
}

}  // namespace
}  // namespace kq::test
