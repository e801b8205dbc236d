/*
 * Checks that real screens open, reopen and close their market-data channels exactly once, judged
 * by what a local quote server hears. A table of cases builds each screen with the parts it needs;
 * the fixture starts the server, writes the reference files, logs the data service in and hands
 * all this to the case. The main test then shows the screen, drops the link and logs in again, and
 * finally hides and releases the screen, comparing the open and close counts for each connection.
 * Before each comparison a marker request is pushed through the send queue, so that late
 * duplicates are counted too. A second test hides a list right after the re-login.
 */
#include "ScreenTest.h"
#include "features/boards/ui/KQQiZhiViewController.h"
#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "features/brokertrack/ui/KQBrokerBaseViewController.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "features/mainpane/core/GroupedWatchlist.h"
#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/mainpane/ui/PortfolioViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/news/core/HeadlineFeed.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/ui/MarqueeViewController.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/pricealert/ui/Portfolio_offerToPriceController.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeViewController.h"
#include "features/statusbar/ui/CycleInfoShowViewController.h"
#include "features/statusbar/ui/KQStatusReportView.h"
#include "features/stockdetail/ui/JZVTickViewController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/depth/core/ClickQuoteService.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewController.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "features/warrant/ui/VQWarrantRelatedStockView.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "features/warrant/ui/WarrantFeatureViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/LocalQuoteServer.h"
#include "support/MarketDataLogin.h"
#include "ui/KQBaseViewController.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Channel = RDSREQUEST_ITEM_CHANNELRequest;
using ConnectionId = localmarket::MarketDataServer::ConnectionId;
// A code and a channel the server heard asked for.
using Held = std::pair<std::string, int16_t>;

// The code the writes are settled with: no screen of the table shows it.
constexpr const char* kMarkerCode = "E00001";

// What a screen maker is handed: the service and what the screens' hooks report to.
struct ScreenWorld {
    std::shared_ptr<KQRDSDataManager> manager;
    // Borrowed from the fixture, as are user and kept below; the fixture's members outlive the
    // screen.
    NotificationCenter* center = nullptr;
    // The server's data root. Its parent is the test's own directory, so files that makers put
    // beside it (the user folder, the headline cache) go to the same temporary place.
    std::filesystem::path root;
    std::shared_ptr<ManualClock> clock;
    AppUser* user = nullptr;
    // What the shell keeps for the whole process, past the screen: it goes at the end of the test.
    std::vector<std::shared_ptr<void>>* kept = nullptr;
};

// A screen built: what keeps it, its top widget, and when it has filled, as shown and again after the
// re-login (null: once it holds its named channel).
struct Screen {
    // Releasing this takes the screen down. The type is erased to void, but the shared pointer
    // remembers the real deleter, so a case can hang its own teardown order on it.
    std::shared_ptr<void> owner;
    // Borrowed: valid as long as owner is held. The test hides it before it lets the owner go.
    QWidget* view = nullptr;
    std::function<bool()> filled;
};

// For controllers that need no special teardown. The view is fetched first because the controller
// is moved into the result; the empty filled means that holding the named channel is enough.
template <class Controller>
Screen screenOf(std::shared_ptr<Controller> controller) {
    QWidget* view = controller->view();
    return {std::move(controller), view, nullptr};
}

struct ScreenCase {
    // Also the suffix of the generated test's name, so it must be unique in the table and made of
    // letters, digits or underscores. ListHiddenBeforeItsPage looks up "HongKongList" by this
    // text, so renaming that case breaks it.
    const char* name;
    // A channel it must hold of one of its codes (no code: of any code it shows); the counts cover every
    // channel it holds.
    Held named;
    // Builds the screen and gives it its security, without showing it. The world passed in is a
    // temporary that dies when the call's statement ends, so a maker must copy out the pointers it
    // keeps and must not let a lambda capture world by reference.
    std::function<Screen(const ScreenWorld& world)> make;
};

// Hooks that remember nothing and grant every permission, so a run does not depend on stored
// filters or on what an earlier case chose. BrokerQueueWindow reuses the view part of them.
EconomySeatsViewController::Hooks seatHooks(NotificationCenter* center) {
    EconomySeatsViewController::Hooks hooks;
    hooks.view.storedFilters = [] { return std::optional<EconomySeatFilters::Filters>(); };
    hooks.view.storeFilters = [](const EconomySeatFilters::Filters&) {};
    hooks.view.storedShowType = [] { return std::optional<std::string>(); };
    hooks.view.storeShowType = [](int16_t) {};
    hooks.view.hasPermission = [](const std::string&) { return true; };
    // A null action means nothing was picked, and no modal menu can hold up the test's event loop.
    hooks.view.popUp = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
    hooks.view.center = center;
    return hooks;
}

// The watchlist's store of the fixture's user, holding two securities.
std::shared_ptr<JZVFavorContractService> watchlistStore(const ScreenWorld& world) {
    JZVFavorContractService::Environment files;
    files.user = world.user;
    files.center = world.center;
    // Under the test's directory, beside the server's root, so the store's background writes have
    // to finish before that directory goes; the cases that use the store call waitForWrites for
    // this.
    files.folder = world.root.parent_path() / "user";
    files.port = world.manager;
    files.clock = world.clock;
    files.localized = [](std::string_view key) { return std::string(key); };
    auto store = JZVFavorContractService::create(files);
    store->addContractArrayToFavor({"E00005", "E00700"});
    // Cleared after the add, so that the flag ends false whatever the add did to it and the screen
    // starts from the local list of two.
    world.user->setNeedupdatePortfolio(false);
    return store;
}

// The caller keeps its own reference to the store, since it must wait for the store's writes after
// the screen has gone. Sorting and tab choices are answered with fixed values and their saving is
// dropped, so no state passes from one case to the next.
JZVFavorContractViewController::Environment watchlistEnvironment(
    const ScreenWorld& world, std::shared_ptr<JZVFavorContractService> store) {
    JZVFavorContractViewController::Environment environment;
    environment.store = std::move(store);
    environment.port = world.manager;
    environment.user = world.user;
    environment.setting = &AppSetting::defaultSetting();
    // Answers for any code with a row whose name is the code itself, so no security of the list is
    // missing from the master. The row is built mutable and handed out as a pointer to const.
    environment.securityMaster = [](const std::string& code) {
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = code;
        row->stockName = code;
        return std::shared_ptr<const StockBaseInfor>(std::move(row));
    };
    environment.isTong = [](const std::string&) { return false; };
    environment.quoteRights = [](const JZVFavorContractModel&) { return true; };
    environment.isOpenMarket = [](const std::string&) { return true; };
    environment.storedSortID = [] { return int16_t(0); };
    environment.saveSortID = [](int16_t) {};
    environment.storedTab = [] { return 0; };
    environment.saveTab = [](int) {};
    environment.confirm = [](const std::string&, const std::string&) { return true; };
    return environment;
}

// The watchlist screen as the head page's first list, as the shell hands it to the left pane.
class WatchlistPane : public PortfolioLeftPane {
public:
    // Keeps a bare reference, so the screen must outlive each call made through the pane. On the
    // head page the container owns the screen while the Page struct owns this adapter.
    explicit WatchlistPane(JZVFavorContractViewController& screen) : m_screen(screen) {}
    void onItemChangeWithStockCode(const std::string& code) override {
        m_screen.onItemChangeWithStockCode(code);
    }
    bool canScrollWheelNext(bool forward) override { return m_screen.canScrollWheelNext(forward); }
    void onScrollWheelNext(bool forward) override { m_screen.onScrollWheelNext(forward); }

private:
    JZVFavorContractViewController& m_screen;
};

// The watchlist store as the grouped watchlist sees it: two securities, the server's copy the same.
class GroupedWatchlistStoreOfTwo : public GroupedWatchlistFacade {
public:
    bool hasPassportID() const override { return true; }
    // The case waits until the screen holds channels for exactly two codes, so a change to this
    // list has to be matched in that case's filled condition.
    std::vector<std::string> portfolioCodes() const override { return {"E00005", "E00700"}; }
    bool needupdatePortfolio() const override { return false; }
    // The edits below report failure and change nothing, so the two codes stay the same for the
    // whole test.
    bool removeStocksFromPortfolioWithStockCodes(const std::vector<std::string>&) override { return false; }
    bool removeStockFromPortfolioWithStockCode(const std::string&) override { return false; }
    bool exchangeObjectAtIndexWithCode(const std::string&, const std::string&) override { return false; }
    // Calls back before it returns, with success and code 0. The function passed must not be
    // empty, unlike in the method below, which tests for that first.
    void updatePortfolioFromLocalWithCompletion(std::function<void(bool, int16_t)> done) override {
        done(true, 0);
    }
    void updatePortfolioWithCompletion(std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

// An alert whose thresholds the local market never reaches: it stays, watched, for the whole test.
std::shared_ptr<PriceNoticSeting> farAlert(const std::string& code) {
    // Just the upper limit is switched on, at 1,000,000. An alert that fired could be taken off
    // the watch and close its channel early, which would upset the counts.
    auto alert = std::make_shared<PriceNoticSeting>();
    alert->stockCode = code;
    alert->isupTOfloat = true;
    alert->upTOfloat = 1.0e6f;
    return alert;
}

// Every screen is built here as the shell builds it, from the service the fixture logged in.
const std::vector<ScreenCase>& screenCases() {
    // Built at the first call and kept, so the suite's instantiation and the tests share one table
    // whatever is initialised first. A test's parameter is an index into it; a case added here is
    // picked up by the instantiation without further change.
    static const std::vector<ScreenCase> cases = {
        {"FuturesBoard",
         {"EHSI", QuoteChannel::kLevel1},
         [](const ScreenWorld& world) {
             KQQiZhiViewController::Environment environment;
             environment.port = world.manager;
             // Both files are read from the server's root, so the fixture must have filled it
             // before the board is made.
             environment.futuresListPath = (world.root / "bin/FuturesList.txt").string();
             environment.nightSessionPath = (world.root / "bin/EmbedWeb.ini").string();
             environment.windowHeight = [] { return 720.0; };
             environment.openStock = [](const KQQiZhiViewController::Rows&, int64_t) {};
             auto board = std::make_shared<KQQiZhiViewController>(std::move(environment));
             board->view()->resize(1400, 680);
             return screenOf(board);
         }},
        {"BrokerQueue",
         {"E00700", QuoteChannel::kBrokersList},
         [](const ScreenWorld& world) {
             // The tab is given its security after it is sized, as most cases here do; this is
             // what makes it ask for the named channel. It stays unshown until the test shows it.
             auto tab = std::make_shared<EconomySeatsViewController>(world.manager, AppUser::defaultUser(),
                                                                     AppSetting::defaultSetting(),
                                                                     seatHooks(world.center));
             tab->view()->resize(820, 220);
             tab->changeStockItem("E00700");
             return screenOf(tab);
         }},
        {"BrokerQueueWindow",
         {"E00700", QuoteChannel::kBrokersList},
         [](const ScreenWorld& world) {
             KQDalishiViewController::Hooks hooks;
             hooks.view = seatHooks(world.center).view;
             hooks.showError = [](const QString&) {};
             // Says the guide has been seen already, so the panel opens without it.
             hooks.guideShown = [] { return true; };
             hooks.setGuideShown = [] {};
             auto panel = std::make_shared<KQDalishiViewController>(
                 world.manager, AppUser::defaultUser(), AppSetting::defaultSetting(), std::move(hooks));
             panel->view()->resize(592, 410);
             panel->onItemChangeWithStockCode("E00700");
             return screenOf(panel);
         }},
        {"StockPage",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             // Pointers to the process-wide user and settings. The fixture resets that user in
             // SetUp and TearDown, so nothing set on it carries over to the next case.
             StockDetailParts parts;
             parts.user = &AppUser::defaultUser();
             parts.setting = &AppSetting::defaultSetting();
             parts.cardDefaults = &AppSetting::userDefaults();
             // The first argument is hiddenKline: this page stands alone and keeps its own chart,
             // while the head page passes true because the full chart stands in the middle.
             auto page = std::make_shared<StockDetailViewController>(false, world.manager, parts);
             page->view()->resize(360, 1400);
             page->setStock("E00700");
             return screenOf(page);
         }},
        {"MoneyFlow",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto card =
                 std::make_shared<StockDetailOfFoudFlowViewController>(world.manager, AppUser::defaultUser());
             card->view()->resize(320, static_cast<int>(StockDetailOfFoudFlowViewController::kHigh));
             card->onItemChangeWithStockCode("E00700");
             return screenOf(card);
         }},
        {"OlderLadder",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto ladder = std::make_shared<StockDetailOfBuySellViewController>(
                 world.manager, AppUser::defaultUser(), AppSetting::defaultSetting());
             ladder->view()->resize(300, 260);
             ladder->onItemChangeWithStockCode("E00700");
             return screenOf(ladder);
         }},
        {"Depth",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto depth = std::make_shared<TradingOfBuySell_MiniViewController>(
                 TradingQuoteRights::defaultRights(world.manager, AppUser::defaultUser()), world.manager,
                 ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create())),
                 AppUser::defaultUser());
             depth->resize(175, TradingOfBuySell_MiniView::kContentHeight);
             depth->changeStockCode("E00700", 0);
             // The controller is itself the widget here, so the same object is both owner and view
             // and screenOf, which asks for view(), is not used.
             return Screen{depth, depth.get(), nullptr};
         }},
        {"TradingWindow",
         {"E00700", QuoteChannel::kLevel0},
         [](const ScreenWorld& world) {
             // The window's quote summary and depth beside the ticket, following the window's stock.
             struct Window {
                 // Declared before part, which is built on a reference to it: members are
                 // destroyed in reverse order, so the part goes while the selection it follows
                 // still exists.
                 TradeWindowSelection selection;
                 std::unique_ptr<TradeQuoteDepthPart> part;
             };
             // On the heap, so that the selection keeps its address when the owner is passed on to
             // the test.
             auto window = std::make_shared<Window>();
             TradeQuoteDepthPart::Dependencies dependencies;
             dependencies.port = world.manager;
             dependencies.service =
                 ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create()));
             dependencies.tradeLinked = [](const std::string&) { return false; };
             dependencies.user = &AppUser::defaultUser();
             window->part = std::make_unique<TradeQuoteDepthPart>(window->selection, std::move(dependencies));
             window->part->resize(360, 400);
             // Set once the part exists, so that the code reaches it as a change of the window's
             // stock, the way a user's choice does.
             window->selection.setStockCode("E00700");
             QWidget* view = window->part.get();
             return Screen{window, view, nullptr};
         }},
        {"HongKongList",
         {"", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto list = std::make_shared<PagedQuoteListViewController>(
                 MarketListKind::HongKong, world.manager,
                 PagedQuoteList::defaultEnvironment(AppUser::defaultUser()), AppUser::defaultUser());
             list->view()->resize(1200, 700);
             auto shown = screenOf(list);
             // The list opens its rows' channels from its first page: it is counted once it holds them.
             shown.filled = [list = list.get()] { return !list->list()->subscribeItemCodes().empty(); };
             return shown;
         }},
        {"Watchlist",
         {"E00700", QuoteChannel::kLevel0},
         [](const ScreenWorld& world) {
             auto store = watchlistStore(world);
             auto screen =
                 std::make_shared<JZVFavorContractViewController>(watchlistEnvironment(world, store));
             screen->view()->resize(300, 400);
             QWidget* view = screen->view();
             // The store goes after the screen that reads it, its writes done.
             return Screen{std::shared_ptr<void>(screen.get(),
                                                 [screen, store](void*) mutable {
                                                     // The maker's own reference is gone by now, so this
                                                     // drops the last one the case holds and the screen
                                                     // is destroyed here. Only then are the store's
                                                     // writes waited for, which covers any that the
                                                     // screen caused while closing; the store itself goes
                                                     // with this lambda.
                                                     screen.reset();
                                                     store->waitForWrites();
                                                 }),
                           view, nullptr};
         }},
        {"Warrants",
         {"EHSI", QuoteChannel::kLevel1},
         [](const ScreenWorld& world) {
             auto page = std::make_shared<WarrantFeatureViewController>(VQWarrantSearchView::kWarrantType,
                                                                        world.manager);
             page->view()->resize(1200, 560);
             auto shown = screenOf(page);
             // Every related warrant has its snapshot, so its row holds its channel.
             shown.filled = [page = page.get()] {
                 // The test for an empty list matters: all_of is true for no rows at all, so
                 // without it the page would count as filled before its first answer.
                 const auto& rows = page->relatedStockView()->feed()->rows().rows();
                 return !rows.empty() && std::all_of(rows.begin(), rows.end(),
                                                     [](const auto& row) { return row && row->snapShot(); });
             };
             return shown;
         }},
        {"Tickers",
         {"EHSI", QuoteChannel::kLevel0},
         [](const ScreenWorld& world) {
             auto tickers =
                 std::make_shared<CycleInfoShowViewController>(world.manager, AppSetting::defaultSetting());
             // Two codes are followed, although the case names one. The named channel tells the
             // test when to begin; the counts then cover the channels of both.
             tickers->setStockIndexCodes({"EHSI", "E00700"});
             tickers->view()->resize(600, 24);
             return screenOf(tickers);
         }},
        {"Ticks",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto ticks = std::make_shared<JZVTickViewController>(world.manager, AppUser::defaultUser());
             // Granted before the security is set, so that the first request for its ticks is
             // already allowed.
             ticks->feed().setChannelPermission([](const std::string&, const std::string&) { return true; });
             ticks->view()->resize(360, 220);
             ticks->onItemChangeWithStockCode("E00700");
             return screenOf(ticks);
         }},
        {"BullBears",
         {"EHSI", QuoteChannel::kLevel1},
         [](const ScreenWorld& world) {
             auto page = std::make_shared<WarrantFeatureViewController>(VQWarrantSearchView::kBullBearType,
                                                                        world.manager);
             page->view()->resize(1200, 560);
             auto shown = screenOf(page);
             // The same condition as for the warrants, on the page's other type. The re-login test
             // asks it a second time, so it has to be answered from the current rows and not from
             // a remembered result.
             shown.filled = [page = page.get()] {
                 const auto& rows = page->relatedStockView()->feed()->rows().rows();
                 return !rows.empty() && std::all_of(rows.begin(), rows.end(),
                                                     [](const auto& row) { return row && row->snapShot(); });
             };
             return shown;
         }},
        {"StatusTicker",
         {"E00700", QuoteChannel::kLevel0},
         [](const ScreenWorld& world) {
             auto ticker = std::make_shared<KQStatusReportView>(world.manager, AppUser::defaultUser());
             // The codes go in first, then one of them is chosen, and the subscription comes last,
             // when both the list and the choice are known.
             ticker->setStockCodeArray({"EHSI", "E00700"});
             ticker->didSelectItem("E00700");
             ticker->subscribeVEZ();
             return Screen{ticker, ticker.get(), nullptr};
         }},
        {"Radar",
         {"E", QuoteChannel::kMarketTicks},
         [](const ScreenWorld& world) {
             // The shell's one radar window and engine of the process: closing the window stops the engine,
             // which the shell keeps.
             auto radar = std::make_shared<KQStockAbnormalNoticeViewController>(
                 KQRadarManager::create(world.manager), world.manager);
             // The test's end clears this list after the screen has been released. Without this
             // reference the controller would be gone when make returns, and with it the window
             // the test is about to show.
             world.kept->push_back(radar);
             radar->openRadarWindow(nullptr);
             Panel* window = radar->radarPanel(nullptr);
             // The deleter closes the window and does not delete it, because it belongs to the
             // radar controller. Closing is what has to stop the engine and let the market's
             // channel go while the controller lives on.
             return Screen{std::shared_ptr<void>(window, [](Panel* closing) { closing->close(); }), window,
                           nullptr};
         }},
        {"HeadPage",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             // The stock screen the main pane shows first: the watchlist in the left pane, the full chart in
             // the middle, the stock page on the right, all following the security the container shows.
             struct Page {
                 // The deleter below resets these one by one, so their order here does not decide
                 // the teardown. The pane is not among those reset: the container was given a bare
                 // pointer to it, and it goes with the struct, after the container.
                 std::shared_ptr<JZVFavorContractService> store;
                 std::unique_ptr<WatchlistPane> pane;
                 std::unique_ptr<PortfolioContainerViewController> container;
                 std::unique_ptr<ChartViewController> bars;
                 std::unique_ptr<TimeSharingViewController> minutes;
                 std::unique_ptr<KLineNoticNewsF10ContainerViewController> middle;
                 std::unique_ptr<StockDetailViewController> detail;
             };
             auto page = std::make_shared<Page>();
             page->store = watchlistStore(world);
             page->container = std::make_unique<PortfolioContainerViewController>(
                 world.manager, std::make_shared<RecentlyViewedStore>(std::nullopt));
             auto watchlist =
                 std::make_unique<JZVFavorContractViewController>(watchlistEnvironment(world, page->store));
             // The pane refers to the watchlist object, not to the unique_ptr, so it stays good
             // when ownership moves to the container.
             page->pane = std::make_unique<WatchlistPane>(*watchlist);
             // Taken before the move below, which leaves watchlist null. The filled condition
             // reads the list through it.
             const JZVFavorContractViewController* list = watchlist.get();
             page->container->setWatchlistPane(std::move(watchlist), page->pane.get());
             StockDetailParts parts;
             parts.user = &AppUser::defaultUser();
             parts.setting = &AppSetting::defaultSetting();
             parts.cardDefaults = &AppSetting::userDefaults();
             page->detail =
                 std::make_unique<StockDetailViewController>(/*hiddenKline=*/true, world.manager, parts);
             page->bars = std::make_unique<ChartViewController>(world.manager);
             page->minutes =
                 std::make_unique<TimeSharingViewController>(world.manager, AppUser::defaultUser());
             // The bars controller owns the chart as its child; the pointer that comes back is
             // cast to the type that was just put in. It is good for as long as bars lives, and
             // the middle pane's callback uses it, so bars is reset after middle.
             auto* chart = static_cast<KlineViewController*>(
                 page->bars->addChildViewController(std::make_unique<KlineViewController>(
                     world.manager, *page->bars, *page->minutes, AppUser::defaultUser(),
                     AppSetting::defaultSetting())));
             // The full chart is real and follows the code; the grid beside it is a bare widget
             // with empty callbacks, so it asks for no channels and adds nothing to the counts.
             page->middle = std::make_unique<KLineNoticNewsF10ContainerViewController>(
                 KLineNoticNewsF10ContainerViewController::FullChart{
                     chart->view(), [chart](const std::string& code) { chart->setStock(code); }, nullptr,
                     nullptr},
                 KLineNoticNewsF10ContainerViewController::Grid{
                     new QWidget, [] { return std::vector<std::string>(); }, [](std::vector<std::string>) {},
                     [](const std::string&) {}, nullptr},
                 KLineNoticNewsF10ContainerViewController::InfoTabs{});
             page->container->setMiddlePane(
                 {page->middle->view(),
                  [middle = page->middle.get()](const PortfolioContainer::Security& security,
                                                const PortfolioContainer::Row&) {
                      // The container may report that no security is shown; the pane then stays on
                      // the last one instead of reading through a null pointer. The right pane
                      // does the same.
                      if (security) middle->changeStockItem(security->stockCode);
                  },
                  nullptr, nullptr});
             page->container->setRightPane(
                 {page->detail->view(),
                  [detail = page->detail.get()](const PortfolioContainer::Security& security) {
                      if (security) detail->changeStockItem(security);
                  },
                  nullptr});
             page->container->view()->resize(1280, 720);
             // Chosen last, when the list, the middle and the right pane are all in place, so that
             // each of them is told of the security.
             page->container->container().changeStockWithStockCode("E00700");
             QWidget* view = page->container->view();
             // The screens go before the store, which then finishes its writes. The watchlist takes its
             // rows' channels once its list has loaded: the page is counted once it holds both.
             return Screen{std::shared_ptr<void>(page.get(),
                                                 [page](void*) mutable {
                                                     // The stock page and the container go first, so that
                                                     // no callback of the container can reach a pane that
                                                     // has been destroyed; the chart's parts follow from
                                                     // the outside in. The struct's own pointer is let go
                                                     // last because each line above reads through it.
                                                     page->detail.reset();
                                                     page->container.reset();
                                                     page->middle.reset();
                                                     page->bars.reset();
                                                     page->minutes.reset();
                                                     page->store->waitForWrites();
                                                     page.reset();
                                                 }),
                           view, [list] { return list->subscribeItemCodes().size() == 2; }};
         }},
        {"GroupedWatchlist",
         {"E00700", GroupedWatchlist::kChannelType},
         [](const ScreenWorld& world) {
             auto store = std::make_shared<GroupedWatchlistStoreOfTwo>();
             // The screen gets a bare pointer to the store, which is why the deleter below holds
             // both and frees the screen first.
             auto screen = std::make_shared<PortfolioViewController>(store.get(), world.manager, 0, nullptr);
             screen->view()->resize(208, 400);
             QWidget* view = screen->view();
             PortfolioViewController* shown = screen.get();
             // The store outlives the screen that reads it.
             return Screen{std::shared_ptr<void>(screen.get(),
                                                 [screen, store](void*) mutable {
                                                     screen.reset();
                                                     store.reset();
                                                 }),
                           view,
                           // Its rows hold their channels once the page of both has come.
                           [shown] { return shown->watchlist().subscribeItemCodes().size() == 2; }};
         }},
        {"PriceAlerts",
         {"E00700", Portfolio_offerToPrice::kChannelQuote},
         [](const ScreenWorld& world) {
             // The shell's one engine of the process with two stored alerts, started as at log-in, and the
             // stock screen's alert tab over it; the engine goes with the tab here, its alerts' channels
             // with it.
             AppUser::defaultUser().setUAPID("7001");
             // The user id is set before this and the engine made after it, so that the engine
             // starts for that user without alerts left by another test. The deleter clears the
             // preferences again for the next one.
             AppUserPreference::resetForTesting();
             auto engine = std::make_shared<Portfolio_offerToPrice>(world.manager);
             PriceAlertHooks hooks;
             hooks.hasExistStockInPortfolio = [](const std::string&) { return true; };
             hooks.showPrompt = [](const std::string&) {};
             hooks.deliverNotification = [](const UserNotification&,
                                            std::function<void(const std::optional<std::string>&)>) {};
             hooks.updataTOserver = [](const PriceNoticSeting&) {};
             // In place before the alerts are added and the engine started, so that prompts,
             // notifications and server updates end in these empty functions from the beginning.
             engine->setHooks(std::move(hooks));
             engine->addPriceNoticSingle(farAlert("E00005"));
             engine->addPriceNoticSingle(farAlert("E00700"));
             // The tab below is constructed from the manager alone, so the engine has to be
             // published as the process's default before the tab is made.
             Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(engine);
             engine->starOfferPrice();
             auto tab = std::make_shared<Portfolio_offerToPriceController>(world.manager);
             tab->view()->resize(208, 400);
             QWidget* view = tab->view();
             return Screen{
                 std::shared_ptr<void>(tab.get(),
                                       [tab, engine](void*) mutable {
                                           // The tab goes first, as it works over the engine. The
                                           // default is cleared next, because it refers to the
                                           // engine too and could keep it, and its channels, alive
                                           // past the reset that follows.
                                           tab.reset();
                                           Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(nullptr);
                                           engine.reset();
                                           AppUserPreference::resetForTesting();
                                       }),
                 view, nullptr};
         }},
        {"Headlines",
         {"", QuoteChannel::kNews},
         [](const ScreenWorld& world) {
             // The main window's headline line over the process's headline store.
             struct Line {
                 std::unique_ptr<KQMSGNewsManager> store;
                 std::unique_ptr<MarqueeViewController> line;
             };
             auto line = std::make_shared<Line>();
             // The line works on a reference to this store, so the deleter releases the line first
             // and leaves the store to go with the struct. The cache file lies in the test's
             // directory, so each run starts without stored headlines.
             line->store =
                 std::make_unique<KQMSGNewsManager>((world.root.parent_path() / "AppCache.db").string());
             line->line = std::make_unique<MarqueeViewController>(world.manager, *line->store);
             line->line->setHooks({});
             // The list and the channel follow the line's delay; a short one keeps the test quick.
             line->line->feed().setUpdateDelay(0.01);
             line->line->view()->resize(600, 24);
             QWidget* view = line->line->view();
             return Screen{std::shared_ptr<void>(line.get(), [line](void*) mutable { line->line.reset(); }),
                           view, nullptr};
         }},
        {"BrokerTracking",
         {"E00700", QuoteChannel::kLevel10},
         [](const ScreenWorld& world) {
             auto page = std::make_shared<KQBrokerBaseViewController>(world.manager);
             page->view()->resize(1280, 720);
             // A search by security with the broker and the second argument left open, which gives
             // the page the code whose channel the case names.
             page->searchWithBroker(std::nullopt, std::nullopt, "E00700");
             return screenOf(page);
         }},
    };
    return cases;
}

// Each screen, built as a real Qt screen on the real market-data chain logged in to the local market's quote
// server: the server hears each channel it holds opened once while it shows, once more after a market-data
// re-login, and closed once when it goes.
class ScreenChannels : public ScreenTest, public ::testing::WithParamInterface<size_t> {
protected:
    // The order matters: message types are registered and the securities completed before the
    // server starts, the reference files are written before the manager loads them, and the log-in
    // comes last, when the manager has its market group. A failed ASSERT leaves the later members
    // null, which TearDown allows for.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        registerQuoteMessages();
        registerHistoryMessages();
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        // One date for both the contracts added to the universe and the futures files, so that the
        // two agree even if the day changes during the set-up.
        const int32_t today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        // A fixed seed, so that the generated securities are the same in each run. The four
        // additions below have to be made before the server and the files are created from the
        // universe.
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::FuturesDesk::addTo(*m_universe, today);
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        localmarket::RelatedWarrants::addTo(*m_universe);
        localmarket::WarrantDesk::addTo(*m_universe);
        std::string error;
        m_server = startQuoteServer(*m_universe, m_dir / "root", &error);
        ASSERT_TRUE(m_server) << error;
        ASSERT_TRUE(localmarket::FuturesDesk::writeFiles(m_dir / "root", today, &error)) << error;
        // The terminal's own copies of the group file and the CBBC extension file, which the warrant pages
        // read.
        const auto groupPath = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        // The path lies under the data or cache directory that the fixture's variables redirect,
        // so the user's own files are left alone. Its folder does not exist yet in a fresh
        // directory and is made first.
        ASSERT_TRUE(groupPath);
        std::filesystem::create_directories(std::filesystem::path(*groupPath).parent_path());
        ASSERT_TRUE(AtomicFile::write(*groupPath, localmarket::DataRootWriter::groupFile(*m_universe)));
        const auto extPath = FileManager::getUnZipFilePathWithFileName(kDataFileGroupsMngExt);
        ASSERT_TRUE(extPath);
        // Two makers each give a part of the extension file and the parts are joined as they
        // stand, key figures first. The terminal reads one file, so writing them separately would
        // leave just the second.
        const std::string ext = localmarket::KeyFigureSecurities::extensionFile(*m_universe) +
                                localmarket::WarrantDesk::extensionFile();
        ASSERT_TRUE(AtomicFile::write(*extPath, Bytes(ext.begin(), ext.end())));
        // Switched on before the log-in, so that the terminal's first request is recorded as well.
        m_server->peer().setLogging(true);

        // Built on the hand-driven clock and on a centre of the test's own. The throttle and the
        // paced writes therefore move just when the test advances the clock, and notices for the
        // process's centre have to be passed on by hand, as logInAgain does.
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_manager->cacheManager()->loadFile();
        // The Hong Kong market from the server's group file: the stocks and the contracts with their
        // sessions.
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "markets").string(), "HK");
        CGroupFile groupFile;
        groupFile.readData(localmarket::DataRootWriter::groupFile(*m_universe));
        const ReferenceTables& tables = m_manager->referenceTables();
        // The market is filled from the group file before the group is given to the cache manager,
        // so that no reader of the cache meets a market without securities.
        ASSERT_TRUE(group->findMarketWithType('E')->loadBaseInfoFromIGP(groupFile, *tables.blockTree));
        // The security master from the same file, as the terminal loads it once its base files are in: the
        // cards and the head page tell a stock from an index by it.
        tables.securities->loadStockBaseInfoToMemory(groupFile, *tables.blockTree);
        m_manager->cacheManager()->setMarketGroup(group);
        // File transfers and the cache's own requests go out through the proxy, as in the terminal.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        // Passes the fixture's pump, since the log-in can only progress while the clock is
        // advanced and the queues are run.
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "screens", [this](const auto& p) { return pump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    // Takes things down from the screen inwards: the screen and what was kept for it go while the
    // service still works, then the link is cut and the manager released, and the server stops
    // last. The null checks serve a SetUp that ended early.
    void TearDown() override {
        m_screen = {};
        m_kept.clear();
        // The proxy is shared by the whole process, so it must let go of this manager before the
        // next test brings its own.
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // Work that was queued for the main thread may still refer to this test's objects; it is
        // run off here, not left for the next test.
        MainQueue::shared().drain();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Runs the program until the predicate holds and returns false after 30 seconds of real time.
    // The predicate is asked first, so one that is already true costs nothing and leaves the clock
    // alone. Each round moves the manual clock by 10 ms however little real time it takes, so a
    // pause of one second on the manager's clock passes in 100 rounds.
    bool pump(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(10ms);  // the send queue paces its writes on the manager's clock
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, 1ms);
        }
        return true;
    }

    // The link drops; the service logs in again on a new connection, opens again what its holders kept and
    // tells the screens, on the process's centre as in the terminal.
    void logInAgain(ConnectionId first, ConnectionId& second) {
        // Set before the link is dropped, as the service starts the new log-in from these hooks.
        m_manager->setConnectionLifeHooks(test::demoReLoginHooks(m_manager));
        size_t losses = 0;
        // The manager reports the loss on the test's own centre, while screens listen on the
        // process's, so it is passed on. The lambda refers to a local counter, so the observer
        // must not outlive this function.
        const auto forward =
            m_center->addObserver(std::string(kNotificationDidDisconnect), [&](const Notification&) {
                ++losses;
                NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
            });
        m_server->peer().dropAllConnections();
        // Waiting for any open connection would not do, because the old one may still be listed.
        // Its id must differ from the first and the server must have accepted the log-in on it.
        // The new id goes out through a reference, since ASSERT macros need a function that
        // returns void.
        ASSERT_TRUE(pump([&] {
            const auto open = m_server->peer().openConnections();
            return !open.empty() && open.front() != first && m_server->isLoggedIn(open.front());
        }));
        second = m_server->peer().openConnections().front();
        // The screens must have heard of the loss before they hear of the re-login, or they would
        // handle the two notices in the wrong order.
        ASSERT_TRUE(pump([&] { return losses > 0; }));
        // What the market-data log-in does once the re-login is answered.
        m_manager->reopenChannels();
        // Posted after the channels are reopened: a screen that answers the notice by asking for
        // its channels again then meets ones that are already held, and the server must not hear
        // them twice.
        NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    }
    // How often a connection's server side heard each code and channel opened (or closed).
    std::map<Held, int> heard(ConnectionId on, bool open) const {
        std::map<Held, int> counts;
        for (const auto& request : heardChannels(*m_server)) {
            // Each connection is counted by itself, so what was opened before the link dropped
            // does not mix with what was reopened. The marker's requests belong to the test and
            // are left out.
            if (request.connection == on && request.code != kMarkerCode && request.open == open) {
                counts[{request.code, request.channel}] += 1;
            }
        }
        return counts;
    }
    // An empty code in the case matches any code, so {"", kNews} holds as soon as one news channel
    // was opened. It uses the test's parameter and so works in TEST_P tests alone.
    bool holdsNamed(ConnectionId on) const {
        const auto& [code, channel] = screen().named;
        for (const auto& [held, count] : heard(on, true)) {
            if ((code.empty() || held.first == code) && held.second == channel) return true;
        }
        return false;
    }
    // The expected counts: the same codes and channels, each set to 1. If a screen opened one
    // channel twice, the heard map has 2 where this one has 1, and the comparison fails and shows
    // which.
    static std::map<Held, int> onceEach(const std::map<Held, int>& counts) {
        std::map<Held, int> once;
        for (const auto& [held, count] : counts)
            once[held] = 1;
        return once;
    }
    // What the send queue took before now has reached the server: it writes one package after another on one
    // connection, so a marker queued once it is empty comes last.
    void settleWrites(ConnectionId on) {
        // An empty queue means the requests were written, not that the server has read them. The
        // marker that follows on the same connection closes that gap.
        ASSERT_TRUE(pump([&] { return m_manager->groupManager()->pendingCount() == 0; }));
        // A channel of the marker not held yet, so that it does go out.
        static constexpr int16_t kMarkers[] = {QuoteChannel::kLevel5, QuoteChannel::kLevel5Ext,
                                               QuoteChannel::kLevel1Ext, QuoteChannel::kLevel10};
        // Each call uses up one marker channel, so a test can settle four times at most; the
        // longest here does it three times. A fifth call needs another entry in the list.
        ASSERT_LT(m_markers.size(), std::size(kMarkers));
        const int16_t channel = kMarkers[m_markers.size()];
        // Stands for the sender of the marker's request. It is kept in m_markers to the end of the
        // test, so that the marker's channel stays held, and the size of that list picks the next
        // channel.
        const auto marker = std::make_shared<int>(0);
        m_manager->sendRequest(std::make_shared<Channel>(kMarkerCode, Channel::kActionOpen, channel),
                               kMarkerCode, marker);
        // The connection is part of the match: after a re-login, the same code can be heard on
        // both the old and the new one.
        ASSERT_TRUE(pump([&] {
            for (const auto& request : heardChannels(*m_server)) {
                if (request.connection == on && request.code == kMarkerCode && request.channel == channel)
                    return true;
            }
            return false;
        }));
        m_markers.push_back(marker);
    }
    // The channel requests heard so far, for a failure's message.
    std::string sequence() const {
        // Written in the order heard, over all connections and with the markers included. Opening
        // and then closing channel 5 of E00700 would read " +E00700/5 -E00700/5".
        std::string text;
        for (const auto& request : heardChannels(*m_server)) {
            text += (request.open ? " +" : " -") + request.code + "/" + std::to_string(request.channel);
        }
        return text;
    }
    // Reads the test's parameter, which exists in TEST_P tests alone; at() throws for an index
    // past the table.
    const ScreenCase& screen() const { return screenCases().at(GetParam()); }

    // Must stay the first member: the two variables below are built from its path, and they are
    // put back before the directory is removed, since destruction runs in reverse.
    TempDir m_dir;
    // Set while the fixture is constructed, before SetUp runs, so the first path the terminal
    // looks up already lies in the test's directory.
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").string().c_str()};
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").string().c_str()};
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    // A user apart from AppUser::defaultUser(), handed to the watchlist cases; clearing its update
    // flag does not touch the process's user.
    AppUser m_user;
    Screen m_screen;
    // Filled by the radar case through ScreenWorld::kept and cleared in TearDown after the screen
    // itself.
    std::vector<std::shared_ptr<void>> m_kept;
    std::vector<std::shared_ptr<int>> m_markers;
};

// Three comparisons, one for each stage. Each first waits for the number of channels expected,
// then settles the writes, then compares exactly; the wait alone would pass over a duplicate that
// is still on its way.
TEST_P(ScreenChannels, HeldReopenedClosedOnce) {
    const ConnectionId first = m_server->peer().openConnections().front();
    // The manager and the clock are shared with the maker, while the centre, the user and the list
    // of kept objects are lent by address.
    m_screen = screen().make({m_manager, m_center.get(), m_dir / "root", m_clock, &m_user, &m_kept});
    m_screen.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.view));
    ASSERT_TRUE(pump([&] { return holdsNamed(first) && (!m_screen.filled || m_screen.filled()); }))
        << sequence();
    settleWrites(first);
    // What the screen holds is taken from the server and not from a list in the case, so the later
    // stages compare with this. The first stage can therefore find duplicates, but a missing
    // channel just if it is the named one.
    const auto shown = heard(first, true);
    EXPECT_EQ(shown, onceEach(shown)) << sequence();

    ConnectionId second = 0;
    ASSERT_NO_FATAL_FAILURE(logInAgain(first, second));
    // At least, not exactly, as many: with a surplus channel an equality might never be seen and
    // the wait would run out, while this one ends and the comparison below reports the surplus.
    ASSERT_TRUE(pump([&] { return heard(second, true).size() >= onceEach(shown).size(); })) << sequence();
    // Some screens ask for their pages again after the re-login and take the rows' channels anew;
    // the count waits until that is done.
    ASSERT_TRUE(pump([&] { return !m_screen.filled || m_screen.filled(); })) << sequence();
    settleWrites(second);
    EXPECT_EQ(heard(second, true), onceEach(shown)) << sequence();

    // A screen shows longer than the send queue's throttle interval: the queue drops a news channel's close
    // that follows its open sooner, as a repeat of the same sender's request.
    m_clock->advance(KQGroupManager::kThrottleInterval);
    m_screen.view->hide();
    // Drops the owner and the filled condition together, so no condition is left with a pointer to
    // a destroyed screen. For some cases this is where the teardown order of their deleter runs.
    m_screen = {};
    ASSERT_TRUE(pump([&] { return heard(second, false).size() >= onceEach(shown).size(); })) << sequence();
    settleWrites(second);
    EXPECT_EQ(heard(second, false), onceEach(shown)) << sequence();
    // Asked again after the closing: hiding or destroying a screen must not open anything, not
    // even a channel that it closes again at once.
    EXPECT_EQ(heard(second, true), onceEach(shown)) << sequence();
}

// A list hidden after the re-login but before the reply to the page it asked for again still closes the
// channels the service opened again for it.
using ListHiddenBeforeItsPage = ScreenChannels;

// Not a parameterised test, though it shares the fixture: there is no parameter here, so screen()
// and holdsNamed() must not be called and the case is looked up by its name.
TEST_F(ListHiddenBeforeItsPage, ClosesWhatTheServiceReopened) {
    const ConnectionId first = m_server->peer().openConnections().front();
    const auto& cases = screenCases();
    const auto found = std::find_if(cases.begin(), cases.end(), [](const ScreenCase& entry) {
        // One side is made a std::string so that the texts are compared; two const char pointers
        // would compare as addresses.
        return entry.name == std::string("HongKongList");
    });
    ASSERT_NE(found, cases.end());
    m_screen = found->make({m_manager, m_center.get(), m_dir / "root", m_clock, &m_user, &m_kept});
    m_screen.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.view));
    // The list may hold its codes before the server has heard of them, so both sides are waited
    // for. This case sets filled, so it is called without a null check.
    ASSERT_TRUE(pump([&] { return m_screen.filled() && !heard(first, true).empty(); })) << sequence();
    settleWrites(first);
    const auto shown = onceEach(heard(first, true));

    ConnectionId second = 0;
    ASSERT_NO_FATAL_FAILURE(logInAgain(first, second));
    // Comes straight after the re-login notice, with no pumping between, so a page that was asked
    // for on that notice cannot have been handled yet. Waiting here, as the main test does, would
    // miss the case.
    m_screen.view->hide();
    m_screen = {};
    ASSERT_TRUE(pump([&] { return heard(second, false).size() >= shown.size(); })) << sequence();
    settleWrites(second);
    // The raw counts are compared with one of each: the channels were opened once by the service,
    // and the list, already gone, added none.
    EXPECT_EQ(heard(second, true), shown) << sequence();
    EXPECT_EQ(heard(second, false), shown) << sequence();
}

// The range runs from 0 up to but not including the size of the table, so 20 cases would give the
// indexes 0 to 19.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenChannels, ::testing::Range<size_t>(0, screenCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Names each test after its screen instead of its index, so a failure
                             // can be read and a single screen can be picked with a filter.
                             return std::string(screenCases().at(info.param).name);
                         });

}  // namespace
}  // namespace kq::test
