// The trading window offscreen: building it with the children of the trading feature alone and with every
// child the program installs, laid out at a desktop size and painted once; tearing it down; and the relayout
// of a depth-level switch in both, with what a switch repaints.

#include "app/AppTradeWindow.h"
#include "app/ClassOperations.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"

#include "PixelCounter.h"
#include "support/TradeEnvironments.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 860;

// The sessions the windows trade over outlive them, as the owner's registry does in the program, which
// hands it down to the window's maker.
TradeInstancetype& benchSessions() {
    static TradeInstancetype sessions;
    return sessions;
}

std::unique_ptr<MainTradeViewController> makeWindow() {
    static const auto manager = KQRDSDataManager::create();
    TradeWindowHooks hooks;
    hooks.user = &AppUser::defaultUser();
    hooks.settings = &AppSetting::defaultSetting();
    hooks.deliverNotice = [](const UserNotification&) {};
    hooks.showAlert = [](const std::string&) {};
    hooks.port = manager;
    // The window confirms with the screens' dialogs over a ledger of its own, as the program's does.
    static const auto ledger = std::make_shared<TradeOrderLedger>();
    hooks.trade = {&benchSessions(), makeTradeConfirmDialogs(*ledger, benchSessions(), manager)};
    return std::make_unique<MainTradeViewController>(std::move(hooks));
}

// The window as the program makes it: every area's children (account column, ticket, depth, order lists,
// funds, mini chart), over a market-data manager that is not logged in.
std::unique_ptr<MainTradeViewController> makeProgramWindow() {
    static const auto manager = KQRDSDataManager::create();
    // Its watchlist tabs read the process-wide store, which the shell gives the same port.
    shell::JZVFavorContractService::makeShared(manager);
    return makeAppTradeWindow({}, manager, test::tradeLoginEnvironment(benchSessions()), {});
}

using WindowMaker = std::unique_ptr<MainTradeViewController> (*)();

// Made, laid out at the desktop size and rendered: the window's first frame.
std::unique_ptr<MainTradeViewController> openWindow(WindowMaker make) {
    auto window = make();
    window->view()->resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    window->view()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    return window;
}

// Up to the first frame. The previous window's teardown is outside the timing: nobody waits for it before
// the next window opens, and it is timed on its own.
void buildWindow(benchmark::State& state, WindowMaker make) {
    for (auto _ : state) {
        auto window = openWindow(make);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void tearDownWindow(benchmark::State& state, WindowMaker make) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = openWindow(make);
        state.ResumeTiming();
        window.reset();
    }
}

void BM_BuildTradingWindow(benchmark::State& state) {
    buildWindow(state, makeWindow);
}
BENCHMARK(BM_BuildTradingWindow)->Unit(benchmark::kMillisecond);

void BM_TearDownTradingWindow(benchmark::State& state) {
    tearDownWindow(state, makeWindow);
}
BENCHMARK(BM_TearDownTradingWindow)->Unit(benchmark::kMillisecond);

void switchDepth(benchmark::State& state, WindowMaker make) {
    auto window = make();
    window->view()->resize(kWidth, kHeight);
    window->view()->show();
    QApplication::processEvents();
    bool ten = false;
    const auto switchOnce = [&] {
        ten = !ten;
        window->selection().setTenLevels(ten);
        QApplication::processEvents();
    };
    for (auto _ : state) {
        switchOnce();
    }
    // What a switch repaints, counted over every widget outside the timing: the paint events and the pixels
    // their regions cover.
    constexpr int kCountedSwitches = 20;
    bench::PixelCounter counter;
    qApp->installEventFilter(&counter);
    for (int i = 0; i < kCountedSwitches; ++i) {
        switchOnce();
    }
    qApp->removeEventFilter(&counter);
    state.counters["paints"] = static_cast<double>(counter.paints) / kCountedSwitches;
    state.counters["pixels"] = static_cast<double>(counter.pixels) / kCountedSwitches;
}

void BM_DepthSwitchRelayout(benchmark::State& state) {
    switchDepth(state, makeWindow);
}
BENCHMARK(BM_DepthSwitchRelayout)->Unit(benchmark::kMicrosecond);

// The program's window installs its children's makers for the process, and they keep that window: the
// feature's own window is measured before it.
void BM_BuildTradingWindowWithEveryChild(benchmark::State& state) {
    buildWindow(state, makeProgramWindow);
}
BENCHMARK(BM_BuildTradingWindowWithEveryChild)->Unit(benchmark::kMillisecond);

void BM_TearDownTradingWindowWithEveryChild(benchmark::State& state) {
    tearDownWindow(state, makeProgramWindow);
}
BENCHMARK(BM_TearDownTradingWindowWithEveryChild)->Unit(benchmark::kMillisecond);

void BM_DepthSwitchRelayoutWithEveryChild(benchmark::State& state) {
    switchDepth(state, makeProgramWindow);
}
BENCHMARK(BM_DepthSwitchRelayoutWithEveryChild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kq
