/*
 * Checks the older chart card in its two modes: 1 shows the title and the more button, 0 shows the
 * two pane toggles instead. The toggles do not touch the panes here but post their state on the
 * default notification centre, where the last test listens. The first test also saves a picture of
 * each mode under the build root.
 */
#include "features/stockdetail/ui/StockDetailOfKLineViewConroller.h"

#include "ScreenTest.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/NotificationCenter.h"
#include "ui/SidePaneNotifications.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using OlderChartCardTest = ScreenTest;

// Code and name are enough of a record for the card in these tests.
std::shared_ptr<const StockBaseInfor> olderChartRecord() {
    auto record = std::make_shared<StockBaseInfor>();
    record->stockCode = "E00700";
    record->stockName = "TENCENT";
    return record;
}

TEST_F(OlderChartCardTest, TheModeChoosesTheTitleOrThePaneToggles) {
    StockDetailOfKLineViewConroller titled(olderChartRecord(), 1);
    titled.view()->resize(320, 250);
    titled.view()->show();
    EXPECT_EQ(titled.high(), 250);
    EXPECT_FALSE(titled.titleTextField()->isHidden());
    EXPECT_FALSE(titled.moreButton()->isHidden());
    EXPECT_TRUE(titled.hideLeftButton()->isHidden());
    EXPECT_TRUE(titled.hideRightButton()->isHidden());
    EXPECT_EQ(titled.titleTextField()->palette().color(QPalette::Window),
              ThemeColors::colorWithName("g-background3"));

    StockDetailOfKLineViewConroller toggles(olderChartRecord(), 0);
    toggles.view()->resize(320, 250);
    toggles.view()->show();
    EXPECT_TRUE(toggles.titleTextField()->isHidden());
    EXPECT_TRUE(toggles.moreButton()->isHidden());
    EXPECT_FALSE(toggles.hideLeftButton()->isHidden());
    // The card keeps its brown background whatever the security.
    toggles.onItemChangeWithStockCode("E00005");
    toggles.changeStockItem(nullptr);
    // The card is 320 by 250, so this pixel lies midway across and low down. It is read after a
    // change of code and a null security, neither of which may alter the background.
    EXPECT_EQ(toggles.view()->grab().toImage().pixelColor(160, 200).rgb(),
              StockDetailOfKLineViewConroller::kBackground.rgb());
    const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(titled.view()->grab().toImage().save(
        QString::fromStdString((shots / "older-chart-card-title.png").string())));
    EXPECT_TRUE(toggles.view()->grab().toImage().save(
        QString::fromStdString((shots / "older-chart-card-toggles.png").string())));
}

TEST_F(OlderChartCardTest, TheTogglesTellTheStockScreenTheirState) {
    // Declared before the tokens, so it is destroyed after them and the callbacks, which hold a
    // reference to it, cannot outlive it.
    std::vector<std::string> heard;
    // The callback keeps the string_view and not a copy of the name, so pass only names that
    // outlive the returned token.
    const auto listen = [&](std::string_view name) {
        return NotificationCenter::defaultCenter().addObserver(
            std::string(name), [&heard, name](const Notification& note) {
                heard.push_back(std::string(name) + " " +
                                (note.userInfo.value("selected", false) ? "1" : "0"));
            });
    };
    // The tokens must stay in scope until the clicks are done, or the observers would be gone.
    auto left = listen(kNotificationLeftHideOrShow);
    auto right = listen(kNotificationRightHideOrShow);
    StockDetailOfKLineViewConroller card(olderChartRecord(), 0);
    card.view()->resize(320, 250);
    card.view()->show();
    QTest::mouseClick(card.hideLeftButton(), Qt::LeftButton);
    QTest::mouseClick(card.hideRightButton(), Qt::LeftButton);
    QTest::mouseClick(card.hideLeftButton(), Qt::LeftButton);
    // Each toggle keeps its own state: the left one goes to 1 and back to 0 on its second click,
    // with the right one's click in between leaving it alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"LEFTHIDEORSHOW 1", "RIGHTHIDEORSHOW 1", "LEFTHIDEORSHOW 0"}));
}

}  // namespace
}  // namespace kq::test
