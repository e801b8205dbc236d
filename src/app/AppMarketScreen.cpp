/*
 * Assembles the market mode's screen and its watchlist tab by filling their hooks with closures
 * that lead back to the main screens, the watchlist service and the market-data service. Two small
 * adapters wrap the lists' chart grid and rights banner in the interfaces the watchlist tab
 * expects. The hooks hold the main screens by reference, so those must outlive the screen, and
 * they share ownership of the market-data service. Hooks that need the market screen itself ask
 * the main screens for it when called, since it does not exist yet while they are being filled.
 */
#include "app/AppMarketScreen.h"

#include "app/AppCharts.h"
#include "app/AppPreferences.h"
#include "app/ClassOperations.h"
#include "app/MainScreens.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "features/watchlist/ui/PortfolioMarketViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "trade/brokers/TraderTools.h"

#include <QPushButton>

namespace kq {

namespace {

// The market lists' grid of mini charts, laid over the watchlist tab.
class WatchlistTabGrid : public PortfolioMarketGrid {
public:
    // Passes the grid's three selection callbacks on to the ones inherited from the interface.
    // Those are looked up at each event, so they may be set or replaced after construction, and an
    // unset one drops the event.
    explicit WatchlistTabGrid(MultipleColumnsMiniChartFactory makeMiniChart)
        : m_grid(std::make_unique<KQStockDtailWithMultipleColumnsView>()) {
        m_grid->setChartFactory(std::move(makeMiniChart));
        m_grid->returnNowSelectStockCode = [this](const std::string& code) {
            if (returnNowSelectStockCode) {
                returnNowSelectStockCode(code);
            }
        };
        m_grid->returnDoubleSelectStockCode = [this](const std::string& code) {
            if (returnDoubleSelectStockCode) {
                returnDoubleSelectStockCode(code);
            }
        };
        m_grid->returnKeyDownSelectStockCode = [this](const std::string& code) {
            if (returnKeyDownSelectStockCode) {
                returnKeyDownSelectStockCode(code);
            }
        };
    }
    QWidget* view() override { return m_grid.get(); }
    void reFlashNewStockArray(std::vector<std::string> codes) override {
        m_grid->reFlashNewStockArray(std::move(codes));
    }

private:
    std::unique_ptr<KQStockDtailWithMultipleColumnsView> m_grid;
};

// The quote-rights banner of the market lists, above the watchlist tab's table.
class WatchlistTabBanner : public PortfolioRemindBanner {
public:
    // The banner gets the Hong Kong authority as a function, so it can read the user's current
    // value rather than one taken at construction.
    WatchlistTabBanner()
        : m_banner(std::make_unique<lists::RemindUserInforView>(
              [] { return AppUser::defaultUser().hkAuthority(); })) {
        // The banner is the connection's context, so the connection ends with it; closeAction is
        // checked at the click and may be set later.
        QObject::connect(m_banner->mCloseButton(), &QPushButton::clicked, m_banner.get(), [this] {
            if (closeAction) {
                closeAction();
            }
        });
    }
    QWidget* view() override { return m_banner.get(); }
    void SetRemindTextValue(int32_t type) override { m_banner->SetRemindTextValue(type); }

private:
    std::unique_ptr<lists::RemindUserInforView> m_banner;
};

std::unique_ptr<PortfolioMarketViewController> makeWatchlistTab(
    MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager,
    std::shared_ptr<const MarketColumnRegistry> columns) {
    // Starts from the default hooks and replaces those for opening a stock, making the grid and
    // making the banner; the others keep their defaults.
    auto tabHooks = PortfolioMarketViewController::defaultHooks();
    tabHooks.openStock = [&screens](const PortfolioMarketList::Rows& rows, int64_t index) {
        screens.showRows(rows, index);
    };
    tabHooks.makeGrid = [manager]() -> std::unique_ptr<PortfolioMarketGrid> {
        // The inner closure keeps its own share of the service, because the grid can make charts
        // after this call has returned.
        return std::make_unique<WatchlistTabGrid>([manager] { return makeGridMiniChart(manager); });
    };
    tabHooks.makeRemindView = []() -> std::unique_ptr<PortfolioRemindBanner> {
        return std::make_unique<WatchlistTabBanner>();
    };
    auto tab = std::make_unique<PortfolioMarketViewController>(
        std::move(tabHooks),
        PortfolioMarketList::create(PortfolioMarketList::defaultEnvironment(
            manager, shell::JZVFavorContractService::shareInstance(), AppUser::defaultUser())),
        AppUser::defaultUser(), std::move(columns));
    tab->setUndoManager(&shell::KQUndoManager::manager());
    return tab;
}

}  // namespace

std::unique_ptr<MarketViewController> makeAppMarketScreen(MainScreens& screens,
                                                          const std::shared_ptr<KQRDSDataManager>& manager) {
    // One set of columns for every list of the mode, the watchlist tab's among them.
    auto columns = std::make_shared<const MarketColumnRegistry>();
    MarketViewController::Hooks hooks;
    hooks.openStock = [&screens](const PagedQuoteList::Rows& rows, int64_t index) {
        screens.showRows(rows, index);
    };
    hooks.openStockCode = [&screens](const std::string& code) { screens.showStock(code); };
    // PortfolioLogic is made anew for each question over the shared service, so no earlier answer
    // is kept here.
    hooks.isInPortfolio = [](const std::string& code) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .hasExistStockInPortfolioWithStockCode(code);
    };
    hooks.addStocksInPortfolio = [](const std::vector<std::string>& codes) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .addStocksInPortfolioWithStockCodes(codes);
    };
    // Copies the columns pointer, which is moved into the screen at the end; this closure must
    // therefore be filled before that.
    hooks.makeWatchlistPage = [&screens, manager, columns] {
        return makeWatchlistTab(screens, manager, columns);
    };
    hooks.watchlistStartRequest = [&screens] {
        // The cast gives null for a missing page or one of another type, and then no request
        // starts.
        if (auto* tab = dynamic_cast<PortfolioMarketViewController*>(
                screens.marketScreen().pageAt(MarketViewController::Watchlist))) {
            tab->list().startRequest();
        }
    };
    hooks.makeMiniChart = [manager] { return makeGridMiniChart(manager); };
    hooks.isSupportMarket = [](int32_t market, const std::optional<std::string>& organisation) {
        // A missing organisation is passed on as an empty string.
        return TraderTools::isSupportcurrentVEZMarket(market, organisation.value_or(std::string()));
    };
    // The A/H pair and grey-market clicks of a page with its own chart go round by notice to every such page.
    hooks.makeDetailPage = [&screens, manager]() -> std::unique_ptr<ViewController> {
        auto page = std::make_unique<StockDetailViewController>(/*hiddenKline=*/false, manager,
                                                                screens.stockDetailParts());
        page->setOfferStripMaker(makePackageOfferStripMaker(screens.marketData().requestProxy));
        // Joined here while the page's concrete type is still known: the caller gets it as a plain
        // ViewController.
        screens.joinMarketDetail(*page);
        return page;
    };
    hooks.currentSelectedStock = [&screens](const std::string& code, const std::string&) {
        // Until there is a detail page, a selection has nothing to follow it and is dropped; the
        // second argument is not used.
        if (StockDetailViewController* detail = screens.marketDetail()) {
            detail->changeStockCode(code);
        }
    };
    auto screen = std::make_unique<MarketViewController>(std::move(hooks), manager, AppUser::defaultUser(),
                                                         AppSetting::defaultSetting(), std::move(columns));
    screen->setUndoManager(&shell::KQUndoManager::manager());
    return screen;
}

}  // namespace kq
