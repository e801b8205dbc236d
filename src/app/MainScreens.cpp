/*
 * Builds the screens of the main window once and routes a chosen security, market block or quick
 * trade to the screen that shows it. The constructor runs the installers in order of dependence:
 * the shared page parts and the stock screen come before the mode bar that takes them over, and
 * the mode bar before its buttons. Callbacks handed out early capture `this` and test the members
 * that are made later. Afterwards most routes follow one pattern: change the mode bar's tab, then
 * tell the screen behind it what to show.
 */
#include "app/MainScreens.h"

#include "app/AppBlockStocksTable.h"
#include "app/AppBrokerQueueWindows.h"
#include "app/AppBrokerTracking.h"
#include "app/AppCharts.h"
#include "app/AppDarkPoolPanels.h"
#include "app/AppFeatureLauncher.h"
#include "app/AppFeatureTabs.h"
#include "app/AppIpoCentre.h"
#include "app/AppLauncherEnvironment.h"
#include "app/AppMarketScreen.h"
#include "app/AppModeBarButtons.h"
#include "app/AppPersonalCentre.h"
#include "app/AppReferenceNames.h"
#include "app/AppStockScreen.h"
#include "app/AppTradeWindow.h"
#include "app/ClassOperations.h"
#include "app/MainViewController.h"
#include "app/PriceAlerts.h"
#include "app/StockDiagnosis.h"
#include "features/mainpane/core/PortfolioContainer.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/navigation/ui/KeyboardElvesManager.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/KQReferenceNames.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Immortal.h"
#include "trade/brokers/TraderTools.h"
#include "ui/ViewHelpers.h"

namespace kq {

namespace {

// Stays null until the constructor has returned, so code that runs during construction must use
// the `MainScreens` reference it is given rather than ask `installOnce` again.
MainScreens* g_installed = nullptr;  // main thread only

}  // namespace

// The arguments count on the first call only; later ones are neither moved from nor compared with
// the first.
MainScreens& MainScreens::installOnce(MainViewController& main, AppMarketData marketData,
                                      const TradeLoginEnvironment& tradeLogin, Shell shell) {
    if (!g_installed) {
        // Never destroyed: its screens' widgets must not be destroyed after the application object.
        g_installed =
            &makeImmortal<MainScreens>(Private(), main, std::move(marketData), tradeLogin, std::move(shell));
    }
    return *g_installed;
}

// Defined here, where the headers of the classes held by `unique_ptr` are included: the header
// only declares them, and a `unique_ptr` cannot destroy an incomplete type.
MainScreens::~MainScreens() = default;

// Each row installs one mode or area; a new screen adds a row.
MainScreens::MainScreens(Private, MainViewController& main, AppMarketData marketData,
                         const TradeLoginEnvironment& tradeLogin, Shell shell)
    : m_marketData(std::move(marketData)), m_shell(std::move(shell)) {
    main.view();  // the regions exist once the view is loaded
    const auto& manager = m_marketData.service;
    // The broker replies name their rows from the tables the service answers from at the time.
    KQReferenceNames::install(makeReferenceNames(manager));
    // Made before the mode bar, because the IPO centre is given a copy or reference of this maker
    // while the bar's screens are built.
    m_blockStocksTable = makeAppBlockStocksTable(manager, blockStockHooks(*this));
    // Comes before the screens because `joinStockPage` hands these hooks to each page it joins; a
    // page joined earlier would get empty ones.
    installPriceAlertBar(manager);
    m_stockDetailParts = makeStockDetailParts();
    // Must exist before `installModeBar`, which takes the first tab's screen out of it.
    m_stock = std::make_unique<AppStockScreen>(*this, manager);
    m_brokerQueue = std::make_unique<AppBrokerQueueWindows>(main, manager, m_shell.openLV2);
    installModeBar(main, manager, tradeLogin);
    // Dereferences the mode bar, so it can only follow `installModeBar`.
    m_personalCentre = makeModeBarButtons(*m_modeBar, m_shell);
    m_featureLauncher = std::make_unique<AppFeatureLauncher>(appLauncherEnvironment(*this, main, manager));
    main.setOpenFeatureLauncher([this](QWidget* button) { m_featureLauncher->open(button); });
    // A security picked in quick search reaches the stock screen through the container's notices.
    // The screens stay for the process: the search asks the service for the master of the run of the moment.
    m_quickSearch = std::make_unique<KeyboardElvesManager>(
        main.searchField(), [manager]() -> const StockBaseInfroManager& { return manager->securities(); });
    // The notices of the day open their stocks here; they start once the user's screens exist.
    main.setShowStock([this](const std::string& code) { showStock(code); });
    // Last on purpose: a notice may open a stock at once, and `showStock` needs both the mode bar
    // and the stock screen.
    main.startNotices();
}

void MainScreens::installModeBar(MainViewController& main, const std::shared_ptr<KQRDSDataManager>& manager,
                                 const TradeLoginEnvironment& tradeLogin) {
    const auto show = [this](const std::string& code) { showStock(code); };
    auto marketScreen = makeAppMarketScreen(*this, manager);
    // The plain pointer is kept now because ownership moves into the screen list below. It stays
    // valid as long as the mode bar keeps its screens.
    m_marketScreen = marketScreen.get();
    ModeNavigationViewController::Environment environment;
    environment.contentContainer = main.contentContainer();
    environment.windowTitleLabel = main.windowTitleLabel();
    environment.undoManager = &shell::KQUndoManager::manager();
    environment.user = &AppUser::defaultUser();
    environment.setting = &AppSetting::defaultSetting();
    // Asked once, as the strip is made: a broker whose settings show its notices gets their button.
    environment.showsNotice = TraderTools::isshowNotice(environment.user->org().value_or(""));
    // The order is the tab order, and the constants in the header depend on it: the stock screen
    // is entry 0 (`kStockMode`) and the market screen entry 1 (`kMarketMode`). Inserting a screen
    // before them would send `showStock` to the wrong tab. `m_modeBar` is still null while these
    // are made.
    environment.screens = {
        m_stock->take(),
        std::move(marketScreen),
        makeAppFeatureTabs(*this, manager),
        makeAppIpoCentre(m_shell, manager, m_marketData.requestProxy, show, m_stockDetailParts,
                         m_blockStocksTable),
        // "交易": the trading window; its desktop notices bring this mode up.
        makeAppTradeWindow(
            [this] { m_modeBar->changeSelectedWithIdentifier(MainTradeViewController::kIdentifier); },
            manager, tradeLogin, m_shell.scheduleNotification),
    };
    m_modeBarOwner = std::make_unique<ModeNavigationViewController>(std::move(environment));
    m_modeBar = m_modeBarOwner.get();
    // Only changes the container's stock; unlike `showStock` it neither switches the tab nor sets
    // the selected code.
    m_modeBar->setShowSecurity(
        [this](const std::string& code) { stockScreen().container().changeStockWithStockCode(code); });
    ViewHelpers::addFullSubview(main.modeNavigationContainer(), m_modeBar->view());
    m_modeBar->setLv2Action([this] {
        if (m_shell.openLV2) {
            m_shell.openLV2();
        }
    });
}

// Runs before the stock screen, the broker-queue windows and the mode bar exist, so its callbacks
// may capture `this` but must look at those members when called, not now.
StockDetailParts MainScreens::makeStockDetailParts() {
    const auto& manager = m_marketData.service;
    StockDetailParts parts;
    parts.user = &AppUser::defaultUser();
    parts.setting = &AppSetting::defaultSetting();
    parts.darkPoolPanel = AppDarkPoolPanels::makePanelMaker(manager);
    parts.chartCard = makeChartCardMaker(manager, *parts.user, *parts.setting);
    parts.openBrokerTracking = makeBrokerTopTenOpener(manager);
    // The windows and the market screen come after the first pages: until then the links do nothing.
    parts.openDalishi = [this](const std::string& code) {
        if (m_brokerQueue) m_brokerQueue->openDalishi(code);
    };
    parts.openMarketBlock = [this](const std::string& block) {
        if (!m_modeBar || !m_marketScreen) return;
        // The tab changes first, so the block is selected on a market screen that has already been
        // brought up.
        m_modeBar->changeSelectedWithTabIndex(kMarketMode);
        m_marketScreen->selectMarketBlock(block);
    };
    parts.cardDefaults = &AppSetting::userDefaults();
    return parts;
}

void MainScreens::installPriceAlertBar(const std::shared_ptr<KQRDSDataManager>& manager) {
    // Assigns the whole set of hooks, so the quick-trade hook has to be added afterwards or it
    // would be overwritten.
    m_priceAlertBar = makePriceAlerts(*this, manager, m_shell.deliverNotification);
    // The quote header's quick-trade button: the trading window's one quick-trade window, on that stock.
    m_priceAlertBar.openQuickTrade = [this](const std::string& code) {
        // One test covers three cases: no mode bar yet, no screen under that identifier, or a
        // screen of another type. Each gives null, and the click does nothing.
        if (auto* trading = dynamic_cast<MainTradeViewController*>(
                m_modeBar ? m_modeBar->viewControllerForIdentifier(MainTradeViewController::kIdentifier)
                          : nullptr)) {
            trading->openQuickTrade(code);
        }
    };
}

// This accessor and the four after it forward to `m_stock`, so they may be used only once the
// constructor has made it.
PortfolioContainerViewController& MainScreens::stockScreen() {
    return m_stock->screen();
}

JZVFavorContractViewController& MainScreens::watchlist() {
    return m_stock->watchlist();
}

ChartViewController& MainScreens::chart() {
    return m_stock->chart();
}

TimeSharingViewController& MainScreens::timeSharing() {
    return m_stock->timeSharing();
}

StockDetailViewController& MainScreens::detail() {
    return m_stock->detail();
}

void MainScreens::joinStockPage(StockDetailViewController& page) {
    // The action keeps copies of the three shell values it needs and does not refer to this
    // object.
    page.dataSourceDelelegate()->setDiagnoseAction(
        [shell = StockDiagnosisShell{m_shell.openLV2, m_shell.showWebPage, m_shell.webHost}](
            const std::string& code) { openStockDiagnosis(shell, code); });
    // The three functions are matched by position: is the stock in the watchlist, add it, remove
    // it. Each builds its logic object anew over the shared service and so holds no state between
    // clicks.
    page.quoteHeader()->setWatchlist(
        {[](const std::string& code) {
             return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
                 .hasExistStockInPortfolioWithStockCode(code);
         },
         [](const std::string& code) {
             return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
                 .addStockInPortfolioWithStockCode(code);
         },
         [](const std::string& code) {
             return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
                 .removeStockFromPortfolioWithStockCode(code);
         }});
    page.fastTransactionPanel()->setHooks(m_priceAlertBar);
    // Worked out when the page is joined; nothing here refreshes it later.
    page.setDarkPoolVenues(AppDarkPoolPanels::venuesOfToday(m_marketData.service));
}

void MainScreens::joinMarketDetail(StockDetailViewController& page) {
    joinStockPage(page);
    // Not owned. From here on `marketDetail()` stops answering null.
    m_marketDetail = &page;
}

void MainScreens::showStock(const std::string& code) {
    if (code.empty()) {
        return;
    }
    m_modeBar->changeSelectedWithTabIndex(kStockMode);
    // The code is set as the selected one before the container changes to it; both calls take the
    // same code.
    stockScreen().container().setSelectedCode(code);
    stockScreen().container().changeStockWithStockCode(code);
}

// Has no early return like the one in `showStock`: the tab changes even for an empty list, and the
// rows and the index go to the container as they are.
void MainScreens::showRows(const Rows& rows, int64_t index) {
    m_modeBar->changeSelectedWithTabIndex(kStockMode);
    stockScreen().container().changeStockWithSnapShotArray(rows, index);
}

}  // namespace kq
