/*
 * Feeds stock codes to one KQSmartViewController and checks which one it keeps, then runs its
 * life-cycle calls and posts system notices through a notification centre. The kept code must
 * survive all of that, and the view must have no children and show plain background.
 */
#include "ScreenTest.h"
#include "features/boards/ui/KQSmartViewController.h"
#include "foundation/MarketLinkNotifications.h"
#include "platform/NotificationCenter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kq::test {
namespace {

class SmartViewControllerTest : public ScreenTest {};

TEST_F(SmartViewControllerTest, KeepsTheCodeLikeAVenuePanelAndShowsNothing) {
    // Declared before the controller, which gets only a raw pointer to it, so the centre is
    // destroyed after the controller.
    const auto center = NotificationCenter::create();
    KQSmartViewController smart;
    smart.setNotificationCenter(center.get());
    smart.view()->resize(200, 25);
    smart.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(smart.view()));
    struct Change {
        const char* code;
        const char* kept;
        const char* what;
    };
    // The rows build on each other: NAAPL and the empty code must leave the E9908017 set by the
    // first row, so reordering them changes the expected values.
    const Change changes[] = {
        {"E9908017", "E9908017", "a venue code"},       {"E9908017", "E9908017", "the same code: nothing"},
        {"NAAPL", "E9908017", "not a Hong Kong code"},  {"", "E9908017", "no code"},
        {"E8800388", "E8800388", "another venue code"},
    };
    for (const Change& change : changes) {
        smart.onItemChangeWithStockCode(change.code);
        EXPECT_EQ(smart.stockCode(), change.kept) << change.what;
    }
    // Its life cycle and the system's notices change nothing it shows.
    smart.disappear();
    smart.appear();
    center->post(std::string(kNotificationWillResetSystem));
    center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(smart.stockCode(), "E8800388");
    EXPECT_TRUE(smart.view()->children().isEmpty());
    const QImage shot = smart.view()->grab().toImage();
    const QColor background = skinColor("g-background2", 0);
    // In the 200 by 25 view these are the centre and the points one pixel in from two opposite
    // corners.
    for (const QPoint at : {QPoint(1, 1), QPoint(100, 12), QPoint(198, 23)})
        EXPECT_TRUE(sameRgb(pixel(shot, at.x(), at.y()), background)) << at.x() << "," << at.y();
}

}  // namespace
}  // namespace kq::test
