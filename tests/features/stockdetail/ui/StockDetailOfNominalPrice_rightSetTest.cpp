/*
 * Drives the settings dialog with real mouse events and, after the steps, compares the editor's
 * rows, the setting stored for user "7" and the number of notifications posted. The dialog posts
 * on a notification centre that belongs to the fixture, so posts made elsewhere are not counted.
 * The steps of the one test build on each other: the order left by the accepted drag is what the
 * refused drop must keep and the restore must undo.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPrice_rightSet.h"

#include "ScreenTest.h"
#include "features/stockdetail/core/RightSetEditor.h"
#include "features/stockdetail/core/StockDetailCardList.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

class RightSetDialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        // The token is held in a member so that the counter stays subscribed for the whole test.
        m_token = m_center->addObserver(std::string(StockDetailCardList::kNotificationRightSetting),
                                        [this](const Notification&) { ++m_posts; });
    }
    void TearDown() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        ScreenTest::TearDown();
    }
    static std::shared_ptr<const StockBaseInfor> hkStock() {
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = "E00700";
        record->cSecurityType = 'A';
        record->SecurityType = "A";
        return record;
    }
    static Strings ids(RightSetEditor& editor) {
        Strings out;
        for (const auto& row : editor.dataArray()) {
            out.push_back(row.idName);
        }
        return out;
    }
    std::shared_ptr<RightSeting> stored() { return AppUserPreference::defaultPreference()->individualRightSetting(); }

    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    ObserverToken m_token;
    int m_posts = 0;
};

TEST_F(RightSetDialogTest, SwitchDragAndRestoreByMouse) {
    StockDetailOfNominalPrice_rightSet dialog(4, hkStock(), false, m_center.get());
    dialog.view()->show();
    auto* list = dialog.tableView();
    // The dialog opens with five rows, numbered from 0, which the row numbers below rely on: row 2
    // is the ticks and row 3 the money flow.
    ASSERT_EQ(list->height(), 5 * RightSetListView::kRowHeight);

    // Hide the money-flow card with its switch.
    QTest::mouseClick(list, Qt::LeftButton, {}, RightSetListView::switchRect(3).center());
    EXPECT_FALSE(dialog.editor().dataArray()[3].isSelect);
    EXPECT_FALSE(stored()->liuxiang());
    EXPECT_EQ(m_posts, 1);

    // Drag the ticks row (2) to the line above the first row.
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(60, 2 * RightSetListView::kRowHeight + 20));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(60, 2));
    EXPECT_EQ(ids(dialog.editor()),
              (Strings{"TickDataView", "KLineView", "BuySellView", "FoundFlow", "FounDistribution"}));
    // An accepted drop is written to the preference at once, with no separate confirm step.
    EXPECT_EQ(stored()->sort(), ids(dialog.editor()));

    // A drop onto the middle of a row is refused.
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(60, 3 * RightSetListView::kRowHeight + 21));
    EXPECT_EQ(ids(dialog.editor()).front(), "TickDataView");

    QTest::mouseClick(dialog.backMoren(), Qt::LeftButton);
    EXPECT_EQ(ids(dialog.editor()),
              (Strings{"KLineView", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));
    EXPECT_TRUE(stored()->liuxiang());
    // The switch made the first post, which leaves two for the accepted drop and the restore, so
    // the refused drop must not post.
    EXPECT_EQ(m_posts, 3);
}

}  // namespace
}  // namespace kq::test
