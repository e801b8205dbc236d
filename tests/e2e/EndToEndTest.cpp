// The terminal's main road against the local market: the server runs as its own process on ephemeral ports,
// the shell runs here on the offscreen platform from the login screen on, as the terminal's entry point sets
// it up. Every wait is bounded; nothing is left running or listening afterwards.
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalMarketSession.h"

#include "app/AppDelegate.h"
#include "app/ClassOperations.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/mainpane/core/RecentlyViewedList.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/navigation/ui/KeyboardElvesManager.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "features/pricealert/ui/Portfolio_offerToPriceView.h"
#include "features/recommend/ui/KQRecommendsStockOfView.h"
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/Popover.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::listening;
using e2e::portOf;
using e2e::pumpUntil;

TEST(EndToEndTest, LogsInSeesLivePricesPagesHongKongOpensASearchedStock) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");

    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    // What scripts/run.sh gives the terminal: the site list in its cache folder, the API settings file.
    const std::string api = e2e::pointTerminalAt(folder, ready);
    auto delegate = e2e::startTerminal();

    // The login screen: the demo account is offered; its password logs in.
    ASSERT_EQ(e2e::offeredAccount(*delegate), "demo");
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 60s)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    EXPECT_TRUE(delegate->isMainWindowVisible());

    // The watchlist's default codes show prices, and pushes move them.
    const auto prices = [&screens] {
        std::map<std::string, float> shown;
        for (const auto& row : screens.watchlist().allContractModels()) {
            if (row && !row->itemCode().empty() && row->nominal() > 0) {
                shown[row->itemCode()] = row->nominal();
            }
        }
        return shown;
    };
    ASSERT_TRUE(pumpUntil([&] { return prices().size() >= 4; }, 30s)) << "no watchlist prices";
    const auto first = prices();
    EXPECT_TRUE(pumpUntil([&] { return prices() != first; }, 30s)) << "no price moved";

    // The Hong Kong list fills from the server's board page and pages: a page step asks for the rows that
    // come into view.
    screens.modeBar().changeSelectedWithTabIndex(1);
    screens.marketScreen().selectMarket(MarketViewController::HongKong);
    PagedQuoteListViewController* list = screens.marketScreen().listAt(MarketViewController::HongKong);
    ASSERT_NE(list, nullptr);
    const auto filled = [list](size_t row) {
        const auto& rows = list->list()->rows();
        return rows.size() > row && rows[row] && rows[row]->nominal() > 0;
    };
    ASSERT_TRUE(pumpUntil([&] { return filled(0); }, 30s)) << "the Hong Kong list stayed empty";
    // The board comes sorted by change in per cent, highest first. Pushes move rows between the refreshes
    // that sort it again, a cheap stock's by half a per cent a step: the order is looked at as it came.
    const auto sortedByChange = [list](float slack) {
        const auto& rows = list->list()->rows();
        std::string order;
        bool sorted = true;
        for (size_t row = 0; row < std::min<size_t>(rows.size(), 12) && rows[row] && rows[row]->nominal() > 0;
             ++row) {
            order += std::to_string(rows[row]->zdf()) + " ";
            sorted = sorted && (row == 0 || rows[row]->zdf() <= rows[row - 1]->zdf() + slack);
        }
        return sorted ? std::string() : order;
    };
    EXPECT_EQ(sortedByChange(0.05f), "");

    // The detail pane beside the lists shows the row the user selects.
    ASSERT_NE(screens.marketDetail(), nullptr);
    list->selectRow(2, false);
    const std::string selected = list->list()->rows()[2]->itemCode();
    const auto detailShows = [&screens] {
        const auto& shown = screens.marketDetail()->stockBaseInfo();
        return shown ? shown->stockCode : std::string();
    };
    EXPECT_TRUE(pumpUntil([&] { return detailShows() == selected; }, 15s))
        << "the detail pane shows " << detailShows() << ", not " << selected;
    list->tableView()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const auto visible = list->visibleRowRange();
    ASSERT_GT(visible.location, 0) << "the list did not scroll";
    const auto last = static_cast<size_t>(visible.location + visible.length - 1);
    EXPECT_TRUE(pumpUntil([&] { return filled(last); }, 30s)) << "the next page was not fetched";

    // Quick search: "700" and Return make Tencent's code the stock screen's security.
    screens.modeBar().changeSelectedWithTabIndex(0);
    QLineEdit* search = MainViewController::shareInstance().searchField();
    search->setFocus();
    QTest::keyClicks(search, "700");
    ASSERT_TRUE(pumpUntil(
        [&] {
            const Popover* results = screens.quickSearch().stockSearchPopover();
            return results && results->isShown();
        },
        15s))
        << "the quick search listed nothing";
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == "E00700"; }, 15s))
        << "the chart shows " << screens.chart().stockCode();
    // The searched stock is first in the recently viewed list, though the watchlist beside it holds it too.
    RecentlyViewedList& recently =
        *screens.stockScreen().portfolioTabBarController()->portfolioRecentlyViewController()->list();
    EXPECT_EQ(recently.indexOfStockCode(std::string("E00700")), 0);

    // The full chart screen: the 15-minute bars bring the minute history the local market keeps, and the day
    // chart gets its trading signals from the API.
    auto* fullChart = dynamic_cast<KlineViewController*>(screens.chart().childViewControllers().front());
    ASSERT_NE(fullChart, nullptr);
    QTest::mousePress(fullChart->tabButton(KlineIndicatorChoice::kTab15Minutes), Qt::LeftButton, {},
                      QPoint(2, 2));
    const auto quarterHours = [&screens] {
        const auto& item = screens.chart().item();
        return item && item->kline_data() ? item->kline_data()->size() : size_t{0};
    };
    EXPECT_TRUE(pumpUntil([&] { return quarterHours() > 100; }, 30s))
        << "15-minute bars: " << quarterHours() << " (today's alone are at most 22)";
    QTest::mousePress(fullChart->tabButton(KlineIndicatorChoice::kTabDay), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(pumpUntil([&] { return !fullChart->tradingSignals().empty(); }, 30s)) << "no trading signals";
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().item() && screens.chart().item()->trendDic(); }, 15s));

    // A watchlist row the user picks goes on top of the recently viewed list.
    const auto rows = screens.watchlist().allContractModels();
    ASSERT_GE(rows.size(), 3u);
    screens.watchlist().selectStockCode(rows[2]->itemCode());
    EXPECT_TRUE(pumpUntil([&] { return recently.indexOfStockCode(rows[2]->itemCode()) == 0; }, 30s))
        << "not in the recently viewed list: " << rows[2]->itemCode();

    // The alert tab holds the price-alert pane, which opens on the history; the head picture opens the
    // personal centre and the notices button the broker notice panel.
    const Portfolio_offerToPriceView* alertPane = nullptr;
    for (const QWidget* child : screens.stockScreen().view()->findChildren<QWidget*>()) {
        alertPane = alertPane ? alertPane : dynamic_cast<const Portfolio_offerToPriceView*>(child);
    }
    ASSERT_NE(alertPane, nullptr);
    EXPECT_EQ(alertPane->currentIndex(), Portfolio_offerToPriceView::kPageHistory);
    EXPECT_TRUE(screens.modeBar().imageView()->toolTip().isEmpty());
    EXPECT_TRUE(screens.modeBar().tabView()->pushMsgButton()->isEnabled());

    // The recommendations of the specialty area: the first subject's constituents fill their table; a double
    // click opens a row's stock in the stock screen with the table's rows as its paging list, Return the
    // selected row's stock alone.
    screens.modeBar().changeSelectedWithTabIndex(2);
    auto* specialty = dynamic_cast<VQSepcialtyTabViewController*>(screens.modeBar().viewControllerAtIndex(2));
    ASSERT_NE(specialty, nullptr);
    specialty->selectTabWithIdentifier(SpecialtyTabs::kRecommends);
    auto* recommends = dynamic_cast<KQRecommendsStockViewController*>(
        specialty->viewControllerAtIndex(specialty->indexOfIdentifier(SpecialtyTabs::kRecommends)));
    ASSERT_NE(recommends, nullptr);
    KQRecommendsStockOf_StockView& constituents =
        recommends->mKQRecommendsStockOfView()->mKQRecommendsStockOf_StockView();
    ASSERT_TRUE(pumpUntil([&] { return constituents.rows().size() >= 3; }, 30s)) << "no constituents";
    QuoteTableView* table = constituents.tableView();
    const std::string doubleClicked = constituents.rows()[2]->itemCode();
    const size_t constituentCount = constituents.rows().size();
    const QPoint third = table->visualRect(table->model()->index(2, 1)).center();
    // A user's double click: a click, then the double click (the test's double click is that event alone).
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(screens.modeBar().selecteIndex(), 0);
    const auto& paging = screens.stockScreen().container().snapShotArray();
    EXPECT_EQ(paging ? paging->size() : 0u, constituentCount);
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == doubleClicked; }, 15s))
        << "the chart shows " << screens.chart().stockCode() << ", not " << doubleClicked;
    screens.modeBar().changeSelectedWithTabIndex(2);
    ASSERT_TRUE(pumpUntil([&] { return constituents.rows().size() >= 2; }, 15s));
    table->selectRow(1);
    const std::string returned = constituents.rows()[1]->itemCode();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(screens.modeBar().selecteIndex(), 0);
    EXPECT_FALSE(screens.stockScreen().container().snapShotArray().has_value());
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == returned; }, 15s))
        << "the chart shows " << screens.chart().stockCode() << ", not " << returned;

    // Every market list once, then quit: the log of the whole tour holds no error and no warning said more
    // than five times.
    screens.modeBar().changeSelectedWithTabIndex(1);
    for (size_t market = MarketViewController::Watchlist; market <= MarketViewController::AH; ++market) {
        screens.marketScreen().selectMarket(market);
        // A list's first page has come; the watchlist's page is no list and fetches no page.
        PagedQuoteListViewController* shown = screens.marketScreen().listAt(market);
        EXPECT_TRUE(!shown || pumpUntil(
                                  [shown] {
                                      const auto& rows = shown->list()->rows();
                                      return !rows.empty() && rows[0] && !rows[0]->stockName().empty();
                                  },
                                  30s))
            << "market list " << market << " has no named rows";
    }
    // Taiwan's tab: the public edition adds Taiwan's quotes, and its list fills with named rows.
    ASSERT_EQ(screens.marketScreen().tabCount(), MarketViewController::Taiwan + 1) << "no Taiwan tab";
    screens.marketScreen().selectMarket(MarketViewController::Taiwan);
    PagedQuoteListViewController* taiwan = screens.marketScreen().listAt(MarketViewController::Taiwan);
    ASSERT_NE(taiwan, nullptr);
    EXPECT_TRUE(pumpUntil(
        [taiwan] {
            const auto& rows = taiwan->list()->rows();
            return !rows.empty() && rows[0] && rows[0]->nominal() > 0 && !rows[0]->stockName().empty();
        },
        30s))
        << "the Taiwan list has no named rows";
    screens.modeBar().changeSelectedWithTabIndex(0);
    // Back on the stock screen, its chart hears the market again before the link is cut.
    const uint64_t heardBeforeTheReturn = fullChart->liveQuotes().updatesHeard();
    ASSERT_TRUE(pumpUntil([&] { return fullChart->liveQuotes().updatesHeard() > heardBeforeTheReturn; }, 30s))
        << "the chart heard nothing back on the stock screen";

    // The market-data link cut and logged in again: the chart and every watchlist code hear pushes again
    // after the re-login, without the user leaving the page (the watchlist holds the codes' channels).
    uint64_t heardAtLoss = 0;
    bool reLoggedIn = false;
    std::set<std::string> watched;
    for (const auto& row : screens.watchlist().allContractModels()) {
        if (row && !row->itemCode().empty()) watched.insert(row->itemCode());
    }
    ASSERT_FALSE(watched.empty());
    std::set<std::string> heardAgain;
    const KQSubscription watchlistPushes =
        subscribeQuotes(KQRDSDataManager::defaultManager(), {watched.begin(), watched.end()},
                        {kRowPushTypes.begin(), kRowPushTypes.end()}, [&](const QuoteUpdate& update) {
                            if (reLoggedIn) heardAgain.insert(update.code);
                        });
    auto& center = NotificationCenter::defaultCenter();
    const auto lost = center.addObserver(
        std::string(kNotificationDidDisconnect), DispatchQueue::main(),
        [&](const Notification&) { heardAtLoss = fullChart->liveQuotes().updatesHeard(); });
    const auto back = center.addObserver(std::string(kNotificationDidReLogin), DispatchQueue::main(),
                                         [&](const Notification&) { reLoggedIn = true; });
    KQRDSRequestProxy::shareProxy()->simulateDisConnectServer();
    ASSERT_TRUE(pumpUntil([&] { return reLoggedIn; }, 30s)) << "no re-login after the link was cut";
    EXPECT_TRUE(pumpUntil([&] { return fullChart->liveQuotes().updatesHeard() > heardAtLoss; }, 30s))
        << "the chart heard nothing after the re-login";
    EXPECT_TRUE(pumpUntil([&] { return heardAgain == watched; }, 30s))
        << heardAgain.size() << " of the " << watched.size()
        << " watchlist codes heard pushes after the re-login";

    // A Hong Kong stock on delayed quotes offers the free application in the shell's strip, on the stock
    // screen's page and on the market lists' alike, not in the card that stands in without one.
    AppUser& user = AppUser::defaultUser();
    const int64_t hkAuthority = user.hkAuthority();
    const bool freeOver = user.applyPkgForFreeOver();
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    user.setApplyPkgForFreeOver(false);
    for (StockDetailViewController* page : {&screens.detail(), screens.marketDetail()}) {
        page->applyPkgChanged("E00700");
        EXPECT_NE(page->offerStrip(), nullptr);
    }
    user.setHkAuthority(hkAuthority);
    user.setApplyPkgForFreeOver(freeOver);

    // The notice bar's more button opens the notice centre in a popover beside it.
    const auto shownPopovers = [] {
        std::vector<Popover*> shown;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* popover = dynamic_cast<Popover*>(widget); popover && popover->isVisible()) {
                shown.push_back(popover);
            }
        }
        return shown;
    };
    const size_t popoversBefore = shownPopovers().size();
    shell::KQAppNoticeViewController::shareInstance().pollingView()->moreButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return shownPopovers().size() == popoversBefore + 1; }, 15s))
        << "no notice centre";
    for (Popover* popover : shownPopovers())
        popover->close();

    // Quitting: the terminal's connections close, the server stops, nothing is left listening.
    delegate->applicationWillTerminate();
    EXPECT_TRUE(server.stop());
    EXPECT_FALSE(listening(portOf(api)));
    Log::flush();
    const std::string logFile = Log::currentFile();
    ASSERT_FALSE(logFile.empty());
    ASSERT_EQ(fs::path(logFile).parent_path().parent_path(), folder / "XDG_STATE_HOME");
    const auto problems = e2e::logProblems(logFile, 5);
    EXPECT_TRUE(problems.empty()) << problems;
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
