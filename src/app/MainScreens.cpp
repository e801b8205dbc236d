#include "app/MainScreens.h"

#include "app/AppBlockStocksTable.h"
#include "app/AppBrokerSeats.h"
#include "app/AppBrokerTracking.h"
#include "app/AppCharts.h"
#include "app/AppDarkPoolPanels.h"
#include "app/AppFeatureLauncher.h"
#include "app/AppFuturesOlderRoad.h"
#include "app/AppHeadlines.h"
#include "app/AppIpoCentre.h"
#include "app/AppMenu.h"
#include "app/AppPersonalCentre.h"
#include "app/AppReferenceNames.h"
#include "app/AppTradeWindow.h"
#include "app/AppWarrants.h"
#include "app/MainViewController.h"
#include "app/MoneyFlowScreen.h"
#include "app/PriceAlerts.h"
#include "app/StockDiagnosis.h"
#include "app/StockInfoPane.h"
#include "features/boards/ui/KQQiZhiViewController.h"
#include "features/brokerqueue/ui/KQDalishiWindowControllerManager.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "features/mainpane/core/PortfolioContainer.h"
#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/mainpane/core/RecentlyViewedList.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "features/marketoverview/ui/KQPlateViewController.h"
#include "features/marketoverview/ui/KQRankingListViewController.h"
#include "features/navigation/ui/KeyboardElvesManager.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/pricealert/ui/Portfolio_offerToPriceController.h"
#include "features/recommend/ui/KQRecommendsStockViewController.h"
#include "features/stockdetail/core/KQGetDataRules.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "features/watchlist/ui/PortfolioMarketViewController.h"
#include "foundation/AppUser.h"
#include "http/Request.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/MarketDataRights.h"
#include "platform/Immortal.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"
#include "ui/quotes/BlockStocksTable.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QLabel>
#include <QPushButton>

namespace kq {

// The watchlist screen as the stock screen's left pane sees it.
class WatchlistLeftPane : public PortfolioLeftPane {
public:
    explicit WatchlistLeftPane(JZVFavorContractViewController& screen) : m_screen(screen) {}
    void onItemChangeWithStockCode(const std::string& code) override {
        m_screen.onItemChangeWithStockCode(code);
    }
    bool canScrollWheelNext(bool forward) override { return m_screen.canScrollWheelNext(forward); }
    void onScrollWheelNext(bool forward) override { m_screen.onScrollWheelNext(forward); }

private:
    JZVFavorContractViewController& m_screen;
};

// The market lists' grid of mini charts, laid over the watchlist tab.
class WatchlistTabGrid : public PortfolioMarketGrid {
public:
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
    WatchlistTabBanner()
        : m_banner(std::make_unique<lists::RemindUserInforView>(
              [] { return AppUser::defaultUser().hkAuthority(); })) {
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

namespace {

MainScreens* g_installed = nullptr;  // main thread only

// The left pane's alert tab: it says where the saved alerts are instead of staying blank.

constexpr int64_t kStockMode = 0;
// The code the Hong Kong market's grey-market calendar and date are kept under.
constexpr std::string_view kGreyMarketIndex = "EHSI";
constexpr int64_t kMarketMode = 1;

}  // namespace

MainScreens& MainScreens::installOnce(MainViewController& main, Shell shell) {
    if (!g_installed) {
        g_installed = &makeImmortal<MainScreens>(Private(), main, std::move(shell));
    }
    return *g_installed;
}

MainScreens* MainScreens::installed() {
    return g_installed;
}

MainScreens::~MainScreens() {
    // The lent table's hooks reach these screens.
    installBlockStocksTable(nullptr);
    MainViewController::shareInstance().setOpenDalishi(nullptr);
    StockDetailOfNominalPriceViewController::setOpenDalishi(nullptr);
    StockDetailOfNominalPriceViewController::setOpenMarketBlock(nullptr);
}

MainScreens::MainScreens(Private, MainViewController& main, Shell shell) : m_shell(std::move(shell)) {
    main.view();  // the regions exist once the view is loaded
    installReferenceNames();
    const auto manager = KQRDSDataManager::defaultManager();
    // The table screens (the subject constituents among them) ask through the process's market data.
    KQBaseTableViewController::setDefaultDataManager(manager);
    KQGetDataRules::rules().setOverSeaPermission([](const std::string& code) {
        return MarketDataRights(AppUser::defaultUser()).hasOverSeaInFSPermission(code);
    });

    // The stock screen: the watchlist on the left, the chart in the middle, the detail page on the right.
    auto stockScreen = std::make_unique<PortfolioContainerViewController>(manager);
    m_stockScreen = stockScreen.get();
    m_chart = std::make_unique<ChartViewController>(manager);
    m_timeSharing = std::make_unique<TimeSharingViewController>(manager);
    // The middle shows the full chart screen with its period tabs over these two charts; the bar chart keeps
    // it as its child.
    auto* fullChart = static_cast<KlineViewController*>(m_chart->addChildViewController(
        std::make_unique<KlineViewController>(manager, *m_chart, *m_timeSharing)));
    // Wheel notches, swipes, Ctrl+Left/Right and the menus' previous and next stock step through the list.
    fullChart->setStepStock([this](bool next) { m_stockScreen->container().onScrollWheelNext(next); });
    fullChart->setCanStepStock(
        [this](bool next) { return m_stockScreen->container().canScrollWheelNext(next); });
    m_priceAlertBar = installPriceAlerts(*this, manager, m_shell.deliverNotification);
    // The quote header's quick-trade button: the trading window's one quick-trade window, on that stock.
    m_priceAlertBar.openQuickTrade = [this](const std::string& code) {
        if (auto* trading = dynamic_cast<MainTradeViewController*>(
                m_modeBar ? m_modeBar->viewControllerForIdentifier(MainTradeViewController::kIdentifier)
                          : nullptr)) {
            trading->openQuickTrade(code);
        }
    };
    m_detail = std::make_unique<StockDetailViewController>(/*hiddenKline=*/true, manager);
    joinStockPage(*m_detail);
    installChartScreens(manager, m_shell.openLV2);
    KQStockIndustryViewController::Hooks blockStocks;
    blockStocks.openStock = [this](const KQStockIndustryViewController::Rows& rows, int64_t index) {
        m_modeBar->changeSelectedWithTabIndex(kStockMode);
        m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
    };
    blockStocks.openStockCode = [this](const std::string& code) { showStock(code); };
    auto brokerSeats = AppBrokerSeats::maker(
        manager, [this] { return m_modeBar; }, m_shell.openLV2);
    m_infoPane = makeStockInfoPane(blockStocks, std::move(brokerSeats));
    m_dalishi =
        AppBrokerSeats::dalishiWindows(manager, m_shell.openLV2, [&main] { return main.view()->window(); });
    main.setOpenDalishi([this](const std::string& code) { m_dalishi->openDalishiWithStockCode(code); });
    StockDetailOfNominalPriceViewController::setOpenDalishi(
        [this](const std::string& code) { m_dalishi->openDalishiWithStockCode(code); });
    StockDetailOfNominalPriceViewController::setOpenMarketBlock([this](const std::string& block) {
        m_modeBar->changeSelectedWithTabIndex(kMarketMode);
        m_marketScreen->selectMarketBlock(block);
    });
    installAppBlockStocksTable(manager, std::move(blockStocks));
    // The middle pane: the chart tool bar over the full chart or the grid of small charts, the information
    // tabs below.
    auto grid = std::make_unique<KQStockDtailWithMultipleColumnsView>();
    auto* gridView = grid.release();  // adopted by the middle pane
    gridView->setChartFactory([manager] { return makeGridMiniChart(manager); });
    m_middle = std::make_unique<KLineNoticNewsF10ContainerViewController>(
        KLineNoticNewsF10ContainerViewController::FullChart{
            fullChart->view(), [fullChart](const std::string& code) { fullChart->setStock(code); }, nullptr,
            nullptr},
        KLineNoticNewsF10ContainerViewController::Grid{
            gridView, [gridView] { return gridView->stockCodes(); },
            [gridView](std::vector<std::string> codes) { gridView->reFlashNewStockArray(std::move(codes)); },
            [gridView](const std::string& code) { gridView->reFlashNewSingleStock(code); }, nullptr},
        infoTabsOf(*m_infoPane));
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
    middle->setOpenStock(
        [this](const std::string& code) { m_stockScreen->container().changeStockWithStockCode(code); });
    m_stockScreen->setMiddlePane(
        {middle->view(),  // adopted by the middle pane
         [middle](const PortfolioContainer::Security& security, const PortfolioContainer::Row&) {
             if (security) {
                 middle->changeStockItem(security->stockCode);
             }
         },
         [middle] { middle->refreshViewController(); }, [middle] { middle->insertNewline(); }});
    m_stockScreen->setRightPane({m_detail->view(),
                                 [this](const PortfolioContainer::Security& security) {
                                     if (security) {
                                         m_detail->changeStockItem(security);
                                     }
                                 },
                                 nullptr});
    m_detail->setOpenInMainScreen([this](const std::string& code) { showStock(code); });
    auto watchlist = std::make_unique<JZVFavorContractViewController>();
    m_watchlist = watchlist.get();
    m_watchlistPane = std::make_unique<WatchlistLeftPane>(*m_watchlist);
    m_watchlist->setSecurityChosen([this](const std::string& code, const auto&) { showStock(code); });
    m_watchlist->setShowStockCode([this](const std::string& code) { showStock(code); });
    m_watchlist->setShowRecommend([this](QWidget* button) {
        m_recommendations = KQBNewRecommendationsViewController::showBeside(
            button, [](const std::vector<std::string>& codes) {
                return PortfolioLogic::addStocksInPortfolioWithStockCodes(codes);
            });
    });
    // A security the user looks at goes on top of the recently viewed list beside the watchlist.
    m_watchlist->setRecentlyViewed([this](const std::string& code) {
        PortfolioTabBarController* tabs = m_stockScreen->portfolioTabBarController();
        PortfolioRecentlyViewController* recently = tabs ? tabs->portfolioRecentlyViewController() : nullptr;
        if (recently && recently->list()) {
            recently->list()->addPortpolioToRecentlyWithStockCode(code);
        }
    });
    m_stockScreen->setWatchlistPane(std::move(watchlist), m_watchlistPane.get());
    m_stockScreen->setPriceAlertPane(std::make_unique<Portfolio_offerToPriceController>(manager));

    // The market lists hand the chosen row to the stock screen.
    MarketViewController::Hooks hooks;
    hooks.openStock = [this](const PagedQuoteList::Rows& rows, int64_t index) {
        m_modeBar->changeSelectedWithTabIndex(kStockMode);
        m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
    };
    hooks.openStockCode = [this](const std::string& code) { showStock(code); };
    hooks.isInPortfolio = [](const std::string& code) {
        return PortfolioLogic::hasExistStockInPortfolioWithStockCode(code);
    };
    hooks.addStocksInPortfolio = [](const std::vector<std::string>& codes) {
        return PortfolioLogic::addStocksInPortfolioWithStockCodes(codes);
    };
    // The watchlist tab of the market lists, made the first time it is chosen.
    hooks.makeWatchlistPage = [this, manager] {
        auto tabHooks = PortfolioMarketViewController::defaultHooks();
        tabHooks.openStock = [this](const PortfolioMarketList::Rows& rows, int64_t index) {
            m_modeBar->changeSelectedWithTabIndex(kStockMode);
            m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
        };
        tabHooks.makeGrid = [manager]() -> std::unique_ptr<PortfolioMarketGrid> {
            return std::make_unique<WatchlistTabGrid>([manager] { return makeGridMiniChart(manager); });
        };
        tabHooks.makeRemindView = []() -> std::unique_ptr<PortfolioRemindBanner> {
            return std::make_unique<WatchlistTabBanner>();
        };
        return std::make_unique<PortfolioMarketViewController>(std::move(tabHooks));
    };
    hooks.watchlistStartRequest = [this] {
        if (auto* tab = dynamic_cast<PortfolioMarketViewController*>(
                m_marketScreen->pageAt(MarketViewController::Watchlist))) {
            tab->list().startRequest();
        }
    };
    hooks.makeMiniChart = [manager] { return makeGridMiniChart(manager); };
    // Taiwan's quotes come where the edition or the broker's downloaded trade configuration adds them.
    hooks.isSupportMarket = [](int32_t market, const std::optional<std::string>& organisation) {
        return TraderTools::isSupportcurrentVEZMarket(market, organisation.value_or(std::string()));
    };
    // The detail pane beside the lists follows the row selected in them; the A/H pair and grey-market clicks
    // of a page with its own chart go round by notice to every such page.
    hooks.makeDetailPage = [this, manager]() -> std::unique_ptr<ViewController> {
        auto page = std::make_unique<StockDetailViewController>(/*hiddenKline=*/false, manager);
        joinStockPage(*page);
        m_marketDetail = page.get();
        return page;
    };
    hooks.currentSelectedStock = [this](const std::string& code, const std::string&) {
        if (m_marketDetail) {
            m_marketDetail->changeStockCode(code);
        }
    };
    auto marketScreen = std::make_unique<MarketViewController>(std::move(hooks));
    m_marketScreen = marketScreen.get();

    ModeNavigationViewController::Environment environment;
    environment.contentContainer = main.contentContainer();
    environment.windowTitleLabel = main.windowTitleLabel();
    environment.screens[0] = std::move(stockScreen);
    environment.screens[1] = std::move(marketScreen);
    environment.screens[2] = makeSpecialtyScreen();
    environment.screens[3] =
        makeAppIpoCentre(m_shell, manager, [this](const std::string& code) { showStock(code); });
    // "交易": the trading window; its desktop notices bring this mode up.
    environment.screens[4] = makeAppTradeWindow(
        [this] { m_modeBar->changeSelectedWithIdentifier(MainTradeViewController::kIdentifier); }, manager,
        m_shell.scheduleNotification);
    m_modeBarOwner = std::make_unique<ModeNavigationViewController>(std::move(environment));
    m_modeBar = m_modeBarOwner.get();
    m_modeBar->setShowSecurity(
        [this](const std::string& code) { m_stockScreen->container().changeStockWithStockCode(code); });
    ViewHelpers::addFullSubview(main.modeNavigationContainer(), m_modeBar->view());
    m_modeBar->setLv2Action([this] {
        if (m_shell.openLV2) {
            m_shell.openLV2();
        }
    });
    wireModeBarButtons();
    m_featureLauncher = std::make_unique<AppFeatureLauncher>(launcherEnvironment(main));
    main.setOpenFeatureLauncher([this](QWidget* button) { m_featureLauncher->open(button); });

    // A security picked in quick search reaches the stock screen through the container's notices.
    m_quickSearch =
        std::make_unique<KeyboardElvesManager>(main.searchField(), StockBaseInfroManager::shareService());

    // The notices of the day open their stocks here; they start once the user's screens exist.
    main.setShowStock([this](const std::string& code) { showStock(code); });
    main.startNotices();
}

std::unique_ptr<VQSepcialtyTabViewController> MainScreens::makeSpecialtyScreen() {
    VQSepcialtyTabViewController::Environment environment;
    environment.publicEdition = AppUser::defaultUser().isLedrinox();
    if (environment.publicEdition) {
        // A constituent opens in the stock screen, with the subject's rows as its paging list on a double
        // click.
        KQRecommendsStockOf_StockView::Hooks hooks;
        hooks.openStock = [this](const KQRecommendsStockOf_StockView::Rows& rows, int64_t index) {
            m_modeBar->changeSelectedWithTabIndex(kStockMode);
            m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
        };
        hooks.openStockCode = [this](const std::string& code) { showStock(code); };
        environment.screens.emplace(std::string(SpecialtyTabs::kRecommends),
                                    std::make_unique<KQRecommendsStockViewController>(std::move(hooks)));
    }
    KQRankingListView_OfSonViewController::Environment rankings;
    rankings.openStock = [this](const std::string& code) { showStock(code); };
    environment.screens.emplace(std::string(SpecialtyTabs::kRanking),
                                std::make_unique<KQRankingListViewController>(std::move(rankings)));
    KQPlateViewController::Environment plates;
    plates.stocks.openStock = [this](const KQStockIndustryViewController::Rows& rows, int64_t index) {
        m_modeBar->changeSelectedWithTabIndex(kStockMode);
        m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
    };
    plates.stocks.openStockCode = [this](const std::string& code) { showStock(code); };
    KQQiZhiViewController::Environment futures;
    futures.openStock = plates.stocks.openStock;
    futures.askOlderNightData = AppFuturesOlderRoad::nightRequests();
    environment.screens.emplace(std::string(SpecialtyTabs::kQizhi),
                                std::make_unique<KQQiZhiViewController>(std::move(futures)));
    environment.screens.emplace(std::string(SpecialtyTabs::kPlate),
                                std::make_unique<KQPlateViewController>(std::move(plates)));
    addWarrantScreens(environment,
                      [this](const std::vector<std::shared_ptr<SnapShotInternet>>& rows, int64_t index) {
                          m_modeBar->changeSelectedWithTabIndex(kStockMode);
                          m_stockScreen->container().changeStockWithSnapShotArray(rows, index);
                      });
    installBrokerTopTenPanel(KQRDSDataManager::defaultManager());
    addBrokerTrackingScreens(environment, KQRDSDataManager::defaultManager(),
                             [this](const std::string& code) { showStock(code); });
    environment.screens.emplace(SpecialtyTabs::kMoneyFlow,
                                makeMoneyFlowScreen([this](const std::string& code) { showStock(code); }));
    return std::make_unique<VQSepcialtyTabViewController>(std::move(environment));
}

KQNavgatorViewController::Environment MainScreens::launcherEnvironment(MainViewController& main) {
    KQNavgatorViewController::Environment environment;
    environment.modes = m_modeBar;
    environment.openDalishi = [&main] { main.openDalishi(); };
    environment.openDalishiWithStockCode = [&main](const std::string& code) {
        main.openDalishiWithStockCode(code);
    };
    environment.selectMarket = [this](int market) {
        m_marketScreen->selectMarket(static_cast<size_t>(market));
    };
    environment.openWebPage = [show = m_shell.showWebPage](const std::string& address,
                                                           const std::string& title) {
        if (show) {
            show(address, title,
                 QSize(KQNavgatorViewController::kWebPageWidth, KQNavgatorViewController::kWebPageHeight),
                 true);
        }
    };
    // The grey-market calendar and the date of the Hong Kong market.
    environment.darkPool = [] {
        const auto& manager = KQRDSDataManager::defaultManager();
        const auto cache = manager ? manager->cache() : nullptr;
        return cache ? cache->darkPoolWithStockCode(std::string(kGreyMarketIndex)) : nullptr;
    };
    environment.marketDate = [] {
        const auto& manager = KQRDSDataManager::defaultManager();
        const auto cache = manager ? manager->cache() : nullptr;
        return cache ? cache->marketDateWithStockCode(std::string(kGreyMarketIndex)) : 0;
    };
    environment.publicEdition = AppUser::defaultUser().isLedrinox();
    return environment;
}

void MainScreens::wireModeBarButtons() {
    // The feedback form opens in the browser, or says in its tooltip that it has nowhere to go; the notices
    // button opens the broker notice panel and the head picture the personal centre.
    MainTabView* tabs = m_modeBar->tabView();
    if (!m_shell.feedbackForm.empty() && m_shell.openUrl) {
        m_modeBar->setFeedbackAction([this] { m_shell.openUrl(m_shell.feedbackForm); });
    } else if (tabs) {
        tabs->feedbackButton()->setToolTip(localizedText(AppMenu::kNoFeedbackFormTip));
    }
    m_modeBar->setPushMsgAction([] {
        const AppUser& user = AppUser::defaultUser();
        showBrokerNotice(
            user.isLedrinox() ? std::string(Request::kPublicEditionOrg) : user.org().value_or(""), "", "");
    });
    m_personalCentre = std::make_unique<AppPersonalCentre>(*m_modeBar, m_shell.openLV2);
}

void MainScreens::joinStockPage(StockDetailViewController& page) {
    page.dataSourceDelelegate()->setDiagnoseAction(
        [shell = StockDiagnosisShell{m_shell.openLV2, m_shell.showWebPage, m_shell.webHost}](
            const std::string& code) { openStockDiagnosis(shell, code); });
    page.quoteHeader()->setWatchlist(
        {[](const std::string& code) { return PortfolioLogic::hasExistStockInPortfolioWithStockCode(code); },
         [](const std::string& code) { return PortfolioLogic::addStockInPortfolioWithStockCode(code); },
         [](const std::string& code) {
             return PortfolioLogic::removeStockFromPortfolioWithStockCode(code);
         }});
    page.fastTransactionPanel()->setHooks(m_priceAlertBar);
    AppDarkPoolPanels::installPanelMaker();
    page.setDarkPoolVenues(AppDarkPoolPanels::venuesOfToday());
}

void MainScreens::showStock(const std::string& code) {
    if (code.empty()) {
        return;
    }
    m_modeBar->changeSelectedWithTabIndex(kStockMode);
    m_stockScreen->container().setSelectedCode(code);
    m_stockScreen->container().changeStockWithStockCode(code);
}

}  // namespace kq
