#pragma once

// The watchlist screen the push benchmarks drive, with its store and the routing manager whose port its
// pushes go through.
#include "QuotePushFixture.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace kq::bench {

// The screens' clock, a manual one, installed for as long as the fixture lives.
inline std::shared_ptr<ManualClock> installedManualClock() {
    auto clock = std::make_shared<ManualClock>();
    OwnerTimers::setClock(clock);
    return clock;
}

// The watchlist of `count` codes "E10000", "E10001", … in that order, each with a previous close of 100, its
// screen 320 wide with `rowsInView` rows of 40 in view and subscribed to every code. No user id: the list
// stays in memory, with no file written and no synchronisation.
struct WatchlistScreen {
    std::shared_ptr<ManualClock> clock = installedManualClock();
    AppUser user;
    std::shared_ptr<RoutingManager> manager = std::make_shared<RoutingManager>();
    std::shared_ptr<JZVFavorContractService> store;
    std::vector<std::string> codes;
    std::unique_ptr<JZVFavorContractViewController> screen;

    WatchlistScreen(int count, int rowsInView) {
        JZVFavorContractService::Environment storeEnvironment;
        storeEnvironment.user = &user;
        storeEnvironment.port = manager;
        storeEnvironment.clock = clock;
        store = JZVFavorContractService::create(storeEnvironment);
        store->removeContractArrayFromFavor(store->contractsCode());
        for (int i = 0; i < count; ++i)
            codes.push_back("E" + std::to_string(10000 + i));
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            store->addContractToFavor(*it);

        JZVFavorContractViewController::Environment environment;
        environment.store = store;
        environment.port = manager;
        environment.user = &user;
        environment.setting = &kq::AppSetting::defaultSetting();
        environment.securityMaster = [](const std::string& code) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->stockName = "股票" + code;
            return std::shared_ptr<const StockBaseInfor>(row);
        };
        screen = std::make_unique<JZVFavorContractViewController>(environment);
        screen->view()->resize(320, 26 + 40 * rowsInView);
        screen->view()->show();
        QApplication::processEvents();
        screen->updateChannel(codes);
        for (const auto& code : codes)
            screen->modelOfCode(code)->setPrvClose(100.0f);
    }
    ~WatchlistScreen() {
        screen.reset();
        OwnerTimers::setClock(nullptr);
    }
    WatchlistScreen(const WatchlistScreen&) = delete;
    WatchlistScreen& operator=(const WatchlistScreen&) = delete;
};

}  // namespace kq::bench
