#include "ScreenTest.h"

#include "ui/controls/KQDoubleLabelView.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"

#include <QLabel>
#include <QTest>

namespace kq {
namespace {

class SmallViewsTest : public test::ScreenTest {};

TEST_F(SmallViewsTest, CheckBoxStartsTickedAndFlipsOnClick) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        KQMyCheckBox box(compact);
        box.label()->setText(QStringLiteral("Remember"));
        box.resize(200, 30);
        box.show();
        QApplication::processEvents();
        EXPECT_TRUE(box.button()->isSelected());
        EXPECT_EQ(box.button()->geometry(), QRect(0, 8, 14, 14));
        if (compact) {
            EXPECT_EQ(box.label()->geometry().right() + 1, 200);
        } else {
            EXPECT_EQ(box.label()->x(), 14 + 10);
        }
        QTest::mouseClick(box.button(), Qt::LeftButton);
        EXPECT_FALSE(box.button()->isSelected());
        QTest::mouseClick(box.button(), Qt::LeftButton);
        EXPECT_TRUE(box.button()->isSelected());
    }
}

TEST_F(SmallViewsTest, DoubleLabelHugsBothEdges) {
    KQDoubleLabelView row;
    row.leftLabel()->setText(QStringLiteral("Left"));
    row.rightLabel()->setText(QStringLiteral("Right side"));
    row.resize(300, 24);
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(row.leftLabel()->x(), 0);
    EXPECT_EQ(row.rightLabel()->geometry().right() + 1, 300);
    EXPECT_EQ(row.leftLabel()->palette().color(QPalette::WindowText), KQDoubleLabelView::kTextColor);
}

}  // namespace
}  // namespace kq
