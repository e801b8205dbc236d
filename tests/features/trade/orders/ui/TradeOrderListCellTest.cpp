#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/orders/ui/TradeOrderListCell.h"
#include "platform/Bundle.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

#include <QLabel>
#include <QTest>

namespace kq::test {
namespace {

class TradeOrderListCellTest : public ScreenTest {};

TEST_F(TradeOrderListCellTest, FlashColoursFollowConventionAndSkin) {
    struct Case {
        bool greenUp;
        int64_t skin;
        QColor rise;
        QColor fall;
    };
    const QColor paleRed(246, 202, 206);
    const QColor paleGreen(180, 235, 179);
    const std::vector<Case> cases = {
        {false, AppSetting::kSkinWhite, paleRed, paleGreen},
        {true, AppSetting::kSkinWhite, paleGreen, paleRed},
        {false, 1, {}, {}},
        {true, 2, {}, {}},
    };
    for (const auto& c : cases) {
        settings().setGreenUP(c.greenUp);
        settings().setSkinType(c.skin);
        // Under the dark skins the theme's colours at a fifth, read in the skin in force.
        const QColor rise =
            c.rise.isValid() ? c.rise : ThemeColors::colorWithName(c.greenUp ? "g-green" : "g-red", 0.2f);
        const QColor fall =
            c.fall.isValid() ? c.fall : ThemeColors::colorWithName(c.greenUp ? "g-red" : "g-green", 0.2f);
        EXPECT_EQ(TradeOrderListCell::riseColor(), rise) << c.greenUp << c.skin;
        EXPECT_EQ(TradeOrderListCell::fallColor(), fall) << c.greenUp << c.skin;
        EXPECT_NE(rise, fall);
    }
}

TEST_F(TradeOrderListCellTest, FlashClearsAndChineseLayoutKeepsButtonsInPlace) {
    settings().setSkinType(AppSetting::kSkinWhite);
    settings().setGreenUP(false);
    TradeOrderListCell cell("zt", false);
    cell.resize(130, 24);
    cell.show();
    cell.startFlashByRise(true);
    EXPECT_EQ(cell.flashColor(), QColor(246, 202, 206));
    EXPECT_EQ(cell.grab().toImage().pixelColor(100, 12), QColor(246, 202, 206));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell.flashColor().alpha() == 0; }, 30000));
    cell.statustextField()->setText(QStringLiteral("a very long status text"));
    cell.resize(200, 24);
    EXPECT_EQ(cell.statustextField()->width(), TradeOrderListCell::kStatusWidth);
    EXPECT_EQ(cell.mCancleOrderButton()->x(), TradeOrderListCell::kStatusWidth + 3);
    EXPECT_EQ(cell.identifier(), "zt");
}

// The status text followed by both buttons, each whole and a word's gap clear of the one before it, in either
// language;
// in English the widths follow the texts, also when the status text changes on a cell already shown, and
// the cell asks for what it shows so that a column fitted to its contents holds it.
TEST_F(TradeOrderListCellTest, StatusAndButtonsShowWholeInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        TradeOrderListCell cell("zt", false);
        cell.textField()->hide();
        cell.statustextField()->setText(localizedText("待批"));
        cell.resize(cell.sizeHint());
        cell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
        for (const QString& status : {localizedText("待批"), localizedText("已报")}) {
            cell.statustextField()->setText(status);
            // The text's new width reaches the layout through the cell's layout request.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return english ? cell.statustextField()->width() == cell.statustextField()->sizeHint().width()
                               : true;
            }));
            cell.resize(cell.sizeHint());
            const QFontMetrics metrics = cell.statustextField()->fontMetrics();
            EXPECT_TRUE(showsWhole(metrics, status, cell.statustextField()->width())) << status.toStdString();
            int right = cell.statustextField()->geometry().right();
            // Where the text ends, centred in its field: "Cancel Order" and "Modify Order" never read as one.
            const QLabel* field = cell.statustextField();
            int inkRight = field->x() + (field->width() + metrics.horizontalAdvance(status)) / 2;
            for (NSTrackingButton* button : {cell.mCancleOrderButton(), cell.mModifyOrderButton()}) {
                const QString title = button->attributedTitle()->string();
                EXPECT_TRUE(button->isVisible()) << title.toStdString();
                EXPECT_GE(button->width(), button->fittingSize().width()) << title.toStdString();
                EXPECT_GT(button->x(), right) << title.toStdString();
                EXPECT_LE(button->geometry().right(), cell.width() - 1) << title.toStdString();
                right = button->geometry().right();
                const int inkLeft = button->x() + (button->width() - button->fittingSize().width()) / 2;
                const QFontMetrics titleMetrics(button->attributedTitle()->fontAt(0));
                EXPECT_GE(inkLeft - inkRight, 2 * titleMetrics.horizontalAdvance(QLatin1Char(' ')))
                    << title.toStdString() << ": apart from what reads before it";
                inkRight = inkLeft + button->fittingSize().width();
            }
            saveShot(cell, english ? "order_cell_titles_apart_en" : "order_cell_titles_apart_zh");
        }
        // Without the modify button the cell asks only for the cancel button's room.
        const int both = cell.sizeHint().width();
        cell.mModifyOrderButton()->hide();
        EXPECT_EQ(cell.sizeHint().width(), cell.mCancleOrderButton()->geometry().right() + 1);
        EXPECT_LT(cell.sizeHint().width(), both);
    }
}

}  // namespace
}  // namespace kq::test
