// The trading window's mini chart across a restart of the market-data server, on the real market-data chain
// against the local market's quote server on loopback.
#include "../features/chart/ui/ChartMarketTest.h"

#include "app/AppTradeWindow.h"
#include "app/ClassOperations.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/KlineView.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/MarketLinkNotifications.h"
#include "support/QuietPort.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"

#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMiniChartCode = "E00700";
// The killed server's day runs this many minutes before the kill; the new one is in its first.
constexpr int kKilledMinutes = 4;

// The local market's clock moves only when the test moves it, minute by minute; the second server's
// session starts at its open again, as the local market's does when it starts.
class TradeMiniChartRestartTest : public ChartMarketTest {
protected:
    TradeMiniChartRestartTest() : ChartMarketTest("mini-restart", 10s, History::Read) {}

    std::shared_ptr<const localmarket::MarketHours> marketHours() override {
        return hoursFrom(std::chrono::system_clock::now());
    }
    std::shared_ptr<const localmarket::MarketHours> hoursFrom(std::chrono::system_clock::time_point start) {
        m_offset->store(0);
        return std::make_shared<const localmarket::MarketHours>(
            localmarket::MarketHours::Mode::Session,
            [start, offset = m_offset] { return start + std::chrono::seconds(offset->load()); });
    }
    void connectMarkets() override {
        setMarkets({{'E', "HK", {kMiniChartCode}}});
        ASSERT_TRUE(watchTradesOf(kMiniChartCode));
    }
    void endScreens() override { m_window.reset(); }

    // Trades the watched security in each of `minutes` minutes of the session from its open; the shares of
    // the first of them.
    int64_t tradeMinutes(int minutes) {
        int64_t firstShares = 0;
        for (int minute = 0; minute < minutes; ++minute) {
            m_offset->store(minute * 60 + 10);
            m_shares = 0;
            const uint64_t before = m_trades;
            for (int round = 0; round < 2000 && m_trades == before; ++round)
                m_quotes->tick(50);
            if (minute == 0) firstShares = m_shares;
        }
        m_offset->store(minutes * 60);
        return firstShares;
    }
    void watchShares() {
        m_quotes->setTradeObserver([this](size_t traded, double, int64_t shares) {
            if (traded != m_watched) return;
            ++m_trades;
            m_shares += shares;
        });
    }

    // Kills the server and starts another over the same files, its session at the open again, and logs in
    // to it as the terminal's log-in does, telling the screens.
    void restartServer() {
        // The service hears the loss before the next log-in, as it does in the terminal: a log-in it took for
        // the same link's would reopen nothing.
        bool lost = false;
        const auto token = m_center->addObserver(std::string(kNotificationDidDisconnect),
                                                 [&lost](const Notification&) { lost = true; });
        m_smart->disConnectServer();
        ASSERT_TRUE(pumpUntil([&lost] { return lost; })) << "the service never heard the link go";
        m_server->stop();
        m_hours = hoursFrom(std::chrono::system_clock::now());
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 11, 0.0, m_hours);
        watchShares();
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "mini-restart-again",
            [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void tellTheLogIn() {
        m_center->post(std::string(kNotificationDidReLogin));
        NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    }

    KlineView* openTradingWindow() {
        AppUser::resetForTesting();
        shell::JZVFavorContractService::makeShared(quietPort());
        // The window's children are made by what the program hands it: over this test's service.
        m_window = makeAppTradeWindow({}, m_manager, test::tradeLoginEnvironment(m_sessions), {});
        QWidget* view = m_window->view();
        view->resize(1400, 860);
        view->show();
        EXPECT_TRUE(pumpUntil([view] { return view->isVisible() && view->windowHandle()->isExposed(); }));
        m_window->selection().setStockCode(kMiniChartCode);
        KlineView* chart = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            chart = view->findChild<KlineView*>();
            return chart && chart->klineItem();
        }));
        return chart;
    }
    static std::shared_ptr<const KlineItemFS::Points> pointsOf(KlineView* chart) {
        const auto* item = chart ? dynamic_cast<const KlineItemFS*>(chart->klineItem().get()) : nullptr;
        return item ? item->fsData() : nullptr;
    }

    std::shared_ptr<std::atomic<int64_t>> m_offset = std::make_shared<std::atomic<int64_t>>(0);
    std::atomic<int64_t> m_shares{0};
    TradeInstancetype m_sessions;  // the test's own, outliving the window
    std::unique_ptr<MainTradeViewController> m_window;
};

TEST_F(TradeMiniChartRestartTest, AfterTheServerStartsAgainItShowsItsDay) {
    watchShares();
    KlineView* chart = openTradingWindow();
    ASSERT_TRUE(chart);
    const int64_t killedFirst = tradeMinutes(kKilledMinutes);
    ASSERT_GT(killedFirst, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const auto points = pointsOf(chart);
        return points && points->size() >= static_cast<size_t>(kKilledMinutes);
    })) << "the killed server's day was never drawn";

    restartServer();
    const int64_t newFirst = tradeMinutes(1);
    ASSERT_GT(newFirst, 0);
    ASSERT_NE(newFirst, killedFirst) << "the two days' first minutes cannot be told apart";
    tellTheLogIn();
    EXPECT_TRUE(pumpUntil([&] {
        const auto points = pointsOf(chart);
        return points && !points->empty() && static_cast<int64_t>(points->front().volume()) == newFirst;
    })) << "first minute "
        << (pointsOf(chart) && !pointsOf(chart)->empty() ? pointsOf(chart)->front().volume() : -1)
        << " shares; the new server's " << newFirst << ", the killed one's " << killedFirst;
}

}  // namespace
}  // namespace kq::test
