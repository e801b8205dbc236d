/*
 * Feeds three kinds of button synthetic mouse, enter and leave events, then checks action counts,
 * stored state and single pixels of a grabbed picture. The toggle button acts on the press and
 * leaves its selection to the caller. The hover-tracking button swaps its title colour or image as
 * the pointer enters and leaves. The highlight button fills on the press and acts on the release.
 * Events are sent synchronously, so an expectation can follow its event directly, without running
 * the event loop.
 */
#include "ScreenTest.h"

#include "ui/ThemeColors.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <type_traits>

namespace kq {
namespace {

class ToggleHoverButtonsTest : public test::ScreenTest {
protected:
    // grab() paints the widget into a pixmap even when it was never shown. This also runs the
    // paint code, on which some state depends, such as the icon's click area.
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }
    static QImage solid(QSize size, const QColor& color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    // Sends the event straight to the widget without moving the real pointer. The handler has
    // finished when this returns, and a repeated call delivers a second enter without a leave
    // between them.
    static void enter(QWidget& widget) {
        const QPointF inside(1, 1);
        QEnterEvent event(inside, inside, widget.mapToGlobal(inside));
        QApplication::sendEvent(&widget, &event);
    }
    static void leave(QWidget& widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
};

// Each colour uses one channel, so a mix-up between states gives a difference of 200 in two
// channels, far beyond the tolerances used below.
const QColor kRed{200, 0, 0};
const QColor kGreen{0, 200, 0};
const QColor kBlue{0, 0, 200};

// --- Toggle button

TEST_F(ToggleHoverButtonsTest, ClickOnPressLeavesSelection) {
    auto button = NSSelectedButton::buttonWithTitle("Tab", kRed, kGreen, TextAttributes{}, TextAttributes{});
    button->resize(60, 24);
    int clicks = 0;
    button->addTarget([&] { ++clicks; });
    // Press and release are sent apart to show which one reports: the count is already 1 before
    // the release, and the release must not add a second.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks, 1) << "reported on the press";
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks, 1);
    // Clicking runs the action but does not toggle. Whoever handles the click has to call
    // setSelected.
    EXPECT_FALSE(button->isSelected());

    // A disabled button takes a whole click without reporting it, so the count stays at 1.
    button->setEnabled(false);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToggleHoverButtonsTest, BackgroundColoursByState) {
    auto button = NSSelectedButton::buttonWithTitle("Tab", kRed, kGreen, TextAttributes{}, TextAttributes{});
    button->resize(60, 24);
    // Pixel (3, 3) is near the corner, to read the background and not the title.
    EXPECT_TRUE(sameRgb(render(*button).pixelColor(3, 3), kRed));
    button->setSelected(true);
    EXPECT_TRUE(sameRgb(render(*button).pixelColor(3, 3), kGreen));
    EXPECT_EQ(button->attributedTitle()->string(), "Tab");

    // Only a normal colour: never applied.
    NSSelectedButton normalOnly;
    normalOnly.setNormalBackgroundColor(kRed);
    normalOnly.setSelected(false);
    EXPECT_FALSE(normalOnly.layerBackgroundColor().isValid());
    // Only a selected colour: deselecting keeps it.
    NSSelectedButton selectedOnly;
    selectedOnly.setSelectedBackgroundColor(kGreen);
    selectedOnly.setSelected(true);
    // There is no normal colour to go back to, so the layer keeps the green applied by the
    // selection.
    selectedOnly.setSelected(false);
    EXPECT_EQ(selectedOnly.layerBackgroundColor(), kGreen);
}

TEST_F(ToggleHoverButtonsTest, ImagesByStateAndHover) {
    const QImage normal = solid(QSize(10, 10), kRed);
    const QImage selected = solid(QSize(10, 10), kGreen);
    const QImage highlight = solid(QSize(10, 10), kBlue);
    auto button = NSSelectedButton::buttonWithNormalImage(normal, selected);
    button->resize(20, 20);
    EXPECT_TRUE(button->image().isNull()) << "empty until the first setSelected";
    // Storing the images does not show one. The first setSelected picks the image, even when it is
    // called with the value false.
    button->setSelected(false);
    EXPECT_EQ(button->image(), normal);
    enter(*button);
    EXPECT_EQ(button->image(), normal) << "no highlight image: the normal one stays";
    button->setHighlightImage(highlight);
    // The enter is sent again after the highlight image is set, because the swap is checked as an
    // effect of the hover event, not of the setter.
    enter(*button);
    EXPECT_EQ(button->image(), highlight);
    // The picture is 10 wide in a button of 20, so when centred it covers 5 to 14 and the sample
    // at (10, 10) falls inside it.
    EXPECT_TRUE(sameRgb(render(*button).pixelColor(10, 10), kBlue));
    leave(*button);
    EXPECT_EQ(button->image(), normal);
    button->setSelected(true);
    enter(*button);
    EXPECT_EQ(button->image(), selected) << "hover leaves a selected button alone";
    button->setSelected(false);
    // Leaving first ends the earlier hover, so that the check below depends on the disabled button
    // ignoring a new enter.
    leave(*button);
    button->setEnabled(false);
    enter(*button);
    EXPECT_FALSE(button->isMouseIn());
}

TEST_F(ToggleHoverButtonsTest, IconActionAndTitles) {
    // Declared before the button and so destroyed after it: the owner passed with the icon's
    // action outlives the button that holds the icon.
    QObject iconOwner;
    NSSelectedButton button;
    button.resize(100, 24);
    button.setNormalAttributedTitle(AttributedString("Menu"));
    button.setNormalTitle(QString("Menu"));
    int mainClicks = 0;
    int iconClicks = 0;
    button.addTarget([&] { ++mainClicks; });
    button.setNormalIcon(solid(QSize(8, 8), kBlue), solid(QSize(8, 8), kGreen), solid(QSize(8, 8), kRed),
                         NSSelectedButton::kImageRight, &iconOwner, [&] { ++iconClicks; });
    EXPECT_TRUE(button.title().isEmpty()) << "an icon empties the desktop's title";
    render(button);  // the drawing sets the icon's click area
    ASSERT_FALSE(button.iconFrame().isEmpty());
    // The area ends at the button's full width of 100, so the press at x = 98 lands on the icon
    // and the one at x = 2 on the rest of the button.
    EXPECT_EQ(button.iconFrame().right(), 100);
    // One press runs one action: on the icon, the icon's own action replaces the main one instead
    // of running before it.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(98, 12));
    EXPECT_EQ(iconClicks, 1);
    EXPECT_EQ(mainClicks, 0);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(2, 12));
    EXPECT_EQ(mainClicks, 1);
    EXPECT_EQ(iconClicks, 1);

    // Without an icon position beside the title nothing is drawn and no area is made.
    NSSelectedButton plain;
    plain.resize(100, 24);
    plain.setNormalIcon(solid(QSize(8, 8), kBlue), QImage(), QImage(), NSSelectedButton::kNoImage, &iconOwner,
                        [&] { ++iconClicks; });
    render(plain);
    EXPECT_TRUE(plain.iconFrame().isEmpty());
}

TEST_F(ToggleHoverButtonsTest, RedDots) {
    NSSelectedButton button;
    button.resize(40, 40);
    button.setNormalImage(solid(QSize(10, 10), kBlue));
    // Needed before the drawing: the image appears with the first setSelected, and the dot is
    // placed by the image's corner. Here (40 - 10) / 2 = 15 is the image's left and top, and 15 +
    // 10 = 25 its right.
    button.setSelected(false);
    button.setShowRed(true);
    const QImage image = render(button);
    // The dot's top-left corner sits on the image's top-right corner (25, 15).
    EXPECT_TRUE(sameRgb(image.pixelColor(28, 18), NSSelectedButton::kRedDotColor, 40));
}

// --- Hover-tracking button

TEST_F(ToggleHoverButtonsTest, TrackingTitleFactoryAndHover) {
    // A mid grey leaves room above it, so the lighter hover colour can be told from the title's
    // own by its red channel.
    const QColor title(100, 100, 100);
    auto button = XQButton::buttonWithTitle("Forgot", title, QFont(kPinnedFamily));
    // The factory called through XQButton hands out the base type, so callers must hold the result
    // as an NSTrackingButton.
    static_assert(std::is_same_v<decltype(button), std::unique_ptr<NSTrackingButton>>);
    button->resize(80, 20);
    EXPECT_EQ(button->attributedTitle()->attributesAt(0).foregroundColor, title);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    enter(*button);
    const QColor hover = *button->attributedTitle()->attributesAt(0).foregroundColor;
    EXPECT_EQ(hover, NSTrackingButton::highlightWithLevel(title, 0.14f));
    EXPECT_GT(hover.red(), title.red());
    leave(*button);
    EXPECT_EQ(button->attributedTitle()->attributesAt(0).foregroundColor, title);

    // A new title while inside shows the normal look until the next hover change.
    enter(*button);
    button->updateTitle("Reset");
    EXPECT_EQ(button->attributedTitle()->string(), "Reset");
    EXPECT_EQ(button->attributedTitle()->attributesAt(0).foregroundColor, title);
}

TEST_F(ToggleHoverButtonsTest, TrackingImages) {
    const QImage normal = solid(QSize(10, 10), kRed);
    const QImage tracking = solid(QSize(10, 10), kGreen);
    auto button = NSTrackingButton::buttonWithNormalImage(normal, tracking);
    button->resize(20, 20);
    // Unlike the toggle button, this one shows its normal image straight from the factory, with no
    // state call first.
    EXPECT_EQ(button->image(), normal);
    enter(*button);
    EXPECT_EQ(button->image(), tracking);
    EXPECT_TRUE(sameRgb(render(*button).pixelColor(10, 10), kGreen));
    leave(*button);
    EXPECT_EQ(button->image(), normal);
}

TEST_F(ToggleHoverButtonsTest, TrackingDisabledBySkin) {
    const QColor title(10, 20, 30);
    auto white = NSTrackingButton::buttonWithTitle("Link", title, 12.0);
    white->setEnabled(false);
    EXPECT_FALSE(white->isEnabled()) << "the white skin hands the state to the desktop";

    // The skin is switched before the second button is made. Under the black skin the button keeps
    // its own disabled state: the widget stays enabled for Qt, while the title colour, hover and
    // clicks behave as disabled.
    settings().setSkinType(AppSetting::kSkinBlack);
    auto black = NSTrackingButton::buttonWithTitle("Link", title, 12.0);
    black->resize(60, 20);
    int clicks = 0;
    black->addTarget([&] { ++clicks; });
    black->setEnabled(false);
    // Under this skin isEnabled() therefore cannot tell whether the button accepts clicks.
    EXPECT_TRUE(black->isEnabled());
    EXPECT_EQ(black->attributedTitle()->attributesAt(0).foregroundColor,
              NSTrackingButton::kDisabledTitleColor);
    enter(*black);
    EXPECT_FALSE(black->isMouseIn());
    QTest::mouseClick(black.get(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(clicks, 0);
    black->setEnabled(true);
    EXPECT_EQ(black->attributedTitle()->attributesAt(0).foregroundColor, title);
    QTest::mouseClick(black.get(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(clicks, 1);
}

// --- Highlight button

TEST_F(ToggleHoverButtonsTest, HighlightPressFillsAndActsOnRelease) {
    NSHighLightButton button;
    button.resize(60, 24);
    button.setNormalColor(kRed);
    // Setting the normal colour also derives the highlight, darkened by 0.12. A highlight of one's
    // own must be set after the normal colour, or it is lost.
    EXPECT_EQ(button.highlightColor(), ThemeColors::darkenColorByValue(kRed, 0.12f));
    button.setHighlightColor(kBlue);
    EXPECT_EQ(button.highlightColor(), kBlue) << "set afterwards, it stays";
    button.setNormalColor(kRed);
    EXPECT_NE(button.highlightColor(), kBlue) << "the normal colour overwrites it";

    int clicks = 0;
    button.addTarget([&] { ++clicks; });
    EXPECT_TRUE(sameRgb(render(button).pixelColor(30, 12), kRed));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_TRUE(sameRgb(render(button).pixelColor(30, 12), button.highlightColor(), 1));
    EXPECT_EQ(clicks, 0);
    // Released far outside: the action still goes.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(clicks, 1);
    // The white skin outlines with "g-seperator".
    EXPECT_TRUE(sameRgb(render(button).pixelColor(30, 0), mix(skinColor("g-seperator", 0), kRed, 0.5), 12));

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks, 1);
    const QColor veiled = render(button).pixelColor(30, 12);
    // The disabled look lays 30 % white over the fill: red gives 200 * 0.7 + 255 * 0.3 = 216.5,
    // and green and blue give 76.5. The tolerance of 2 takes up the rounding.
    EXPECT_TRUE(
        sameRgb(veiled, QColor(qRound(200 * 0.7 + 255 * 0.3), qRound(255 * 0.3), qRound(255 * 0.3)), 2));
}

TEST_F(ToggleHoverButtonsTest, HighlightImagesDrawNothingElse) {
    NSHighLightButton button;
    button.resize(30, 30);
    button.setNormalColor(kRed);
    button.setNormalImage(solid(QSize(10, 10), kGreen));
    button.setHighlightImage(solid(QSize(10, 10), kBlue));
    const QImage image = render(button);
    EXPECT_TRUE(sameRgb(image.pixelColor(15, 15), kGreen));
    // With images set, the normal colour is not painted, so the area around the 10 by 10 picture
    // must not be red.
    EXPECT_FALSE(sameRgb(image.pixelColor(2, 2), kRed, 30)) << "no fill of its own";
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_TRUE(sameRgb(render(button).pixelColor(15, 15), kBlue));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(15, 15));

    // The factory's result is really an XQButton. The temporary owner lives until the end of the
    // statement, which is long enough for the cast and the comparison.
    EXPECT_NE(dynamic_cast<XQButton*>(NSHighLightButton::buttonWithTitle("OK", kRed, std::nullopt).get()),
              nullptr);
}

TEST_F(ToggleHoverButtonsTest, HighlightWideTitleIsCut) {
    NSHighLightButton button;
    button.resize(40, 24);
    button.updateAttributedTitle("A very long title indeed", TextAttributes{QFont(kPinnedFamily), kBlue});
    const QImage image = render(button);
    // Something drawn, nothing outside the button (the image is the button).
    bool ink = false;
    // Scans the middle row for any pixel near the title's blue. The exact glyph positions do not
    // matter, and the tolerance of 90 accepts blended glyph edges.
    for (int x = 0; x < 40; ++x) {
        ink = ink || sameRgb(image.pixelColor(x, 12), kBlue, 90);
    }
    EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace kq
