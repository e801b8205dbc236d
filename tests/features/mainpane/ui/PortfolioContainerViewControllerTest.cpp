#include "features/mainpane/ui/PortfolioContainerViewController.h"

#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "features/mainpane/core/RecentlyViewedList.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "marketdata/reference/StockBaseInfor.h"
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

#include <functional>
#include <stdexcept>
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
        controller = std::make_unique<PortfolioContainerViewController>(manager, store, center.get());
        middle = std::make_unique<QWidget>();
        ViewHelpers::setBackgroundColor(middle.get(), ThemeColors::colorWithName("g-background2"));
        controller->setMiddlePane({middle.release(), nullptr, nullptr, nullptr});
        controller->view()->resize(1200, 600);
        controller->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        controller.reset();
        ScreenTest::TearDown();
    }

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
    EXPECT_EQ(controller->middleview()->width(), 1200 - 208 - 320);
    EXPECT_EQ(controller->middleview()->x(), 208);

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
    EXPECT_EQ(controller->leftview()->width(), 0);
    EXPECT_EQ(controller->middleview()->x(), 0);
    EXPECT_EQ(controller->middleview()->width(), 1200 - 320);

    toggle(kNotificationRightHideOrShow, true);
    EXPECT_EQ(controller->middleview()->width(), 1200);
    const QImage shot = controller->view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(shot, 1200 - 10, 300), skinColor("g-background2", 0)));

    toggle(kNotificationLeftHideOrShow, false);
    center->post(std::string(kNotificationRightHideOrShow), nullptr, {{"selected", false}});
    QApplication::processEvents();
    EXPECT_EQ(controller->leftview()->width(), 208);
    EXPECT_EQ(controller->rightview()->width(), 320);
    EXPECT_EQ(controller->middleview()->width(), 1200 - 208 - 320);
}

TEST_F(PortfolioContainerViewControllerTest, ASearchPickPostsTheStockMode) {
    int32_t windowIndex = -1;
    auto token = center->addObserver(std::string(kNotificationCurrentSelectedMainMenu),
                                     [&windowIndex](const Notification& note) {
                                         windowIndex =
                                             static_cast<const StockBaseInfor*>(note.object)->WindowIndex;
                                     });
    StockBaseInfor picked;
    picked.stockCode = "E00700";
    picked.WindowIndex = 2;
    center->post(std::string(kNotificationCurrentSelectedStock), &picked);
    EXPECT_EQ(windowIndex, 0);
}

TEST_F(PortfolioContainerViewControllerTest, RedDotsNeverOnTheShowingTab) {
    auto* strip = controller->portfolioTabBarController()->tabButtonView();
    controller->showRedDot(true, 0);  // the watchlist shows
    EXPECT_FALSE(strip->buttonAtIndex(0)->showRed());
    controller->showRedDot(true, 2);
    EXPECT_TRUE(strip->buttonAtIndex(2)->showRed());
    strip->selectTabButtonAtIndex(2);  // choosing the tab clears its dot
    EXPECT_FALSE(strip->buttonAtIndex(2)->showRed());
    controller->showRedDot(true, 9);  // no such tab
}

TEST_F(PortfolioContainerViewControllerTest, TabKeyAlternatesBetweenTheTwoLists) {
    auto* tabBar = controller->portfolioTabBarController();
    EXPECT_EQ(tabBar->currentIndex(), 0);
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 1);
    EXPECT_EQ(tabBar->tabView()->currentIndex(), 1);
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 0);
    tabBar->tabButtonView()->selectTabButtonAtIndex(2);
    EXPECT_EQ(tabBar->currentIndex(), 2);
    tabBar->onItemChangeWithStockCode("E00700");  // the price alerts follow nothing
    EXPECT_FALSE(tabBar->canScrollWheelNext(true));
    tabBar->insertTab();
    EXPECT_EQ(tabBar->currentIndex(), 0);
}

// The pane and its lists are made with their market-data port; one made without fails at once, naming itself,
// rather than showing a list that never fills.
TEST_F(PortfolioContainerViewControllerTest, APaneMadeWithoutItsPortFailsAtOnce) {
    const auto store = std::make_shared<RecentlyViewedStore>(std::nullopt);
    const std::vector<test::PortlessMaker> makers = {
        {"PortfolioContainerViewController", [&] { PortfolioContainerViewController pane(nullptr, store); }},
        {"PortfolioTabBarController", [&] { PortfolioTabBarController bar(nullptr, store); }},
        {"RecentlyViewedList", [&] { std::make_shared<RecentlyViewedList>(store, nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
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
    for (int x = 0; x < 195; ++x) {
        EXPECT_EQ(drawn.pixelColor(x, PortfolioTabBarController::kTabButtonHeight), line) << x;
    }

    auto* widget = new QWidget(tabBar.view());
    ViewHelpers::setBackgroundColor(widget, line);
    widget->setGeometry(0, PortfolioTabBarController::kTabButtonHeight, 196,
                        PortfolioTabBarController::kLineWidth);
    widget->stackUnder(tabBar.view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).at(2));
    widget->show();
    EXPECT_EQ(panel.grab().toImage(), drawn);
    delete widget;
    tabBar.view()->setParent(nullptr);
}

TEST(PortfolioTabBarTradeTest, TheTradeIdentifierLeavesOutThePriceAlerts) {
    PortfolioTabBarController tabBar(std::make_shared<RecordingManager>(),
                                     std::make_shared<RecentlyViewedStore>(std::nullopt));
    tabBar.setIdentifier(std::string(PortfolioTabBarController::kTradeIdentifier));
    EXPECT_EQ(tabBar.tabButtonView()->buttonItems().size(), 2u);
    EXPECT_EQ(tabBar.tabView()->count(), 2);
    EXPECT_EQ(tabBar.tabButtonView()->buttonItems()[1].tag, PortfolioTabBarController::kTagRecently);
}

}  // namespace
}  // namespace kq
