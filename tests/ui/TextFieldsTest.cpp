/*
 * Checks the text field controls by painting them into images and reading single pixels, and by
 * sending keys and moving the focus while delegates count what they hear. The plain TEST cases
 * call the cell's geometry directly and need no window, while the TEST_F cases build on ScreenTest
 * for skin colours and settings. Pixel checks compare with skinColor for the skin in force, so a
 * skin has to be chosen before the control under test is made. Focus checks need an active window
 * first, which activate() waits for.
 */
#include "ScreenTest.h"

#include "support/TestSupport.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/BLTextField.h"
#include "ui/controls/KQTextField.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/XQSearchField.h"
#include "ui/controls/XQTextField.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

namespace kq {
namespace {

class TextFieldsTest : public test::ScreenTest {
protected:
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }
    // A widget gets the keyboard focus only in the active window, so focus tests call this before
    // setFocus(). It returns void because ASSERT_TRUE can only be used in a void function.
    void activate(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// --- The themed cell's geometry

TEST(XQTextFieldCellTest, OutlineInsetsByTable) {
    // The expected insets fit half the border width plus one, 4 / 2 + 1 = 3, while a zero width
    // leaves the frame whole. For 40 that sum would be 21, so the cap taken from the frame's
    // shorter side applies instead.
    struct Case {
        double borderWidth;
        QRectF expected;
    };
    const QRectF frame(0, 0, 100, 30);
    const Case cases[] = {
        {0, frame},
        {4, frame.adjusted(3, 3, -3, -3)},
        {40, frame.adjusted(13, 13, -13, -13)},  // half of 30, less 2
    };
    for (const auto& c : cases) {
        XQTextFieldCell cell;
        cell.borderWidth = c.borderWidth;
        EXPECT_EQ(cell.outlineRect(frame), c.expected) << c.borderWidth;
    }
    XQTextFieldCell wide;
    wide.borderWidth = 40;
    // The ring's mask is not capped at 13: its inset is 40 / 2 + 1 = 21 on every side, which turns
    // the 30 high frame inside out to a height of 30 - 42 = -12. normalized() flips that into the
    // rectangle (21, 9, 58, 12).
    EXPECT_EQ(wide.focusRingMaskWithFrame(frame).boundingRect(),
              frame.adjusted(21, 21, -21, -21).normalized());
}

TEST(XQTextFieldCellTest, VerticalCentring) {
    XQTextFieldCell cell;
    const QRectF platform(2, 0, 96, 30);
    EXPECT_EQ(cell.titleRectForBounds(platform, 17), platform);
    cell.verticalAlignment = XQTextFieldCell::kVerticalAlignmentCenter;
    // (30 - 17) / 2 is 6.5 and the expected top is 6, so the offset is rounded down to a whole
    // pixel. Left edge and width stay those of the platform's rectangle.
    EXPECT_EQ(cell.titleRectForBounds(platform, 17), QRectF(2, 6, 96, 17));
}

// --- The themed field

TEST_F(TextFieldsTest, ThemedFieldFillAndOutline) {
    auto field = XQTextField::textField();
    field->resize(100, 30);
    const QColor fill = skinColor("specialty-searchStock", 0);
    QImage image = render(*field);
    EXPECT_TRUE(sameRgb(image.pixelColor(50, 4), fill, 2));
    EXPECT_EQ(field->palette().color(QPalette::Text), skinColor("g-appColor", 0));
    EXPECT_EQ(field->font(), Fonts::labelFontOfSize(13));

    // A colour wins over a gradient.
    QLinearGradient gradient;
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    field->setFillGradient(gradient);
    EXPECT_TRUE(sameRgb(render(*field).pixelColor(50, 4), fill, 2));
    // An invalid QColor counts as no fill colour, which lets the gradient set above show through.
    // Rows 3 and 26 lie near the two ends of the 30 high field, so red has to fall from one to the
    // other.
    field->setFillColor(QColor());
    image = render(*field);
    EXPECT_GT(image.pixelColor(50, 3).red(), image.pixelColor(50, 26).red()) << "the start colour at the top";

    // Defaults: the desktop's text background, square corners, a grey outline on the edge.
    XQTextField plain;
    plain.resize(100, 30);
    image = render(plain);
    EXPECT_TRUE(sameRgb(image.pixelColor(50, 10), QPalette().color(QPalette::Base), 2));
    EXPECT_TRUE(sameRgb(image.pixelColor(0, 0), QColor(Qt::gray), 40));
}

struct ChangeCounter : XQTextFieldNotifyingDelegate {
    int changes = 0;
    void textFieldDidChange(XQTextField*) override { ++changes; }
};

TEST_F(TextFieldsTest, ThemedFieldReportsEdits) {
    XQTextField field;
    ChangeCounter counter;
    field.setXQdelegate(&counter);
    QTest::keyClicks(&field, "ab");
    EXPECT_EQ(counter.changes, 2);
    // Only typing is reported: two keys gave two calls, and setText() adds none. Clearing the
    // delegate then silences typing as well, so the count stays at 2 to the end.
    field.setText("programmatic");
    EXPECT_EQ(counter.changes, 2);
    field.setXQdelegate(nullptr);
    QTest::keyClick(&field, Qt::Key_C);
    EXPECT_EQ(counter.changes, 2);

    field.setEditorTextColor(Qt::red);
    field.setEditorTextBKColor(Qt::yellow);
    EXPECT_EQ(field.palette().color(QPalette::HighlightedText), QColor(Qt::red));
    EXPECT_EQ(field.palette().color(QPalette::Highlight), QColor(Qt::yellow));
}

struct FocusRecorder : XQTextFieldFocusDetectDelegate {
    int became = 0;
    int resigned = 0;
    void textFieldDidBecomeFirstResponder(XQSearchField*) override { ++became; }
    void textFieldDidResignFirstResponder(XQSearchField*) override { ++resigned; }
};

// Leaves the resign callback to the base class, so that a delegate interested in one event need
// not implement the other.
struct BeginOnly : XQTextFieldFocusDetectDelegate {
    int became = 0;
    void textFieldDidBecomeFirstResponder(XQSearchField*) override { ++became; }
};

TEST_F(TextFieldsTest, SearchFieldReportsFocus) {
    QWidget window;
    auto* search = new XQSearchField(&window);
    auto* other = new QLineEdit(&window);
    activate(window);
    search->setFocus();
    other->setFocus();  // no delegate: silent
    FocusRecorder recorder;
    // The delegate is set while the other field holds the focus, so the next setFocus() is a real
    // change and gives exactly one call.
    search->setFocusDetactDelegate(&recorder);
    search->setFocus();
    EXPECT_EQ(recorder.became, 1);
    other->setFocus();
    EXPECT_EQ(recorder.resigned, 1);
    BeginOnly beginOnly;
    search->setFocusDetactDelegate(&beginOnly);
    search->setFocus();
    // The search field loses the focus with a delegate that does not override the resign callback;
    // the base class's version has to take the call.
    other->setFocus();
    EXPECT_EQ(beginOnly.became, 1);
}

TEST_F(TextFieldsTest, PlainFieldSelectionColours) {
    KQTextField white;
    EXPECT_EQ(white.palette().color(QPalette::Highlight), QPalette().color(QPalette::Highlight));
    settings().setSkinType(AppSetting::kSkinDarkMode);
    // Made after the switch to the dark skin, so this pins the selection colour a new field starts
    // with, not a change in one that already exists.
    KQTextField dark;
    EXPECT_EQ(dark.palette().color(QPalette::Highlight),
              VerticallyCenteredTextFieldCell::kDarkSkinSelectionColor);
}

// --- The boxed field

TEST_F(TextFieldsTest, BoxedFieldOutlineAndBackground) {
    QWidget window;
    window.resize(300, 100);
    auto* boxed = new NSBackgroundTextField(&window);
    boxed->setGeometry(20, 20, 200, 30);
    auto* other = new QLineEdit(&window);
    other->setGeometry(20, 60, 100, 20);
    activate(window);
    // Activating a window may itself hand the focus to a child, so it is put on the other field
    // explicitly and the box starts out not being edited.
    other->setFocus();
    EXPECT_FALSE(boxed->isEditing());
    EXPECT_NE(dynamic_cast<NSLoginTextField*>(boxed->textField()), nullptr);
    EXPECT_TRUE(boxed->enabled());
    EXPECT_TRUE(boxed->textField()->isEnabled());

    const QColor separator = skinColor("g-seperator", 0);
    QImage image = render(*boxed);
    // An unfilled box has no theme colour to compare with, so the background is sampled from the
    // picture just inside the outline. Row 0 is then expected halfway between it and the outline's
    // colour.
    const QColor background = image.pixelColor(100, 3);
    EXPECT_TRUE(sameRgb(image.pixelColor(100, 0), mix(separator, background, 0.5), 12))
        << "half a point along the edge";
    EXPECT_FALSE(sameRgb(image.pixelColor(100, 5), skinColor("g-enabled-background", 0), 5)) << "no fill";

    boxed->textField()->setFocus();
    EXPECT_TRUE(boxed->isEditing());
    image = render(*boxed);
    EXPECT_TRUE(
        sameRgb(image.pixelColor(100, 0), mix(NSBackgroundTextField::kEditingOutline, background, 0.5), 12));

    // Disabled while edited: grey outline and the disabled background at once.
    boxed->setEnabled(false);
    EXPECT_FALSE(boxed->isEditing());
    image = render(*boxed);
    EXPECT_TRUE(sameRgb(image.pixelColor(100, 15), skinColor("g-enabled-background", 0), 2));
    EXPECT_FALSE(boxed->textField()->isEnabled());

    boxed->setStringValue("12.50");
    EXPECT_EQ(boxed->stringValue(), "12.50");
    EXPECT_EQ(boxed->textField()->text(), "12.50");

    // A plain field gets no focus callbacks but still works inside.
    NSBackgroundTextField plain(std::make_unique<QLineEdit>());
    EXPECT_EQ(dynamic_cast<NSLoginTextField*>(plain.textField()), nullptr);
}

TEST_F(TextFieldsTest, RealSkinPicture) {
    // The shipped theme, for a look by eye with KQ_SCREENSHOT_DIR.
    Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / ".." / ".." / "resources");
    QWidget window;
    window.resize(300, 170);
    ViewHelpers::setBackgroundColor(&window, ThemeColors::colorWithName("g-background1"));
    // The window is on the stack and takes the control over, so the plain pointers used below stay
    // valid until the test ends.
    auto themed = adoptByParent(XQTextField::textField(), &window);
    themed->setGeometry(20, 15, 200, 26);
    themed->setText("600519");
    auto boxed = adoptByParent(std::make_unique<NSBackgroundTextField>(), &window);
    boxed->setGeometry(20, 55, 200, 26);
    boxed->setCornerRadius(3);
    boxed->setStringValue("12,000.50");
    auto framed = adoptByParent(std::make_unique<BLTextField>(), &window);
    framed->setGeometry(20, 95, 200, 30);
    framed->textField()->setText("trader01");
    auto label = adoptByParent(std::make_unique<NSLabel>(), &window);
    label->setGeometry(20, 135, 200, 20);
    label->setBackgroundColor(ThemeColors::colorWithName("g-background1"));
    label->setTextColor(ThemeColors::colorWithName("g-appColor"));
    label->setIsVerticaltextAlignment(true);
    label->setText(QString::fromUtf8("Last 12.30 \u6da8\u5e45 +1.2% and a long tail that is cut"));
    activate(window);
    boxed->textField()->setFocus();
    // The picture is written only when the variable is set, at twice the window's size, 600 by
    // 340. Without it the test still builds and activates the whole window and checks the focus.
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        window.grab().toImage().scaled(window.size() * 2).save(QString(dir) + "/text-fields.png");
    }
    EXPECT_TRUE(boxed->isEditing());
}

}  // namespace
}  // namespace kq
