/*
 * Builds the stock screen from its parts and joins them: charts, information tabs, detail page,
 * watchlist and price alerts around one container screen. The constructor makes the parts in order
 * of need and hands their views to the screen. From then on a choice of security travels through
 * callbacks: the panes ask for a change through the container or through `MainScreens`, and the
 * callbacks given to the screen pass a security on to the charts and the detail page. These
 * lambdas hold `this` or plain pointers, so the parts must outlive whatever can still call them.
 */
#include "app/AppStockScreen.h"

#include "app/AppBlockStocksTable.h"
#include "app/AppBrokerSeats.h"
#include "app/AppCharts.h"
#include "app/AppPreferences.h"
#include "app/AppWatchlistPane.h"
#include "app/ClassOperations.h"
#include "app/MainScreens.h"
#include "app/StockInfoPane.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "features/mainpane/core/PortfolioContainer.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/pricealert/ui/Portfolio_offerToPriceController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

// The order matters: the full chart comes first because the middle pane takes it, the detail page
// precedes the right pane that shows its view, and the information pane precedes the middle pane
// that takes its tabs. `m_screen` is read from `m_screenOwner`, so the owner must be declared
// before it in the class.
AppStockScreen::AppStockScreen(MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager)
    : m_screens(screens),
      m_screenOwner(std::make_unique<PortfolioContainerViewController>(manager)),
      m_screen(m_screenOwner.get()) {
    KlineViewController& fullChart = makeCharts(manager);
    m_detail = std::make_unique<StockDetailViewController>(/*hiddenKline=*/true, manager,
                                                           screens.stockDetailParts());
    m_detail->setOfferStripMaker(makePackageOfferStripMaker(screens.marketData().requestProxy));
    screens.joinStockPage(*m_detail);
    // The mode bar is looked up when asked for and not captured here, so the answer is that
    // moment's.
    auto brokerSeats = AppBrokerSeats::maker(
        manager, [&screens] { return screens.modeBarIfMade(); }, screens.shell().openLV2);
    m_infoPane = makeStockInfoPane(manager, blockStockHooks(screens), std::move(brokerSeats));
    makeMiddlePane(manager, fullChart);
    makeRightPane();
    makeWatchlist(manager);
}

// Defined here, where the included part types are complete: destroying what a unique_ptr holds
// needs the full type.
AppStockScreen::~AppStockScreen() = default;

std::unique_ptr<PortfolioContainerViewController> AppStockScreen::take() {
    // A second call returns null. `m_screen` still points at the screen after the hand-over, so
    // the callbacks go on working, but only while the new owner keeps the screen alive.
    return std::move(m_screenOwner);
}

KlineViewController& AppStockScreen::makeCharts(const std::shared_ptr<KQRDSDataManager>& manager) {
    const auto& openLV2 = m_screens.shell().openLV2;
    // The charts follow the user and the settings the stock pages do.
    const StockDetailParts& parts = m_screens.stockDetailParts();
    // Both charts must exist before the full chart, which is built on references to them. The
    // returned full chart belongs to `m_chart` and is valid only as long as that keeps it.
    m_chart = std::make_unique<ChartViewController>(manager);
    m_timeSharing = std::make_unique<TimeSharingViewController>(manager, *parts.user);
    m_chart->setPurchaseAction(openLV2);
    m_timeSharing->setPurchaseAction(openLV2);
    // The middle shows the full chart screen with its period tabs over these two charts; the bar chart keeps
    // it as its child.
    auto* fullChart = static_cast<KlineViewController*>(
        m_chart->addChildViewController(std::make_unique<KlineViewController>(
            manager, *m_chart, *m_timeSharing, *parts.user, *parts.setting)));
    // Wheel notches, swipes, Ctrl+Left/Right and the menus' previous and next stock step through the list.
    fullChart->setStepStock([this](bool next) { m_screen->container().onScrollWheelNext(next); });
    fullChart->setCanStepStock([this](bool next) { return m_screen->container().canScrollWheelNext(next); });
    fullChart->setPurchaseAction(openLV2);
    // The one-day viewer lists the day's ticks in the stock page's tick list.
    fullChart->setOpenHisOLViewer(
        [manager, settings = parts.setting,
         viewerParts = KQHisOLKlineViewController::Parts{makeOneDayTickListMaker(manager), openLV2}](
            const std::vector<KQHisOLDayPager::Bar>& days, int64_t index, const std::string& code) {
            // The settings pointer and the viewer's parts were captured when the chart was made
            // and serve each opening, so the settings must outlive the chart.
            KQHisOLKlineViewController::showHisOLTickDataWithKlineDatas(days, index, code, manager, *settings,
                                                                        viewerParts);
        });
    return *fullChart;
}

// The chart tool bar over the full chart or the grid of small charts, the information tabs below.
void AppStockScreen::makeMiddlePane(const std::shared_ptr<KQRDSDataManager>& manager,
                                    KlineViewController& fullChart) {
    auto grid = std::make_unique<KQStockDtailWithMultipleColumnsView>();
    auto* gridView = grid.release();  // adopted by the middle pane
    gridView->setChartFactory([manager] { return makeGridMiniChart(manager); });
    // Each half brings its view and the callbacks that feed it: the full chart takes one code, the
    // grid a list of codes or a single one.
    m_middle = std::make_unique<KLineNoticNewsF10ContainerViewController>(
        KLineNoticNewsF10ContainerViewController::FullChart{
            fullChart.view(), [chart = &fullChart](const std::string& code) { chart->setStock(code); },
            nullptr, nullptr},
        KLineNoticNewsF10ContainerViewController::Grid{
            gridView, [gridView] { return gridView->stockCodes(); },
            [gridView](std::vector<std::string> codes) { gridView->reFlashNewStockArray(std::move(codes)); },
            [gridView](const std::string& code) { gridView->reFlashNewSingleStock(code); }, nullptr},
        infoTabsOf(*m_infoPane), nullptr, &shell::KQUndoManager::manager());
    // Codes go from the middle pane down to the grid through the callbacks above and come back
    // through those below, which can be set only now that there is a pane to capture.
    KLineNoticNewsF10ContainerViewController* middle = m_middle.get();
    gridView->returnNowSelectStockCode = [middle](const std::string& code) {
        middle->returnNowSelectStockCode(code);
    };
    gridView->returnDoubleSelectStockCode = [middle](const std::string& code) {
        middle->returnDoubleSelectStockCode(code);
    };
    gridView->returnKeyDownSelectStockCode = [middle](const std::string& code) {
        middle->returnKeyDownSelectStockCode(code);
    };
    // A stock opened from the middle pane goes to the container and not straight to the chart.
    middle->setOpenStock(
        [this](const std::string& code) { m_screen->container().changeStockWithStockCode(code); });
    m_screen->setMiddlePane(
        {middle->view(),  // adopted by the middle pane
         [middle](const PortfolioContainer::Security& security, const PortfolioContainer::Row&) {
             if (security) {
                 // Without a security the pane is not told anything and keeps what it shows.
                 middle->changeStockItem(security->stockCode);
             }
         },
         [middle] { middle->refreshViewController(); }, [middle] { middle->insertNewline(); }});
}

void AppStockScreen::makeRightPane() {
    m_screen->setRightPane({m_detail->view(),
                            [this](const PortfolioContainer::Security& security) {
                                if (security) {
                                    m_detail->changeStockItem(security);
                                }
                            },
                            nullptr});
    // Goes through `MainScreens`, unlike the middle pane's request, which reaches this screen's
    // container directly.
    m_detail->setOpenInMainScreen([this](const std::string& code) { m_screens.showStock(code); });
}

void AppStockScreen::makeWatchlist(const std::shared_ptr<KQRDSDataManager>& manager) {
    auto watchlist =
        std::make_unique<JZVFavorContractViewController>(JZVFavorContractViewController::defaultEnvironment(
            shell::JZVFavorContractService::shareInstance(), manager, AppUser::defaultUser(),
            AppSetting::defaultSetting()));
    // Taken before the ownership moves to the screen at the end of this method; each later use
    // relies on the screen keeping the watchlist alive.
    m_watchlist = watchlist.get();
    m_watchlistPane = std::make_unique<AppWatchlistPane>(*m_watchlist);
    m_watchlist->setSecurityChosen(
        [this](const std::string& code, const auto&) { m_screens.showStock(code); });
    m_watchlist->setShowStockCode([this](const std::string& code) { m_screens.showStock(code); });
    m_watchlist->setShowRecommend([this](QWidget* button) {
        // What the call returns is kept in a member, and the next opening replaces it.
        m_recommendations = KQBNewRecommendationsViewController::showBeside(
            button, [](const std::vector<std::string>& codes) {
                // The logic object is built anew for each call over the shared service, and its
                // result goes back to the panel.
                return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
                    .addStocksInPortfolioWithStockCodes(codes);
            });
    });
    m_screen->setWatchlistPane(std::move(watchlist), m_watchlistPane.get());
    m_screen->setPriceAlertPane(std::make_unique<Portfolio_offerToPriceController>(manager));
}

}  // namespace kq
