#include "ScreenTest.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/MiniKlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <QApplication>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using AfterOpenExchange = localmarket::SecurityUniverse::Exchange;

constexpr auto kAfterOpenWait = 10s;
constexpr int kAfterOpenMinutes = 5;
constexpr const char* kAfterOpenHongKongCode = "E00700";
constexpr const char* kAfterOpenTaiwanCode = "W2330";

// The local market's session clock a few minutes after the open: the test moves its wall clock minute by
// minute and trades the chart's security in each minute, then opens the chart and lets nothing trade any
// more. What the chart shows comes from the first reply alone.
class TimeSharingAfterOpenMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        registerQuoteMessages();
        registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto start = std::chrono::system_clock::now();
        const auto offset = m_offset;
        m_hours = std::make_shared<const localmarket::MarketHours>(
            localmarket::MarketHours::Mode::Session,
            [start, offset] { return start + std::chrono::seconds(offset->load()); });
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(*m_universe, m_dir / "root", &error,
                                                       m_hours->today(AfterOpenExchange::HongKong)))
            << error;
        // Rate 0: the desk's own thread makes no trade; tick() makes them.
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 0.0, m_hours);
        m_quotes->setTradeObserver([this](size_t traded, double, int64_t) {
            if (traded == m_watched) ++m_trades;
        });
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        // The history engine that turns the day's ticks into minutes, as the terminal installs it at log-in.
        CHistoryFile::install(std::make_shared<KQHistoryServices>(m_manager));
        // The markets the terminal loads from the files at log-in, with the two securities charted here.
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        group->addMarketWithType('W', (m_dir / "market").string(), "TW");
        group->findMarketWithType('E')->addToStockCopyFromStock(kAfterOpenHongKongCode, CStock::create());
        group->findMarketWithType('W')->addToStockCopyFromStock(kAfterOpenTaiwanCode, CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        // The cache's own requests go out through the proxy, as in the terminal.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "open", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        m_mini.reset();
        m_screen.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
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
        const auto deadline = std::chrono::steady_clock::now() + kAfterOpenWait;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil([] { return false; }, 1ms);
            // The send queue paces keyed requests on the manual clock.
            m_clock->advance(100ms);
        }
        return true;
    }

    // Trades `code` in each of the first minutes of its session; answers whether every minute had a trade.
    bool tradeTheFirstMinutes(const std::string& code) {
        const auto* security = m_universe->find(code);
        if (!security) return false;
        m_watched = static_cast<size_t>(security - m_universe->securities().data());
        for (int minute = 0; minute < kAfterOpenMinutes; ++minute) {
            m_offset->store(minute * 60 + 10);
            const uint64_t before = m_trades;
            for (int round = 0; round < 2000 && m_trades == before; ++round)
                m_quotes->tick(50);
            if (m_trades == before) return false;
        }
        m_offset->store(kAfterOpenMinutes * 60);
        return true;
    }

    // The distinct minutes of a time-sharing item's points.
    static std::set<int32_t> minutesOf(const std::shared_ptr<KlineItem>& item) {
        std::set<int32_t> minutes;
        const auto* fs = dynamic_cast<const KlineItemFS*>(item.get());
        if (fs && fs->fsData()) {
            for (const auto& point : *fs->fsData())
                minutes.insert(point.time() / 100);
        }
        return minutes;
    }

    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<std::atomic<int64_t>> m_offset = std::make_shared<std::atomic<int64_t>>(0);
    std::shared_ptr<const localmarket::MarketHours> m_hours;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::atomic<size_t> m_watched{0};
    std::atomic<uint64_t> m_trades{0};
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;
    std::unique_ptr<MiniKlineViewController> m_mini;
};

TEST_F(TimeSharingAfterOpenMarketTest, OpenedAfterTheOpenItShowsEveryMinuteTraded) {
    ASSERT_TRUE(tradeTheFirstMinutes(kAfterOpenHongKongCode));
    m_bars = std::make_unique<ChartViewController>(m_manager);
    m_minutes = std::make_unique<TimeSharingViewController>(m_manager);
    m_screen = std::make_unique<KlineViewController>(m_manager, *m_bars, *m_minutes);
    m_screen->view()->resize(900, 600);
    m_screen->view()->show();
    m_screen->setStock(kAfterOpenHongKongCode);
    // No trade follows: the minutes come from the first reply.
    EXPECT_TRUE(pumpUntil([&] {
        return minutesOf(m_minutes->item()).size() >= static_cast<size_t>(kAfterOpenMinutes);
    })) << minutesOf(m_minutes->item()).size()
        << " minutes shown";
}

// A Taiwan security is charted in the sessions the terminal gives every market without hours of its own;
// the local market trades it in those.
TEST_F(TimeSharingAfterOpenMarketTest, TheTaiwanMiniChartDrawsTheDaysLine) {
    ASSERT_TRUE(tradeTheFirstMinutes(kAfterOpenTaiwanCode));
    m_mini = std::make_unique<MiniKlineViewController>(m_manager);
    m_mini->setKnownCode([](const std::string&) { return true; });
    m_mini->setRights({[](const std::string&) { return true; }, [](const std::string&) { return false; }});
    m_mini->view()->resize(300, 250);
    m_mini->onItemChangeWithStockCode(kAfterOpenTaiwanCode);
    m_mini->view()->show();
    EXPECT_TRUE(pumpUntil([&] {
        return minutesOf(m_mini->item()).size() >= static_cast<size_t>(kAfterOpenMinutes);
    })) << minutesOf(m_mini->item()).size()
        << " minutes shown";
}

}  // namespace
}  // namespace kq::test
