// Quitting on one machine: the local market as a process of its own, the terminal's services owner here.
// Logged in to the market and to the local broker with the stock screen, a list and the trading window open,
// the ordered stop leaves no thread of the road running.
#include "app/ClassOperations.h"
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"

#include "app/AppServices.h"
#include "app/MainScreens.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "support/ProcessThreads.h"
#include "support/TestSupport.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;
using test::threadsOfProcess;
using test::threadsStartedSince;

// The file as the kernel knows it: a replacing write gives it another inode and time.
struct FileStamp {
    ino_t inode = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::vector<std::string> codesInFile(const fs::path& path) {
    std::vector<std::string> codes;
    const auto value = PropertyList::readFile(path);
    if (value && value->isArray()) {
        for (const auto& entry : value->asArray()) {
            if (entry.isString()) codes.push_back(entry.asString());
        }
    }
    return codes;
}

// Qt's D-Bus thread belongs to the application object, which outlives the stop: it ends with that object.
constexpr std::string_view kApplicationBusThread = "QDBusConnection";

TEST(ExitEndToEndTest, QuitWithTheMarketAndABrokerLoggedInJoinsEveryThread) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-exit-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);
    e2e::offerLocalBroker(folder, ready);
    const auto threadsBefore = threadsOfProcess();

    AppServices services("1.0.0");
    services.start();
    EXPECT_EQ(services.trace(),
              (std::vector<std::string>{
                  std::string(AppServices::kStepSettings), std::string(AppServices::kStepLogging),
                  std::string(AppServices::kStepMarketClock), std::string(AppServices::kStepMarketData),
                  std::string(AppServices::kStepHttp), std::string(AppServices::kStepTradeRegistry),
                  std::string(AppServices::kStepScreens)}));
    ASSERT_NE(services.delegate(), nullptr);
    e2e::logInDemo(*services.delegate());
    ASSERT_TRUE(pumpUntil([&] { return services.delegate()->mainScreens() != nullptr; }, 60s))
        << "no main window";
    MainScreens& screens = *services.delegate()->mainScreens();
    ASSERT_TRUE(pumpUntil([&] { return !screens.watchlist().allContractModels().empty(); }, 30s));
    screens.modeBar().changeSelectedWithTabIndex(1);
    screens.marketScreen().selectMarket(MarketViewController::HongKong);
    PagedQuoteListViewController* list = screens.marketScreen().listAt(MarketViewController::HongKong);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pumpUntil([list] { return !list->list()->rows().empty(); }, 30s)) << "no Hong Kong list";
    screens.modeBar().changeSelectedWithTabIndex(0);
    screens.showStock("E00700");
    std::string failedStep;
    ASSERT_TRUE(e2e::logInLocalBroker(screens, ready, &failedStep)) << "no broker session: " << failedStep;
    EXPECT_FALSE(threadsStartedSince(threadsBefore, {kApplicationBusThread}).empty());

    // A change whose write is still on its way at quit, on the store held here (the owner lets its go).
    const auto watchlist = shell::JZVFavorContractService::shareInstance();
    const auto watchlistFile = watchlist->filePath();
    ASSERT_TRUE(watchlistFile);
    constexpr const char* kAddedAtQuit = "E00005";
    watchlist->removeContractFromFavor(kAddedAtQuit);
    ASSERT_TRUE(watchlist->addContractToFavor(kAddedAtQuit));

    services.stop();
    EXPECT_TRUE(watchlist->isClosedForQuit());
    const auto saved = codesInFile(*watchlistFile);
    EXPECT_EQ(saved, watchlist->contractsCode());
    EXPECT_NE(std::find(saved.begin(), saved.end(), kAddedAtQuit), saved.end());
    // What a sync reply or timer would still do after the quit: the file stays the quit's.
    const FileStamp atQuit = stampOf(*watchlistFile);
    ASSERT_NE(atQuit.inode, ino_t{0});
    watchlist->saveFavorContract();
    PortfolioLogic(watchlist).savePortfolio({"E00001"});
    watchlist->waitForWrites();
    EXPECT_EQ(stampOf(*watchlistFile), atQuit);
    EXPECT_EQ(codesInFile(*watchlistFile), saved);

    EXPECT_EQ(std::vector<std::string>(services.trace().end() - 6, services.trace().end()),
              (std::vector<std::string>{
                  std::string(AppServices::kStopScreens), std::string(AppServices::kStopLinks),
                  std::string(AppServices::kStopTradeSessions), std::string(AppServices::kStopPools),
                  std::string(AppServices::kStopReferenceTables), std::string(AppServices::kStopLogging)}));
    // Qt's pool says a thread is done just before the thread itself ends, so the kernel may list it a moment
    // longer: what is checked is that every one of them ends, not the instant.
    // No event is processed meanwhile: nothing may start again after the stop.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!threadsStartedSince(threadsBefore, {kApplicationBusThread}).empty() &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(threadsStartedSince(threadsBefore, {kApplicationBusThread}), "");
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
