/*
 * Builds the screens of the feature tabs, files each under its tab identifier in one environment
 * and moves that environment into the tab controller at the end. The screens share the one
 * market-data manager as their source. Their way back to the stock screen is a set of closures
 * that hold `screens` by reference, so it must outlive the tabs.
 */
#include "app/AppFeatureTabs.h"

#include "app/AppBlockStocksTable.h"
#include "app/AppBrokerTracking.h"
#include "app/AppFuturesOlderRoad.h"
#include "app/AppWarrants.h"
#include "app/MainScreens.h"
#include "app/MoneyFlowScreen.h"
#include "features/boards/ui/KQQiZhiViewController.h"
#include "features/marketoverview/ui/KQPlateViewController.h"
#include "features/marketoverview/ui/KQRankingListViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/recommend/ui/KQRecommendsStockViewController.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

namespace {

// A constituent opens in the stock screen, with the subject's rows as its paging list on a double click.
std::unique_ptr<ViewController> makeRecommends(MainScreens& screens,
                                               const std::shared_ptr<MarketDataPort>& port) {
    KQRecommendsStockOf_StockView::Hooks hooks;
    hooks.openStock = [&screens](const KQRecommendsStockOf_StockView::Rows& rows, int64_t index) {
        screens.showRows(rows, index);
    };
    hooks.openStockCode = [&screens](const std::string& code) { screens.showStock(code); };
    // The hook holds the port weakly and so does not keep it alive; once the port is gone, every
    // market counts as closed.
    hooks.isOpenMarket = [port = std::weak_ptr<MarketDataPort>(port)](const std::string& code) {
        const auto held = port.lock();
        return held && held->isMarketOpen(code);
    };
    return std::make_unique<KQRecommendsStockViewController>(port, std::move(hooks));
}

}  // namespace

std::unique_ptr<VQSepcialtyTabViewController> makeAppFeatureTabs(
    MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager) {
    const auto showStock = [&screens](const std::string& code) { screens.showStock(code); };
    VQSepcialtyTabViewController::Environment environment;
    environment.publicEdition = AppUser::defaultUser().isLedrinox();
    // In another edition the recommendations identifier gets no screen here, while the flag itself
    // still goes on to the tab controller.
    if (environment.publicEdition) {
        environment.screens.emplace(std::string(SpecialtyTabs::kRecommends),
                                    makeRecommends(screens, manager));
    }
    KQRankingListView_OfSonViewController::Environment rankings;
    rankings.port = manager;
    rankings.openStock = showStock;
    environment.screens.emplace(std::string(SpecialtyTabs::kRanking),
                                std::make_unique<KQRankingListViewController>(std::move(rankings)));
    KQPlateViewController::Environment plates;
    plates.port = manager;
    plates.stocks = blockStockHooks(screens);
    KQQiZhiViewController::Environment futures;
    futures.port = manager;
    // Copied while `plates` is still whole: it is moved from further down, so this must stay above
    // the plate screen's emplace.
    futures.openStock = plates.stocks.openStock;
    // Passes on the function, not its present result: the night requests call it each time, so a
    // facade that comes later is still found, and while there is none a request returns an empty
    // subscription.
    futures.askOlderNightData = AppFuturesOlderRoad::nightRequests(screens.marketData().olderFacade);
    environment.screens.emplace(std::string(SpecialtyTabs::kQizhi),
                                std::make_unique<KQQiZhiViewController>(std::move(futures)));
    environment.screens.emplace(std::string(SpecialtyTabs::kPlate),
                                std::make_unique<KQPlateViewController>(std::move(plates)));
    // Adds its screens to the same environment, so it has to run before the move into the
    // controller. A pick brings its whole row list and index along, not just a code.
    addWarrantScreens(environment, manager, [&screens](const MainScreens::Rows& rows, int64_t index) {
        screens.showRows(rows, index);
    });
    addBrokerTrackingScreens(environment, manager, showStock);
    environment.screens.emplace(SpecialtyTabs::kMoneyFlow,
                                makeMoneyFlowScreen(manager, showStock, screens.blockStocksTable()));
    return std::make_unique<VQSepcialtyTabViewController>(std::move(environment));
}

}  // namespace kq
