/*
 * Checks a grid of captioned form rows: a row added with a false condition takes no place and its
 * controls stay hidden, and a required field's star follows the field's text.
 */
#include "ScreenTest.h"

#include "features/trade/funds/ui/FundsCaptionGrid.h"
#include "features/trade/funds/ui/FundsWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace kq::test {
namespace {

class FundsCaptionGridTest : public ScreenTest {};

TEST_F(FundsCaptionGridTest, RowsLeftOutKeepTheirControlsHiddenAndTheRestInOrder) {
    QWidget page;
    FundsCaptionGrid grid(&page);
    QLabel* mark = nullptr;
    QLineEdit* amount = FundsWidgets::requiredField(&page, mark);
    QLineEdit* remark = FundsWidgets::field(&page);
    QLineEdit* cheque = FundsWidgets::field(&page);
    QLabel* chequeMark = FundsWidgets::requiredMark(&page);
    // This row comes first, so a place kept for it would push the amount down to row 1.
    grid.addIf(false, "支票号码", cheque, chequeMark);
    grid.add("金额", amount, mark);
    grid.addIf(true, "备注", remark);
    grid.finish(new QHBoxLayout());
    // A new widget counts as hidden until its parent is shown, so the isHidden checks mean
    // something from here on.
    page.show();
    EXPECT_TRUE(cheque->isHidden());
    EXPECT_TRUE(chequeMark->isHidden());
    auto* layout = static_cast<QGridLayout*>(page.layout());
    // The rows close up over the one left out, the field and its mark side by side after the caption.
    EXPECT_EQ(layout->itemAtPosition(0, 1)->widget(), amount);
    EXPECT_EQ(layout->itemAtPosition(0, 2)->widget(), mark);
    EXPECT_EQ(layout->itemAtPosition(1, 1)->widget(), remark);
    // The star follows what is typed.
    EXPECT_FALSE(FundsWidgets::isMarkSatisfied(mark));
    QTest::keyClicks(amount, "100");
    EXPECT_TRUE(FundsWidgets::isMarkSatisfied(mark));
    // Ctrl+A selects the whole text, so one Backspace empties the field.
    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(amount, Qt::Key_Backspace);
    EXPECT_FALSE(FundsWidgets::isMarkSatisfied(mark));
}

}  // namespace
}  // namespace kq::test
