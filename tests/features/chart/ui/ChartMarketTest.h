#pragma once

#include "ScreenTest.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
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
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/QuietPort.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq::test {

// The history engine is the process's, made once with the services of its first install: these follow the
// manager of the test that runs, whichever chart market test installed them first.
class FollowingHistoryServices : public HistoryServices {
public:
    static std::weak_ptr<KQRDSDataManager>& manager() {
        static std::weak_ptr<KQRDSDataManager> current;
        return current;
    }
    std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& code,
                                                               const void* sender) override {
        return KQHistoryServices(manager()).requestItemHisDataDayWithStockCode(code, sender);
    }
    std::vector<DayBarDiao> storedItemHisDataDayWithStockCode(const std::string& code) override {
        return KQHistoryServices(manager()).storedItemHisDataDayWithStockCode(code);
    }
    std::vector<DayBarDiao> requestItemHisDataMinuteWithStockCode(const std::string& code, const void* sender,
                                                                  int32_t periodArg) override {
        return KQHistoryServices(manager()).requestItemHisDataMinuteWithStockCode(code, sender, periodArg);
    }
    std::vector<VQMinutesTime> getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string& code,
                                                                              int32_t date) override {
        return KQHistoryServices(manager()).getStockHisOpenTime_TotalMinutes_WithStockCode(code, date);
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string& code) override {
        return KQHistoryServices(manager()).securityTypeOfStockCode(code);
    }
    std::optional<int32_t> listingDateOfStockCode(std::string_view code) override {
        return KQHistoryServices(manager()).listingDateOfStockCode(code);
    }
};

// The chart screens on the real market-data chain against the local market's quote server on loopback,
// whose market moves only when the test ticks it: the desk's own thread makes no trade. A test shapes the
// market with marketHours() and connectMarkets(), and ends its own screens in endScreens().
class ChartMarketTest : public ScreenTest {
protected:
    enum class History { Unread, Read };
    // `linkName` names the market-data link; `wait` bounds every pumpUntil(). With History::Read the link
    // reads the history replies and the history engine that turns the day's ticks into minutes is installed,
    // as the terminal does at log-in.
    ChartMarketTest(std::string linkName, std::chrono::seconds wait, History history)
        : m_linkName(std::move(linkName)), m_wait(wait), m_history(history) {}

    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        registerQuoteMessages();
        // Before the service is made: it takes the parser's tables as they stand.
        if (m_history == History::Read) registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        prepareUniverse(*m_universe);
        m_hours = marketHours();
        m_today = m_hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(*m_universe, m_dir / "root", &error, m_today))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 0.0, m_hours);
        m_quotes->setTradeObserver([this](size_t traded, double, int64_t) {
            if (traded == m_watched) ++m_trades;
        });
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        if (m_history == History::Read) {
            CHistoryFile::install(std::make_shared<FollowingHistoryServices>());
            FollowingHistoryServices::manager() = m_manager;
        }
        connectMarkets();
        if (HasFatalFailure()) return;
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, m_linkName, [this](const auto& p) { return pumpUntil(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        endScreens();
        m_screen.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_bars.reset();
        m_minutes.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Adds to the generated securities before the server's files are written.
    virtual void prepareUniverse(localmarket::SecurityUniverse& /*universe*/) {}
    // The market's session clock; the machine's by default.
    virtual std::shared_ptr<const localmarket::MarketHours> marketHours() {
        return std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
    }
    // What the terminal sets up between making its service and logging in.
    virtual void connectMarkets() {}
    // The test's own screens end before the chart screen and the link do.
    virtual void endScreens() {}

    // A market the terminal loads from the files at log-in, listing `codes`.
    struct MarketOf {
        char type;
        std::string name;
        std::vector<std::string> codes;
    };
    // Gives the cache these markets, and sends the cache's own requests through the proxy, as the terminal
    // does.
    std::shared_ptr<CMarketGroup> setMarkets(const std::vector<MarketOf>& markets) {
        auto group = std::make_shared<CMarketGroup>();
        for (const MarketOf& market : markets)
            group->addMarketWithType(market.type, (m_dir / "market").string(), market.name);
        for (const MarketOf& market : markets) {
            for (const std::string& code : market.codes)
                group->findMarketWithType(market.type)->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        return group;
    }

    // The Hong Kong market with all its securities, as the terminal loads it from its copy of the group file
    // that the start-up download leaves.
    std::shared_ptr<CMarketGroup> setHongKongMarket() {
        const auto groupPath = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        EXPECT_TRUE(groupPath);
        if (!groupPath) return nullptr;
        std::filesystem::create_directories(std::filesystem::path(*groupPath).parent_path());
        EXPECT_TRUE(AtomicFile::write(*groupPath, localmarket::DataRootWriter::groupFile(*m_universe)));
        m_manager->cacheManager()->loadGroupFile();
        MarketOf hongKong{'E', "HK", {}};
        for (const auto& security : m_universe->securities()) {
            if (security.exchange == localmarket::SecurityUniverse::Exchange::HongKong)
                hongKong.codes.push_back(security.code);
        }
        return setMarkets({hongKong});
    }

    // Counts the trades of `code` in m_trades from now on; false when the market has no such security.
    bool watchTradesOf(const std::string& code) {
        const auto* security = m_universe->find(code);
        if (!security) return false;
        m_watched = static_cast<size_t>(security - m_universe->securities().data());
        return true;
    }

    // The full chart screen of `code`, shown; its bar and minute charts read through `partsManager`.
    KlineViewController& openChartScreen(const std::string& code, std::shared_ptr<MarketDataPort> partsPort) {
        // Chart panels over a port that knows nothing read nothing of their own.
        if (!partsPort) partsPort = quietPort();
        m_bars = std::make_unique<ChartViewController>(partsPort);
        m_minutes = std::make_unique<TimeSharingViewController>(partsPort, AppUser::defaultUser());
        m_screen = std::make_unique<KlineViewController>(
            m_manager, *m_bars, *m_minutes, AppUser::defaultUser(), AppSetting::defaultSetting());
        m_screen->view()->resize(900, 600);
        m_screen->view()->show();
        m_screen->setStock(code);
        return *m_screen;
    }

    // Runs the event loop and the main queue until `predicate` holds, or false at the wait's end. The manual
    // clock follows the steady clock meanwhile: the send queue paces keyed requests on it (a chart's open
    // waits its turn behind the day's ticks request, and on one core a wait that held the clock never saw it
    // go out), and an exchange with the server times out on it, which a clock running ahead of the steady one
    // would call lost before a loaded machine had answered.
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + m_wait;
        auto moved = std::chrono::steady_clock::now();
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            m_clock->advance(now - moved);
            moved = now;
        }
        return true;
    }

    // Runs the event loop and the main queue for `stretch` of steady time, whatever happens meanwhile.
    // The manual clock moves with real time here too: the send queue's pace pause after each write waits on
    // it, and a stretch that held it still kept the next request (a channel's open) from going out.
    void runFor(std::chrono::milliseconds stretch) {
        const auto end = std::chrono::steady_clock::now() + stretch;
        pumpUntil([end] { return std::chrono::steady_clock::now() >= end; });
    }
    // Ticks the market until the watched security traded `atLeast` more times (or a hundred rounds went
    // by); how many it traded.
    uint64_t tradeWatched(uint64_t atLeast) {
        const uint64_t before = m_trades;
        for (int round = 0; round < 100 && m_trades < before + atLeast; ++round) {
            m_quotes->tick(20);
            runFor(std::chrono::milliseconds(20));
        }
        return m_trades - before;
    }

    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<const localmarket::MarketHours> m_hours;
    int32_t m_today = 0;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::atomic<size_t> m_watched{std::numeric_limits<size_t>::max()};
    std::atomic<uint64_t> m_trades{0};
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;

private:
    std::string m_linkName;
    std::chrono::seconds m_wait;
    History m_history;
};

}  // namespace kq::test
