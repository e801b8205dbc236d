#pragma once

#include "app/AppFeatureLauncher.h"
#include "app/MainScreensShell.h"
#include "features/recommend/ui/KQBNewRecommendationsViewController.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"

#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppPersonalCentre;
class ChartViewController;
class KeyboardElvesManager;
class KQDalishiWindowControllerManager;
class MainViewController;
class MarketViewController;
class ModeNavigationViewController;
class PortfolioContainerViewController;
class StockDetailViewController;
class TimeSharingViewController;
class VQSepcialtyTabViewController;
class JZVFavorContractViewController;
class KLineNoticNewsF10ContainerViewController;
class NewsNoticYanBaoFinancialAndF10ViewController;
class WatchlistLeftPane;

// The screens of the main window, made once the user has logged in (the watchlist and the recently viewed
// list are the signed-in user's): the mode bar in the navigation column with its screens in the content
// region (the stock screen's three panes: watchlist, chart, detail page; the market lists; the specialty
// tabs) and quick search on the toolbar's search field. Every way of choosing a security ends in the stock
// screen's container. Made once and kept for the life of the process; main thread only.
class MainScreens {
    struct Private {
        explicit Private() = default;
    };

public:
    using Shell = MainScreensShell;

    // Makes the screens in `main` on the first call; later calls change nothing.
    static MainScreens& installOnce(MainViewController& main, Shell shell);
    // The installed screens; null before the first log-in.
    static MainScreens* installed();

    ~MainScreens();
    MainScreens(const MainScreens&) = delete;
    MainScreens& operator=(const MainScreens&) = delete;

    ModeNavigationViewController& modeBar() { return *m_modeBar; }
    PortfolioContainerViewController& stockScreen() { return *m_stockScreen; }
    MarketViewController& marketScreen() { return *m_marketScreen; }
    JZVFavorContractViewController& watchlist() { return *m_watchlist; }
    ChartViewController& chart() { return *m_chart; }
    TimeSharingViewController& timeSharing() { return *m_timeSharing; }
    StockDetailViewController& detail() { return *m_detail; }
    // The market lists' detail page; null until the market screen is first shown.
    StockDetailViewController* marketDetail() { return m_marketDetail; }
    KeyboardElvesManager& quickSearch() { return *m_quickSearch; }

    // Opens the stock screen on `code`.
    void showStock(const std::string& code);

    MainScreens(Private, MainViewController& main, Shell shell);

private:
    // What every stock page takes from the program: the diagnosis page, the watchlist button, the bell.
    void joinStockPage(StockDetailViewController& page);
    // The specialty mode's tabs, with the screens this edition offers under their tab identifiers.
    std::unique_ptr<VQSepcialtyTabViewController> makeSpecialtyScreen();
    // The mode bar's feedback, notices and head picture.
    void wireModeBarButtons();
    // What the toolbar's feature launcher opens and reads.
    KQNavgatorViewController::Environment launcherEnvironment(MainViewController& main);

    const Shell m_shell;
    // Owned by their parents once placed: the mode bar owns its screens, the container its panes' views.
    ModeNavigationViewController* m_modeBar = nullptr;
    PortfolioContainerViewController* m_stockScreen = nullptr;
    MarketViewController* m_marketScreen = nullptr;
    JZVFavorContractViewController* m_watchlist = nullptr;
    StockDetailViewController* m_marketDetail = nullptr;
    FastTransactionHooks m_priceAlertBar;
    std::unique_ptr<ModeNavigationViewController> m_modeBarOwner;
    std::unique_ptr<WatchlistLeftPane> m_watchlistPane;
    std::unique_ptr<ChartViewController> m_chart;
    std::unique_ptr<TimeSharingViewController> m_timeSharing;
    std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> m_infoPane;
    std::unique_ptr<KLineNoticNewsF10ContainerViewController> m_middle;
    std::unique_ptr<StockDetailViewController> m_detail;
    std::unique_ptr<KeyboardElvesManager> m_quickSearch;
    std::unique_ptr<AppPersonalCentre> m_personalCentre;
    std::unique_ptr<KQDalishiWindowControllerManager> m_dalishi;
    std::unique_ptr<AppFeatureLauncher> m_featureLauncher;
    // The watchlist's newest recommendations, made afresh at every click of its recommend button.
    NewRecommendationsPopover m_recommendations;
};

}  // namespace kq
