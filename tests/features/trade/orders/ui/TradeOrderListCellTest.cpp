#include "ScreenTest.h"

#include "features/trade/orders/ui/TradeOrderListCell.h"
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

}  // namespace
}  // namespace kq::test
