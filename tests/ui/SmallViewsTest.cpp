/*
 * Exercises three small controls as real widgets: a check box with a label, a row with a label at
 * each edge, and a clickable image with a second picture for hovering. The tests size and show a
 * control, then compare its geometry or the pixels grabbed from it, and send it mouse events to
 * see its state change.
 */
#include "ScreenTest.h"

#include "ui/controls/KQDoubleLabelView.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSActionImageView.h"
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
        // The 14-pixel button is centred in the height of 30: (30 - 14) / 2 = 8.
        EXPECT_EQ(box.button()->geometry(), QRect(0, 8, 14, 14));
        if (compact) {
            // The compact box puts the label against the right edge, the other one 10 pixels after
            // the button. right() is the last column inside, hence the + 1.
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

// The bundle has no ticked picture here: the box draws one, so the two states never look alike.
TEST_F(SmallViewsTest, CheckBoxWithoutTickedPictureDrawsItsOwn) {
    KQMyCheckBox box;
    box.resize(200, 30);
    box.show();
    QApplication::processEvents();
    ASSERT_TRUE(box.button()->isSelected());
    const QImage ticked = box.button()->grab().toImage();
    // A point near the left edge, halfway down the 14-pixel button. It has to show the ticked
    // colour while selected and another one after the click, so moving it onto the tick or outside
    // the box would make the test meaningless.
    EXPECT_TRUE(sameRgb(ticked.pixelColor(2, 7), KQMyCheckBox::kTickedColor, 8));
    QTest::mouseClick(box.button(), Qt::LeftButton);
    EXPECT_FALSE(sameRgb(box.button()->grab().toImage().pixelColor(2, 7), KQMyCheckBox::kTickedColor, 8));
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

TEST_F(SmallViewsTest, ActionImageClicksAndHovers) {
    const QColor base(10, 120, 10);
    const QColor hover(200, 20, 20);
    QImage baseImage(8, 8, QImage::Format_ARGB32);
    baseImage.fill(base);
    QImage hoverImage(8, 8, QImage::Format_ARGB32);
    hoverImage.fill(hover);
    NSActionImageView view;
    view.setImage(baseImage);
    view.setTrackImage(hoverImage);
    view.resize(20, 20);
    view.show();
    int clicks = 0;
    view.addTarget([&clicks] { ++clicks; });
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(sameRgb(view.grab().toImage().pixelColor(10, 10), base));

    // The enter event is sent by hand, so the hover picture does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), view.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(sameRgb(view.grab().toImage().pixelColor(10, 10), hover));
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // Disabled: no click, no hover picture, the plain cursor.
    view.setEnabled(false);
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // No leave event was sent: disabling the view is enough to bring the base picture back.
    EXPECT_TRUE(sameRgb(view.grab().toImage().pixelColor(10, 10), base));
    EXPECT_NE(view.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace kq
