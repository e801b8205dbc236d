/*
 * Drives the three-pane container as real widgets: two side panes of fixed width, a middle pane
 * that takes the rest, and a tab bar with its lists in the left pane. A test acts by posting to
 * the notification centre it gave the controller, or by calling the tab bar or container, and then
 * reads geometry, tab indexes or grabbed pixels. Widths and pixels are read after the event queue
 * has run. The longest test shows securities by several roads in turn and follows each one into
 * the recently viewed list, the table's highlight and, at the end, the user's file.
 */
#include "features/mainpane/ui/PortfolioContainerViewController.h"

#include "EnglishScreens.h"
#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "features/mainpane/core/RecentlyViewedList.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/ManualClock.h"
#include "support/MadeWithoutPort.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kq {
namespace {

using test::pane::RecordingManager;

class PortfolioContainerViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        center = NotificationCenter::create();
        manager = std::make_shared<RecordingManager>();
        store = std::make_shared<RecentlyViewedStore>(std::nullopt);
        // The controller gets the centre as a raw pointer, while the fixture keeps the owning one.
        // The tests post to this same centre to reach the controller.
        controller = std::make_unique<PortfolioContainerViewController>(manager, store, center.get());
        middle = std::make_unique<QWidget>();
        ViewHelpers::setBackgroundColor(middle.get(), ThemeColors::colorWithName("g-background2"));
        // release() gives up the fixture's ownership, so `middle` is empty from here on and its
        // background has to be set before this line. The other three slots stay null.
        controller->setMiddlePane({middle.release(), nullptr, nullptr, nullptr});
        controller->view()->resize(1200, 600);
        controller->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The controller goes first, while the centre it was given by raw pointer and the base
        // fixture are still in place.
        controller.reset();
        ScreenTest::TearDown();
    }

    // The state travels in the button passed as the notification's object: true collapses a pane,
    // false brings it back. The button is a local and is gone once this returns, so a receiver
    // must not keep the pointer. Running the events lets the layout settle before the caller reads
    // widths.
    void toggle(std::string_view name, bool selected) {
        NSSelectedButton button;
        button.setSelected(selected);
        center->post(std::string(name), &button);
        QApplication::processEvents();
    }

    std::shared_ptr<NotificationCenter> center;
    std::shared_ptr<RecordingManager> manager;
    std::shared_ptr<RecentlyViewedStore> store;
    std::unique_ptr<QWidget> middle;
    std::unique_ptr<PortfolioContainerViewController> controller;
};

TEST_F(PortfolioContainerViewControllerTest, ThreePanesAtWidthsCentreTakesTheRest) {
    EXPECT_EQ(controller->leftview()->width(), PortfolioContainerViewController::kLeftWidth);
    EXPECT_EQ(controller->rightview()->width(), PortfolioContainerViewController::kRightWidth);
    // 1200 - 208 - 320 leaves 672 for the middle pane, which covers x 208 to 879.
    EXPECT_EQ(controller->middleview()->width(), 1200 - 208 - 320);
    EXPECT_EQ(controller->middleview()->x(), 208);

    // Three pixels on one row tell the panes apart: x 1040 lies in the right pane, which begins at
    // 880, x 600 lies in the middle pane, and x 207 is the last column of the left one.
    const QImage shot = controller->view()->grab().toImage();
    // The right pane in its background, the middle pane's own, and the left
    // pane's tab strip and lines.
    EXPECT_TRUE(sameRgb(pixel(shot, 1200 - 160, 300), skinColor("g-background1", 0)));
    EXPECT_TRUE(sameRgb(pixel(shot, 600, 300), skinColor("g-background2", 0)));
    EXPECT_TRUE(sameRgb(pixel(shot, 207, 300), skinColor("g-seperator", 0)));  // the left pane's right line
}

TEST_F(PortfolioContainerViewControllerTest, CollapsedSidePaneGivesCentreItsSpace) {
    toggle(kNotificationLeftHideOrShow, true);
    EXPECT_TRUE(controller->leftview()->isHidden());
    // Being hidden is not enough: the width must also read 0. The middle pane then starts at x 0
    // and is 880 wide.
    EXPECT_EQ(controller->leftview()->width(), 0);
    EXPECT_EQ(controller->middleview()->x(), 0);
    EXPECT_EQ(controller->middleview()->width(), 1200 - 320);

    toggle(kNotificationRightHideOrShow, true);
    EXPECT_EQ(controller->middleview()->width(), 1200);
    // x 1190 belonged to the right pane before. Finding the middle pane's colour there shows that
    // it is drawn in the freed space and not just given a larger width.
    const QImage shot = controller->view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(shot, 1200 - 10, 300), skinColor("g-background2", 0)));

    toggle(kNotificationLeftHideOrShow, false);
    // The right pane comes back by the other form of the message: no button as the object, and the
    // state under "selected" in the notification's values. Both forms must have the same effect.
    center->post(std::string(kNotificationRightHideOrShow), nullptr, {{"selected", false}});
    QApplication::processEvents();
    EXPECT_EQ(controller->leftview()->width(), 208);
    EXPECT_EQ(controller->rightview()->width(), 320);
    EXPECT_EQ(controller->middleview()->width(), 1200 - 208 - 320);
}

TEST_F(PortfolioContainerViewControllerTest, ASearchPickPostsTheStockMode) {
    // -1 is a value the test does not expect, so the 0 at the end also proves that the observer
    // was called.
    int32_t windowIndex = -1;
    auto token = center->addObserver(std::string(kNotificationCurrentSelectedMainMenu),
                                     [&windowIndex](const Notification& note) {
                                         // The note carries a raw pointer, so the index is copied
                                         // out during the call and the pointer is not kept.
                                         windowIndex =
                                             static_cast<const StockBaseInfor*>(note.object)->WindowIndex;
                                     });
    StockBaseInfor picked;
    picked.stockCode = "E00700";
    // The pick goes in with index 2 and the answer must carry 0, so the index of the pick is not
    // simply passed on.
    picked.WindowIndex = 2;
    center->post(std::string(kNotificationCurrentSelectedStock), &picked);
    EXPECT_EQ(windowIndex, 0);
}

TEST_F(PortfolioContainerViewControllerTest, RedDotsNeverOnTheShowingTab) {
    auto* strip = controller->portfolioTabBarController()->tabButtonView();
    controller->showRedDot(true, 0);  // the watchlist shows
    EXPECT_FALSE(strip->buttonAtIndex(0)->showRed());
    // A dot asked for on a tab that is not showing stays until that tab is chosen; asked for on
    // the current tab, it is dropped.
    controller->showRedDot(true, 2);
    EXPECT_TRUE(strip->buttonAtIndex(2)->showRed());
    strip->selectTabButtonAtIndex(2);  // choosing the tab clears its dot
    EXPECT_FALSE(strip->buttonAtIndex(2)->showRed());
    // No expectation follows: an index past the last tab just has to be tolerated.
    controller->showRedDot(true, 9);  // no such tab
}

TEST_F(PortfolioContainerViewControllerTest, TabKeyAlternatesBetweenTheTwoLists) {
    auto* tabBar = controller->portfolioTabBarController();
    EXPECT_EQ(tabBar->currentIndex(), 0);
    // insertTab moves between tabs 0 and 1 only. From the price alerts at index 2 it goes to 0, as
    // the end of this test shows.
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 1);
    // The bar's own index and that of the stacked pages are separate values and must agree after a
    // switch.
    EXPECT_EQ(tabBar->tabView()->currentIndex(), 1);
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 0);
    tabBar->tabButtonView()->selectTabButtonAtIndex(2);
    EXPECT_EQ(tabBar->currentIndex(), 2);
    tabBar->onItemChangeWithStockCode("E00700");  // the price alerts follow nothing
    // With the price alerts in front there is no list to step through, so the wheel step reports
    // false.
    EXPECT_FALSE(tabBar->canScrollWheelNext(true));
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 0);
}

// The pane and its lists are made with their market-data port; one made without fails at once, naming itself,
// rather than showing a list that never fills.
TEST_F(PortfolioContainerViewControllerTest, APaneMadeWithoutItsPortFailsAtOnce) {
    const auto store = std::make_shared<RecentlyViewedStore>(std::nullopt);
    // The constructor calls are wrapped in lambdas so that each one fails inside the helper and
    // not while this vector is being built. They capture the local store by reference, which
    // therefore has to outlive the call below.
    const std::vector<test::PortlessMaker> makers = {
        {"PortfolioContainerViewController", [&] { PortfolioContainerViewController pane(nullptr, store); }},
        {"PortfolioTabBarController", [&] { PortfolioTabBarController bar(nullptr, store); }},
        {"RecentlyViewedList", [&] { std::make_shared<RecentlyViewedList>(store, nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

// Whatever road a security comes by, it goes on top of the recently viewed list: a search pick (the mode bar
// shows it by code), a link, a quote list's row, a step through that list; the user's own click in the
// recently viewed list shows its row where it is. Tried with the list showing, where the picks were missed,
// and kept in the user's store file.
TEST_F(PortfolioContainerViewControllerTest, EveryRoadPutsTheStockFirstInRecents) {
    const auto clock = std::make_shared<ManualClock>();
    // With a manual clock the list's select delay passes when the test says so. The clock is
    // shared by all owner timers, so it is taken back at the end.
    OwnerTimers::setClock(clock);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        StockBaseInfroManager securities;
        // E99999 is not among these codes, and the road with a code the master lacks depends on
        // that. The names follow the language, so the later name check compares the text of the
        // language on screen.
        for (const auto& [code, chinese, inEnglish] :
             {std::tuple{"E00001", "长和", "CKH Holdings"}, std::tuple{"E00700", "腾讯控股", "Tencent"},
              std::tuple{"E00388", "香港交易所", "HKEX"}, std::tuple{"B688888", "星辰科技", "Xingchen Tech"},
              std::tuple{"E00005", "汇丰控股", "HSBC Holdings"}}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->stockName = english ? inEnglish : chinese;
            securities.insertStockBaseInfo(row);
        }
        const auto port = std::make_shared<RecordingManager>();
        port->useSecurities(securities);
        // Each language has a file of its own, so the second pass also begins with an empty list.
        // The parent directory is made beforehand, and the file first appears when the store
        // saves.
        const auto file = m_dir / (english ? "en" : "zh") / "u1_RecentlyScanPortfolio";
        std::filesystem::create_directories(file.parent_path());
        // A centre of its own: the fixture's screen hears the picks of the default one.
        const auto picks = NotificationCenter::create();
        auto screen = std::make_unique<PortfolioContainerViewController>(
            port, std::make_shared<RecentlyViewedStore>(file), picks.get());
        PortfolioContainer& container = screen->container();
        // The mode bar's answer to a search pick: the stock mode, showing the code.
        auto modeBar = picks->addObserver(
            std::string(kNotificationCurrentSelectedMainMenu), [&container](const Notification& note) {
                // A search pick thus takes two posts: the road posts the picked stock, the screen
                // answers with the main-menu notification, and this observer turns that answer
                // into a call that shows the code.
                const auto* pick = static_cast<const StockBaseInfor*>(note.object);
                container.changeStockWithStockCode(pick->stockCode);
            });
        screen->view()->resize(1200, 600);
        screen->view()->show();
        // E00001 is shown before any road is tried, which is why each expected list below ends
        // with it.
        container.changeStockWithStockCode("E00001");
        PortfolioTabBarController* tabs = screen->portfolioTabBarController();
        // Tab 1 is the recently viewed list. It is brought to the front first, so the roads run
        // while its table is on screen.
        tabs->tabButtonView()->selectTabButtonAtIndex(1);
        QApplication::processEvents();
        PortfolioRecentlyViewController* recently = tabs->portfolioRecentlyViewController();
        QTableView* table = recently->tableView();
        ASSERT_NE(table, nullptr);
        // Reads the list behind the table and not the store, so the comparison covers what the
        // user sees.
        const auto listed = [&] {
            std::vector<std::string> codes;
            for (const auto& entry : recently->list()->dataSource())
                codes.push_back(entry->stockCode());
            return codes;
        };
        // A click selects a row at once, but the row is shown only after kSelectDelay, so the
        // clock is moved on by that much. In the last road, row 3 is E00700, and it must still be
        // fourth afterwards: the user's own click does not reorder the list.
        const auto clickRow = [&](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 0)).center());
            clock->advance(OwnerTimers::durationFromSeconds(RecentlyViewedList::kSelectDelay));
            QApplication::processEvents();
        };

        struct Road {
            const char* name;
            std::function<void()> show;
            std::vector<std::string> listed;
        };
        // The roads run in this order on one screen, and each expected list builds on the one
        // before. From {"E00700", "E00001"}, for example, the link to B688888 gives {"B688888",
        // "E00700", "E00001"}. A road added or moved changes the lists of those after it.
        const std::vector<Road> roads = {
            {"a search pick",
             [&] {
                 StockBaseInfor picked;
                 picked.stockCode = "E00700";
                 picks->post(std::string(kNotificationCurrentSelectedStock), &picked);
             },
             {"E00700", "E00001"}},
            {"a pick of a code the master lacks",
             [&] { container.changeStockWithStockCode("E99999"); },
             {"E00700", "E00001"}},
            {"a link",
             [&] { container.changeStockWithStockCode("B688888"); },
             {"B688888", "E00700", "E00001"}},
            {"a quote list's row",
             [&] {
                 // The quote list holds E00005 at row 0 and E00388 at row 1, and index 1 is the
                 // row shown. The next road steps from there and lands on E00005.
                 PortfolioContainer::Rows rows;
                 for (const char* code : {"E00005", "E00388"}) {
                     rows.push_back(std::make_shared<SnapShotInternet>());
                     rows.back()->setItemCode(code);
                 }
                 container.changeStockWithSnapShotArray(rows, 1);
             },
             {"E00388", "B688888", "E00700", "E00001"}},
            {"the next row of that list",
             [&] { container.onScrollWheelNext(true); },
             {"E00005", "E00388", "B688888", "E00700", "E00001"}},
            {"a click in the recently viewed list",
             [&] { clickRow(3); },
             {"E00005", "E00388", "B688888", "E00700", "E00001"}},
        };
        for (const auto& road : roads) {
            SCOPED_TRACE(road.name);
            road.show();
            QApplication::processEvents();
            EXPECT_EQ(listed(), road.listed);
            // The row of the security shown is the one highlighted, and its name is the master's.
            const auto rows = table->selectionModel()->selectedRows();
            // Without a selected code there must be no highlight, and the checks further down
            // would have no row to read.
            if (!container.selectedCode()) {
                EXPECT_TRUE(rows.isEmpty());
                continue;
            }
            // This has to be an ASSERT, because rows.front() below needs a row to exist.
            ASSERT_EQ(rows.size(), 1);
            // The table's row number serves as the index into the data source, so the two must
            // stay in the same order without extra rows.
            const auto selected = recently->list()->dataSource().at(static_cast<size_t>(rows.front().row()));
            EXPECT_EQ(container.selectedCode(), selected->stockCode());
            EXPECT_EQ(selected->stockName(), securities.searchStockByCode(selected->stockCode())->stockName);
        }
        test::saveShot(*screen->view(),
                       english ? "recently-viewed-every-road-en" : "recently-viewed-every-road-zh");
        // The screen is destroyed before the file is read, so the check rests on what was saved
        // and not on a list still in memory. The test itself holds no pointer to that store.
        screen.reset();
        // The user's store holds the list as it was left.
        const RecentlyViewedStore again(file);
        std::vector<std::string> stored;
        for (const auto& entry : again.entries())
            stored.push_back(entry->stockCode());
        // The state after the last road is expected in the file: E00005, E00388, B688888, E00700,
        // E00001.
        EXPECT_EQ(stored, roads.back().listed);
    }
    OwnerTimers::setClock(nullptr);
}

// The line under the tab buttons is drawn by the bar itself: one widget fewer, the pixels of the line widget
// it was (under the right-hand and top lines, which lie over the buttons and stay widgets).
TEST_F(PortfolioContainerViewControllerTest, TheLineUnderTheTabsIsDrawnByTheBar) {
    PortfolioTabBarController tabBar(std::make_shared<RecordingManager>(),
                                     std::make_shared<RecentlyViewedStore>(std::nullopt));
    tabBar.setIdentifier(std::string(PortfolioTabBarController::kTradeIdentifier));
    QWidget panel;
    ViewHelpers::setBackgroundColor(&panel, QColor(20, 30, 40));
    panel.resize(196, 300);
    tabBar.view()->setParent(&panel);
    tabBar.view()->setGeometry(panel.rect());
    // The stack, the tab buttons and the two lines over them.
    EXPECT_EQ(tabBar.view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 4);
    const QImage drawn = panel.grab().toImage();
    const QColor line = ThemeColors::colorWithName("g-seperator");
    // The last of the 196 columns, x 195, is left out because the right-hand line lies over the
    // bar's line there.
    for (int x = 0; x < 195; ++x) {
        EXPECT_EQ(drawn.pixelColor(x, PortfolioTabBarController::kTabButtonHeight), line) << x;
    }

    // A real line widget with the same colour and rectangle is laid over the drawn line. If the
    // bar draws it correctly, the second grab equals the first pixel for pixel.
    auto* widget = new QWidget(tabBar.view());
    ViewHelpers::setBackgroundColor(widget, line);
    widget->setGeometry(0, PortfolioTabBarController::kTabButtonHeight, 196,
                        PortfolioTabBarController::kLineWidth);
    // The new widget joins the end of the child list, so index 2 is still the first of the two
    // overlay lines. Stacked under it, the widget hides the bar's own drawing but not those lines.
    widget->stackUnder(tabBar.view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).at(2));
    widget->show();
    EXPECT_EQ(panel.grab().toImage(), drawn);
    delete widget;
    // The panel is declared after tabBar and so is destroyed first. It would delete the view as
    // its child while tabBar still exists, so the view is taken out beforehand.
    tabBar.view()->setParent(nullptr);
}

TEST(PortfolioTabBarTradeTest, TheTradeIdentifierLeavesOutThePriceAlerts) {
    PortfolioTabBarController tabBar(std::make_shared<RecordingManager>(),
                                     std::make_shared<RecentlyViewedStore>(std::nullopt));
    tabBar.setIdentifier(std::string(PortfolioTabBarController::kTradeIdentifier));
    // The strip and the stacked pages must lose the price alerts together, or an index would mean
    // different tabs in each. The recently viewed list keeps index 1.
    EXPECT_EQ(tabBar.tabButtonView()->buttonItems().size(), 2u);
    EXPECT_EQ(tabBar.tabView()->count(), 2);
    EXPECT_EQ(tabBar.tabButtonView()->buttonItems()[1].tag, PortfolioTabBarController::kTagRecently);
}

}  // namespace
}  // namespace kq
