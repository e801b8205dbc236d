/*
 * Lays out a KQMyTextField in a 240 × 36 row, then follows the frame colour it reports through
 * editing and changes of skin.
 */
#include "ScreenTest.h"

#include "ui/controls/KQMyTextField.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace kq {
namespace {

class DropDownFieldTest : public test::ScreenTest {};

TEST_F(DropDownFieldTest, RowLayoutAndFrameColours) {
    auto given = std::make_unique<QLineEdit>();
    // The raw pointer is taken before the move, since `given` is null afterwards.
    QLineEdit* inner = given.get();
    KQMyTextField row(std::move(given));
    row.resize(240, 36);
    row.show();
    EXPECT_EQ(row.textField(), inner);
    EXPECT_EQ(row.leftImageView()->geometry(), QRect(8, 10, 16, 16));
    EXPECT_EQ(row.rightButton()->geometry(), QRect(240 - 4 - 20, 8, 20, 20));
    EXPECT_FALSE(row.rightButton()->isVisibleTo(&row));
    EXPECT_EQ(inner->x(), 8 + 16 + 6);
    // QRect::right() is x + width - 1, so adding 1 gives the edge just past the edit: 214. Space
    // for the button stays reserved while it is hidden.
    EXPECT_EQ(inner->geometry().right() + 1, 240 - 4 - 20 - 2);

    row.grab();
    EXPECT_TRUE(sameRgb(row.nowColor(), skinColor("login-textfiledFrame", 0)));
    row.changedColor(false);
    EXPECT_TRUE(sameRgb(row.nowColor(), skinColor("g-blue", 0)));

    // A change of skin while editing keeps the editing colour; outside editing the frame takes the new one.
    settings().setSkinType(AppSetting::kSkinBlack);
    row.changeSkinNotification();
    EXPECT_TRUE(sameRgb(row.nowColor(), skinColor("g-blue", 0)));
    row.changedColor(true);
    row.changeSkinNotification();
    EXPECT_TRUE(sameRgb(row.nowColor(), skinColor("login-textfiledFrame", 1)));
}

}  // namespace
}  // namespace kq
