#pragma once

#include "app/AppMarketData.h"
#include "app/MainScreensShell.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"
#include "features/stockdetail/ui/StockDetailParts.h"
#include "ui/quotes/BlockStocksTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class AppBrokerQueueWindows;
class AppFeatureLauncher;
class AppPersonalCentre;
class AppStockScreen;
class ChartViewController;
class JZVFavorContractViewController;
class KeyboardElvesManager;
class KQRDSDataManager;
class MainViewController;
class MarketViewController;
class ModeNavigationViewController;
class PortfolioContainerViewController;
class SnapShotInternet;
class StockDetailViewController;
class TimeSharingViewController;
struct TradeLoginEnvironment;

// The screens of the main window, made once the user has logged in (the watchlist and the recently viewed
// list are the signed-in user's): the mode bar in the navigation column with its screens in the content
// region (the stock screen's three panes: watchlist, chart, detail page; the market lists; the specialty
// tabs) and quick search on the toolbar's search field. Every way of choosing a security ends in the stock
// screen's container. Each mode and area is made by an installer of its own; the constructor lists them, and
// hands each the market data the shell gave it. Made once and kept for the life of the process; main thread
// only.
class MainScreens {
    struct Private {
        explicit Private() = default;
    };

public:
    using Shell = MainScreensShell;
    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;

    // The mode bar's tabs the screens send the user to.
    static constexpr int64_t kStockMode = 0;
    static constexpr int64_t kMarketMode = 1;

    // Makes the screens in `main` over `marketData` and the trade log-in `tradeLogin` (whose brokers'
    // sessions outlive them) on the first call; later calls change nothing and answer the same screens, as
    // `main` is the process's one.
    static MainScreens& installOnce(MainViewController& main, AppMarketData marketData,
                                    const TradeLoginEnvironment& tradeLogin, Shell shell);

    ~MainScreens();
    MainScreens(const MainScreens&) = delete;
    MainScreens& operator=(const MainScreens&) = delete;

    ModeNavigationViewController& modeBar() { return *m_modeBar; }
    // Null while the modes' screens are being made, before the bar that holds them.
    ModeNavigationViewController* modeBarIfMade() { return m_modeBar; }
    PortfolioContainerViewController& stockScreen();
    MarketViewController& marketScreen() { return *m_marketScreen; }
    JZVFavorContractViewController& watchlist();
    ChartViewController& chart();
    TimeSharingViewController& timeSharing();
    StockDetailViewController& detail();
    // The market lists' detail page; null until the market screen is first shown.
    StockDetailViewController* marketDetail() { return m_marketDetail; }
    KeyboardElvesManager& quickSearch() { return *m_quickSearch; }
    const Shell& shell() const { return m_shell; }
    const AppMarketData& marketData() const { return m_marketData; }

    // Opens the stock screen on `code`.
    void showStock(const std::string& code);
    // Opens the stock screen on row `index` of `rows`, which become its paging list.
    void showRows(const Rows& rows, int64_t index);
    // What every stock page is made with: the chart cards, the venue rows, the broker-queue and market-block
    // links, the top-ten brokers, where the cards keep the user's choices.
    const StockDetailParts& stockDetailParts() const { return m_stockDetailParts; }
    // The sector screens' table of a block's stocks, for the screens of other areas that embed one.
    const BlockStocksTableMaker& blockStocksTable() const { return m_blockStocksTable; }
    // What every stock page takes from the program: the diagnosis page, the watchlist button, the bell.
    void joinStockPage(StockDetailViewController& page);
    // The market lists' detail page, joined as every stock page is.
    void joinMarketDetail(StockDetailViewController& page);

    MainScreens(Private, MainViewController& main, AppMarketData marketData,
                const TradeLoginEnvironment& tradeLogin, Shell shell);

private:
    // The quote header's price-alert bell and its quick-trade button.
    void installPriceAlertBar(const std::shared_ptr<KQRDSDataManager>& manager);
    // The mode bar over the five modes' screens, in tab order; the trading window trades over the trade
    // log-in's sessions and logs in through it.
    void installModeBar(MainViewController& main, const std::shared_ptr<KQRDSDataManager>& manager,
                        const TradeLoginEnvironment& tradeLogin);
    StockDetailParts makeStockDetailParts();

    const AppMarketData m_marketData;
    const Shell m_shell;
    // Owned by their parents once placed: the mode bar owns its screens.
    ModeNavigationViewController* m_modeBar = nullptr;
    MarketViewController* m_marketScreen = nullptr;
    StockDetailViewController* m_marketDetail = nullptr;
    FastTransactionHooks m_priceAlertBar;
    StockDetailParts m_stockDetailParts;
    BlockStocksTableMaker m_blockStocksTable;
    std::unique_ptr<ModeNavigationViewController> m_modeBarOwner;
    std::unique_ptr<AppStockScreen> m_stock;
    std::unique_ptr<KeyboardElvesManager> m_quickSearch;
    std::unique_ptr<AppPersonalCentre> m_personalCentre;
    std::unique_ptr<AppBrokerQueueWindows> m_brokerQueue;
    std::unique_ptr<AppFeatureLauncher> m_featureLauncher;
};

}  // namespace kq
