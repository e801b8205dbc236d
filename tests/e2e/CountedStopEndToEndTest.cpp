// The quit counted: the local market in this process, so that its servers' counts of open links can be read,
// the terminal's services owner here, logged in to the market and to the local broker. Quitting from the
// delegate and a quit signal over a modal dialog end the same way: each service's stop called once in the
// tear-down's order, every link closed at the servers, every pool thread joined, the log flushed last.
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"

#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "app/MainScreens.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/MarketDataServer.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/StopTrace.h"
#include "platform/ThreadPool.h"
#include "support/LocalMarketStart.h"
#include "support/ProcessThreads.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

std::map<std::string, std::string> readyValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

// Waits for a state of the servers' threads, which see a closed link a moment after the terminal closed it.
// No event is processed meanwhile: nothing of the terminal may run again after its stop.
bool waitWithoutEvents(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::vector<std::string> logLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The first line at or after `from` that holds `text`; lines.size() when none does.
size_t lineWith(const std::vector<std::string>& lines, std::string_view text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

// The tear-down's stops in the shell's order: delivered notifications, the market-data links, every
// broker's session, the watchlist's last save, the status item; then the pools (drained twice: what the
// timers posted before the clock stopped runs in the second drain) and the clock; the log last.
const std::vector<std::string> kStops = {
    "AppDelegate::removeDeliveredNotifications",
    "KQRDSDataManager::stopWorking",
    "KQGroupManager::stopWorking",
    "KQRDSRequestProxy::disconnectServer",
    "VEZProxy::disconnectServer",
    "Communication::shutdown",
    "TradeInstancetype::disconnectAllTradeServers",
    "TradeProxy::shutdown",
    "TradeInstancetype::removeAllTradeObjects",
    "JZVFavorContractService::saveSharedForQuit",
    "AppDelegate::removeStatusItem",
    "ThreadPool::drainAndJoin kq.blocking",
    "ThreadPool::drainAndJoin kq.pool",
    "SystemClock::stop",
    "ThreadPool::drainAndJoin kq.blocking",
    "ThreadPool::drainAndJoin kq.pool",
    "Log::stop",
};

// Qt's D-Bus thread belongs to the application object, which outlives the stop: it ends with that object.
constexpr std::string_view kApplicationBusThread = "QDBusConnection";

enum class Quit { FromTheDelegate, BySignalOverADialog };

// Runs the event loop until the quit of `how` ends it.
void quitBy(Quit how, AppDelegate& delegate) {
    if (how == Quit::FromTheDelegate) {
        QTimer::singleShot(0, [&delegate] { delegate.requestQuit(); });
        QApplication::exec();
        return;
    }
    const AppQuitSignals quitSignals(&AppServices::quitOnSignal);
    ASSERT_TRUE(quitSignals.isInstalled());
    bool dialogEnded = false;
    // A lost signal would leave both loops running.
    bool lost = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        lost = true;
        AppServices::endEventLoops();
    });
    watchdog.start(60000);
    QTimer::singleShot(0, [&] {
        QDialog dialog;
        dialog.setModal(true);
        // The signal is sent from inside the dialog's own loop, once it shows.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (dialog.isVisible()) {
                watcher.stop();
                ::kill(::getpid(), SIGTERM);
            }
        });
        watcher.start(10);
        dialog.exec();
        dialogEnded = true;
    });
    QApplication::exec();
    EXPECT_FALSE(lost) << "the signal was lost";
    EXPECT_TRUE(dialogEnded);
}

class CountedStopTest : public ::testing::TestWithParam<Quit> {};

TEST_P(CountedStopTest, EachStopOnceLinksAndThreadsEnded) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-counted-stop-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    std::string error;
    const auto market = test::startLocalMarket(folder / "localmarket", &error);
    ASSERT_TRUE(market) << error;
    const auto ready = readyValues(market->readyText());
    e2e::pointTerminalAt(folder, ready);
    e2e::offerLocalBroker(folder, ready);
    peers::MarketDataPeer& marketPeer = market->marketData()->peer();
    peers::TradeServerPeer& brokerPeer = market->broker()->peer();
    const auto threadsBefore = test::threadsOfProcess();

    AppServices services("1.0.0");
    services.start();
    ASSERT_NE(services.delegate(), nullptr);
    e2e::logInDemo(*services.delegate());
    ASSERT_TRUE(pumpUntil([&] { return services.delegate()->mainScreens() != nullptr; }, 60s))
        << "no main window";
    std::string failedStep;
    ASSERT_TRUE(e2e::logInLocalBroker(*services.delegate()->mainScreens(), ready, &failedStep))
        << "no broker session: " << failedStep;
    EXPECT_GT(marketPeer.openConnectionCount(), 0u);
    EXPECT_GT(brokerPeer.openConnectionCount(), 0u);

    StopTrace::setRecording(true);
    quitBy(GetParam(), *services.delegate());
    services.stop();
    const std::vector<std::string> stops = StopTrace::recorded();
    StopTrace::setRecording(false);
    const std::vector<std::string> log = logLines(Log::currentFile());

    EXPECT_EQ(stops, kStops);
    EXPECT_EQ(std::vector<std::string>(services.trace().end() - 6, services.trace().end()),
              (std::vector<std::string>{
                  std::string(AppServices::kStopScreens), std::string(AppServices::kStopLinks),
                  std::string(AppServices::kStopTradeSessions), std::string(AppServices::kStopPools),
                  std::string(AppServices::kStopReferenceTables), std::string(AppServices::kStopLogging)}));
    EXPECT_TRUE(waitWithoutEvents([&] { return marketPeer.openConnectionCount() == 0; }))
        << marketPeer.openConnectionCount() << " market-data links open";
    EXPECT_TRUE(waitWithoutEvents([&] { return brokerPeer.openConnectionCount() == 0; }))
        << brokerPeer.openConnectionCount() << " broker links open";
    EXPECT_EQ(ThreadPool::shared().threadCount(), 0u);
    EXPECT_EQ(ThreadPool::blocking().threadCount(), 0u);
    // Qt's pool says a thread is done just before the thread itself ends: every one of them ends.
    waitWithoutEvents(
        [&] { return test::threadsStartedSince(threadsBefore, {kApplicationBusThread}).empty(); });
    EXPECT_EQ(test::threadsStartedSince(threadsBefore, {kApplicationBusThread}), "");
    // Read back as written: the tear-down's record, then the owner's last one, both on disk at the stop.
    const size_t tornDown = lineWith(log, "applicationWillTerminate");
    EXPECT_LT(tornDown, log.size());
    EXPECT_LT(lineWith(log, "terminal stopped", tornDown), log.size());

    market->stop();
    e2e::removeRunFolder(folder);
}

INSTANTIATE_TEST_SUITE_P(Quit, CountedStopTest,
                         ::testing::Values(Quit::FromTheDelegate, Quit::BySignalOverADialog),
                         [](const ::testing::TestParamInfo<Quit>& info) {
                             return info.param == Quit::FromTheDelegate ? "FromTheDelegate"
                                                                        : "SignalOverADialog";
                         });

}  // namespace
}  // namespace kq
