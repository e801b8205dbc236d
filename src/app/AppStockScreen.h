#pragma once

#include "features/recommend/ui/KQBNewRecommendationsViewController.h"

#include <memory>

namespace kq {

class ChartViewController;
class JZVFavorContractViewController;
class KLineNoticNewsF10ContainerViewController;
class KQRDSDataManager;
class KlineViewController;
class MainScreens;
class NewsNoticYanBaoFinancialAndF10ViewController;
class PortfolioContainerViewController;
class PortfolioLeftPane;
class StockDetailViewController;
class TimeSharingViewController;

// The stock mode's screen: the watchlist on the left, the full chart over the information tabs (or the grid
// of small charts) in the middle, the detail page on the right. Its choices go through `screens`, reached at
// use. Keeps the panes' controllers for the life of the screen; main thread only.
class AppStockScreen {
public:
    AppStockScreen(MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager);
    ~AppStockScreen();
    AppStockScreen(const AppStockScreen&) = delete;
    AppStockScreen& operator=(const AppStockScreen&) = delete;

    // The screen for the mode bar, once; it stays reachable here.
    std::unique_ptr<PortfolioContainerViewController> take();

    PortfolioContainerViewController& screen() { return *m_screen; }
    JZVFavorContractViewController& watchlist() { return *m_watchlist; }
    ChartViewController& chart() { return *m_chart; }
    TimeSharingViewController& timeSharing() { return *m_timeSharing; }
    StockDetailViewController& detail() { return *m_detail; }

private:
    KlineViewController& makeCharts(const std::shared_ptr<KQRDSDataManager>& manager);
    void makeMiddlePane(const std::shared_ptr<KQRDSDataManager>& manager, KlineViewController& fullChart);
    void makeRightPane();
    void makeWatchlist(const std::shared_ptr<KQRDSDataManager>& manager);

    MainScreens& m_screens;
    std::unique_ptr<PortfolioContainerViewController> m_screenOwner;
    PortfolioContainerViewController* m_screen = nullptr;
    JZVFavorContractViewController* m_watchlist = nullptr;  // owned by the screen
    std::unique_ptr<PortfolioLeftPane> m_watchlistPane;
    std::unique_ptr<ChartViewController> m_chart;
    std::unique_ptr<TimeSharingViewController> m_timeSharing;
    std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> m_infoPane;
    std::unique_ptr<KLineNoticNewsF10ContainerViewController> m_middle;
    std::unique_ptr<StockDetailViewController> m_detail;
    // The watchlist's newest recommendations, made afresh at every click of its recommend button.
    NewRecommendationsPopover m_recommendations;
};

}  // namespace kq
