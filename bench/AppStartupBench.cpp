// The application's start-up, from the delegate's creation to the login window on screen, with every file it
// reads already on disk (the resources, the settings, the data-folder tree made by an earlier start).
#include "app/AppDelegate.h"
#include "app/AppLoginRoad.h"
#include "app/AppLoginWindow.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/MainQueuePump.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A login road with a plain first screen, so that the start ends on the login window.
class OneScreenRoad : public kq::AppLoginRoad {
public:
    std::unique_ptr<kq::ViewController> makeLoginScreen(kq::LoginScreenKind /*kind*/) override {
        return std::make_unique<kq::ViewController>();
    }
};

// The market data the shell's owner hands the delegate: the process's service, made before the first start.
kq::AppMarketData marketData() {
    return {kq::KQRDSDataManager::defaultManager(), &kq::VEZDataManager::defaultManager,
            kq::KQRDSRequestProxy::shareProxy(), kq::VEZProxy::shareProxy()};
}

// The brokers' sessions' registry the owner hands the delegate; none is opened before the login window.
kq::TradeInstancetype& sessions() {
    static kq::TradeInstancetype registry;
    return registry;
}

// The trade log-in the owner hands the delegate, over its registry: no log-in runs before the login window,
// so its pieces remember nothing and open nothing.
kq::TradeLoginEnvironment tradeLogin() {
    return kq::test::tradeLoginEnvironment(sessions());
}

void BM_StartToLoginWindow(benchmark::State& state) {
    const auto road = std::make_shared<OneScreenRoad>();
    for (auto _ : state) {
        kq::AppDelegate delegate(marketData(), tradeLogin(), road);
        delegate.setQuitHandler([] {});
        delegate.applicationDidFinishLaunching();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(delegate.loginWindow()->window()->isVisible());
        state.PauseTiming();
        kq::FileManager::resetManagerForTesting();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The settings, the data folders and the logs of the runs stay in a folder of their own.
    const auto home = std::filesystem::temp_directory_path() / "kq-startup-bench";
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        ::setenv(variable, (home / variable).c_str(), 0);
    }
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    kq::MainQueuePump::install();
    {
        // The cached files: one start made them.
        kq::AppDelegate warmUp(marketData(), tradeLogin(), std::make_shared<OneScreenRoad>());
        warmUp.setQuitHandler([] {});
        warmUp.applicationDidFinishLaunching();
        kq::FileManager::resetManagerForTesting();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
