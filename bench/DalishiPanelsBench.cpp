/*
 * Starts a market server inside the process, logs a client into it over a socket, and drives the
 * panels by pumping the Qt event loop and the main queue by hand. Market::start builds the chain
 * from data files to login, and its destructor takes it down again. Eight panels get their
 * securities first and are given time to fill, so the ninth is timed beside panels that are
 * already live. Results come out as two counters rather than as the benchmark's own time.
 */
#include "features/brokerqueue/ui/KQDalishiBidAskView.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "features/brokerqueue/ui/KQMultipleDalishiViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemClock.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Nine broker-queue panels side by side, live against the local market's quote server on loopback at its
// default push rate: the main thread's busy share while they follow their securities, and the time from
// handing the ninth panel its security to its first filled bid/ask block. Offscreen, with its own main.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One code for each panel, in panel order; the last belongs to the ninth panel, which is timed
// alone.
const std::vector<std::string> kCodes = {"E00001", "E00005", "E00700", "E00939", "E01299",
                                         "E02318", "E03690", "E09988", "E00388"};

// CPU time of the calling thread only: work on other threads and time spent waiting do not count.
// Only the difference between two calls made on the same thread means anything.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Alternates short turns of Qt events and of the main queue, since a panel's update may need both.
// The condition is tested before the first turn, so one that already holds returns true at once.
// The limit is checked between turns, so a timeout, reported as false, can come slightly late.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        kq::MainQueue::shared().runUntil([] { return false; }, 1ms);
    }
    return true;
}

bool filled(kq::KQDalishiViewController& panel) {
    // A best bid from the server, not the empty report the cache holds before the first answer.
    return panel.bidAskView()->bestBidLabel()->text().toDouble() > 0;
}

// Owns both ends of the connection and the directory that the server reads from.
struct Market {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kq-dalishi-bench";
    kq::localmarket::SecurityUniverse universe = kq::localmarket::SecurityUniverse::generate(7);
    std::shared_ptr<kq::localmarket::QuoteDesk> quotes;
    std::unique_ptr<kq::localmarket::MarketDataServer> server;
    // The real clock: the send queue paces its requests on it as in the terminal.
    std::shared_ptr<kq::Clock> clock = kq::SystemClock::shared();
    std::shared_ptr<kq::NotificationCenter> center = kq::NotificationCenter::create();
    std::shared_ptr<kq::KQRDSDataManager> manager;
    std::shared_ptr<kq::KQSmartCommunicator> link;

    // Each step needs the ones before it, and the first failure returns false. The destructor
    // copes with a start that stopped halfway, because it tests the link, manager and server
    // before using them.
    bool start() {
        kq::registerQuoteMessages();
        kq::registerHistoryMessages();
        kq::AppUser::defaultUser().setHkAuthority(kq::AppUser::kHkAuthorityRealTime);
        // The same hours give the data files their trading day and go to the quote desk, so the
        // files and the pushes agree on the session.
        const auto hours =
            std::make_shared<const kq::localmarket::MarketHours>(kq::localmarket::MarketHours::Mode::Session);
        std::string error;
        if (!kq::localmarket::DataRootWriter::write(
                universe, dir / "root", &error,
                hours->today(kq::localmarket::SecurityUniverse::Exchange::HongKong)))
            return false;
        quotes = std::make_shared<kq::localmarket::QuoteDesk>(
            universe, 7, kq::localmarket::LocalMarketSettings::kDefaultRate, hours);
        server = std::make_unique<kq::localmarket::MarketDataServer>(
            kq::localmarket::DemoAccounts::parse("demo:demo1234"), dir / "root");
        server->attachQuoteDesk(quotes);
        // Port 0 lets the system pick a free port; the client reads the chosen one back through
        // port() below.
        if (!server->start(0, &error)) return false;
        manager = kq::KQRDSDataManager::create(clock, center);
        // The client's stock list is made by hand, with a new entry for each panel code, apart
        // from the data root written for the server. The market has to be added before it can be
        // looked up in the loop.
        auto group = std::make_shared<kq::CMarketGroup>();
        group->addMarketWithType('E', (dir / "markets").string(), "E");
        for (const auto& code : kCodes) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, kq::CStock::create());
        }
        manager->cacheManager()->setMarketGroup(group);
        link = kq::KQSmartCommunicator::smartWithCommunicator(std::make_shared<kq::KQCommunicator>("dalishi"),
                                                              clock);
        auto host = kq::ServerHost::serverWithHost("127.0.0.1", server->port());
        host->setKey("A");
        link->setServerHost(host);
        manager->setCommunicator(link);
        kq::Error connectError;
        if (!link->connectServerWithTimeOut(3, &connectError)) return false;
        kq::VEZLoginRequest login;
        login.setUserName("demo");
        login.setUserPassword("demo1234");
        if (!manager->sendRequestData(login.toData(), login.type())) return false;
        // Sending the login does not mean it was accepted, so this waits for the server's own view
        // of the connection. This client's link is the only one made here, hence front().
        return pumpUntil([this] {
            const auto open = server->peer().openConnections();
            return !open.empty() && server->isLoggedIn(open.front());
        });
    }
    // The order matters: the link hangs up and leaves the manager before the manager is released,
    // then the main queue gets 10 ms to run what is still queued. The server stops before its
    // directory is removed.
    ~Market() {
        if (link) link->disConnectServer();
        if (manager) manager->setCommunicator(nullptr);
        manager.reset();
        kq::MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (server) server->stop();
        std::filesystem::remove_all(dir);
    }
};

void BM_NinePanelsLive(benchmark::State& state) {
    Market market;
    if (!market.start()) {
        state.SkipWithError("the local market did not start");
        return;
    }
    // The hooks answer in place of a user: every code is permitted, errors are dropped and the
    // guide counts as shown.
    kq::KQDalishiViewController::Hooks hooks;
    hooks.view.hasPermission = [](const std::string&) { return true; };
    hooks.showError = [](const QString&) {};
    hooks.guideShown = [] { return true; };
    kq::KQMultipleDalishiViewController content(market.manager, kq::AppUser::defaultUser(),
                                                kq::AppSetting::defaultSetting(), hooks, [](QWidget*) {
                                                    // A fixed area whatever the widget, so the grid does
                                                    // not depend on the screen of the machine.
                                                    return kq::DalishiGrid::Size{4000, 3000};
                                                });
    content.view()->show();
    // Adds eight views to the one the controller starts with, which makes index 8 below the ninth.
    for (int i = 1; i < 9; ++i)
        content.addMoreView();
    double firstPaintMs = 0;
    double busyShare = 0;
    for (auto _ : state) {
        // The call names no panel. The checks below expect code i in panel i, so the codes must be
        // handed out in this order.
        for (size_t i = 0; i + 1 < kCodes.size(); ++i)
            content.onItemChangeWithStockCode(kCodes[i]);
        pumpUntil([&] {
            for (size_t i = 0; i + 1 < kCodes.size(); ++i) {
                if (!filled(*content.vcArray()[i])) return false;
            }
            return true;
        });
        // The ninth panel: from its security to its first filled bid/ask block.
        const auto asked = Clock::now();
        // The clock was read before this call, so work done inside the call counts too. The end is
        // noticed only between pump turns, so the figure can include part of a turn.
        content.onItemChangeWithStockCode(kCodes.back());
        pumpUntil([&] { return filled(*content.vcArray()[8]); });
        firstPaintMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        // Three seconds of pushes: the share of them the main thread spends working.
        const double cpuStart = threadSeconds();
        const auto wallStart = Clock::now();
        while (Clock::now() - wallStart < 3s) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            kq::MainQueue::shared().runUntil([] { return false; }, 1ms);
        }
        // Measured rather than taken as three seconds, since the last turn may run over. With 0.6
        // s of CPU time in 3 s of wall time the share is 0.2, reported as 20 percent.
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        busyShare = (threadSeconds() - cpuStart) / wall;
    }
    state.counters["ninth_first_paint_ms"] = firstPaintMs;
    state.counters["main_busy_percent"] = busyShare * 100;
}
// One iteration, because the counters keep only the values of the last one. The reported time
// spans the whole sequence, including the three-second window.
BENCHMARK(BM_NinePanelsLive)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
