/*
 * Tests the login fields from the inside out: the completion rules as plain functions, then real
 * fields fed with key events, then focus, skin colours and the painted frame of the row. A
 * completion step compares the length of the text with the length kept from the step before, and
 * only text that has grown is completed. The field then shows the whole item with the untyped tail
 * selected, so that the next key replaces the tail. Each step also yields the string for the
 * field's targets, empty when nothing was completed.
 */
#include "ScreenTest.h"

#include "ui/controls/BLTextField.h"
#include "ui/controls/LoginCompletion.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <vector>

namespace kq {
namespace {

class LoginFieldsTest : public test::ScreenTest {};

// --- Completion without a field

TEST(LoginCompletionTest, FindItemByTable) {
    // The order counts: "AB" fits both of the first two items when case is ignored, and the
    // earlier one wins.
    const QStringList items{"abcdef", "ABX", "zeta"};
    struct Case {
        std::optional<QString> typed;
        std::optional<QString> found;
    };
    // No text and empty text differ: std::nullopt finds nothing, while an empty string finds the
    // first item.
    const Case cases[] = {
        {std::nullopt, std::nullopt},       {QString("a"), QString("abcdef")},
        {QString("AB"), QString("abcdef")}, {QString("abx"), QString("ABX")},
        {QString("ABX"), QString("ABX")},   {QString("Ze"), QString("zeta")},
        {QString("q"), std::nullopt},       {QString(""), QString("abcdef")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginCompletion::findItem(items, c.typed), c.found)
            << c.typed.value_or("(nil)").toStdString();
    }
    EXPECT_EQ(LoginCompletion::findItem({}, QString("a")), std::nullopt);
}

TEST(LoginCompletionTest, RangeOfString) {
    using Range = LoginCompletion::Range;
    // A range is a start and a length, not a start and an end, and case is ignored.
    EXPECT_EQ(LoginCompletion::rangeOfString("abcdef", "AB"), (Range{0, 2}));
    // The match may lie anywhere in the string; here it starts at index 2.
    EXPECT_EQ(LoginCompletion::rangeOfString("xxABX", "abx"), (Range{2, 3}));
    EXPECT_EQ(LoginCompletion::rangeOfString("abc", "q"), (Range{LoginCompletion::kNotFound, 0}));
}

TEST(LoginCompletionTest, StepsGrowDeleteAndCase) {
    const QStringList items{"abcdef", "ABX"};
    struct Case {
        const char* text;
        qsizetype oldLength;
        std::optional<QString> completion;
        qsizetype selectionStart;
        const char* sent;
        qsizetype newOldLength;
    };
    const Case cases[] = {
        {"a", 0, QString("abcdef"), 1, "abcdef", 1},  // grows: completes, tail selected
        {"ab", 1, QString("abcdef"), 2, "abcdef", 2},
        {"abx", 2, QString("ABX"), 3, "ABX", 3},  // only the upper-case comparison matches
        {"AB", 3, std::nullopt, 0, "", 2},        // deleting never completes
        {"ab", 2, std::nullopt, 0, "", 2},        // replaced, not grown
        {"", 0, std::nullopt, 0, "", 0},
        {"q", 0, std::nullopt, 0, "", 1},  // nothing matches
    };
    for (const auto& c : cases) {
        const auto step = LoginCompletion::step(items, c.text, c.oldLength);
        EXPECT_EQ(step.completion, c.completion) << c.text;
        // Without a completion there is nothing to select, so the zeros in those rows are not
        // compared.
        if (c.completion) {
            EXPECT_EQ(step.selectionStart, c.selectionStart) << c.text;
        }
        EXPECT_EQ(step.sent, QString(c.sent)) << c.text;
        // The length carried forward is that of the typed text, not of the completed one. After
        // "a" it is 1, so "ab" counts as growth; with the 6 of "abcdef" the next key would look
        // like a deletion.
        EXPECT_EQ(step.oldLength, c.newOldLength) << c.text;
    }
    EXPECT_EQ(LoginCompletion::step({}, "a", 0).sent, "");
}

// --- The field, typed into

TEST_F(LoginFieldsTest, TypingCompletesAndDeletingDoesNot) {
    QWidget owner;
    NSLoginTextField field;
    field.setItems({"abcdef", "ABX"});
    std::vector<QString> sent;
    field.addTarget(&owner, [&](const QString& sender) { sent.push_back(sender); });
    // The target is registered first because addRAC runs a step at once, and its message would
    // otherwise be missed.
    field.addRAC();
    ASSERT_EQ(sent, std::vector<QString>{""});  // the first step, with the empty text
    sent.clear();

    QTest::keyClick(&field, Qt::Key_A);
    EXPECT_EQ(field.text(), "abcdef");
    EXPECT_EQ(field.selectedText(), "bcdef");
    // The key replaces the selected "bcdef", leaving "ab". Its length 2 exceeds the kept 1, so it
    // is completed again with a shorter tail.
    QTest::keyClick(&field, Qt::Key_B);
    EXPECT_EQ(field.text(), "abcdef");
    EXPECT_EQ(field.selectedText(), "cdef");
    // The text is "abx" for a moment, then takes the item's own spelling. All three letters were
    // typed, so no tail is left to select and the cursor stands at the end.
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.text(), "ABX");
    EXPECT_FALSE(field.hasSelectedText());
    EXPECT_EQ(field.cursorPosition(), 3);
    // With nothing selected this removes the X. Length 2 is below the kept 3, so "AB" stays as it
    // is, although it would match "abcdef".
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "AB");
    // One message for each of the four keys; the deletion sends an empty string.
    EXPECT_EQ(sent, (std::vector<QString>{"abcdef", "abcdef", "ABX", ""}));
}

TEST_F(LoginFieldsTest, SetTitleAndTargetLifetime) {
    NSLoginTextField field;
    std::vector<QString> sent;
    {
        // The owner lives only within this block, while the callback's vector outlives it, so a
        // late call would show up as an extra entry.
        QWidget owner;
        field.addTarget(&owner, [&](const QString& sender) { sent.push_back(sender); });
        field.m_setTitle(std::nullopt);
        EXPECT_TRUE(sent.empty());
        // addRAC was not called on this field, yet setting the text reaches the target, with the
        // text itself as the message.
        field.setText("abc");
        EXPECT_EQ(field.text(), "abc");
        EXPECT_EQ(sent, std::vector<QString>{"abc"});
    }
    field.m_setTitle(QString("later"));
    EXPECT_EQ(field.text(), "later");
    EXPECT_EQ(sent.size(), 1u) << "a target that has gone hears nothing";
    EXPECT_EQ(field.findItem(std::nullopt), std::nullopt);
}

// Counts the focus callbacks; `answer` decides whether a field asking for focus may have it.
struct RecordingDelegate : MyNSTextFieldDelegate {
    bool answer = true;
    int became = 0;
    int resigned = 0;
    bool textFieldDidBecomeFirstResponder(QLineEdit*) override {
        ++became;
        return answer;
    }
    bool textFieldDidResignFirstResponder(QLineEdit*) override {
        ++resigned;
        return false;
    }
};

TEST_F(LoginFieldsTest, FocusDelegate) {
    QWidget window;
    auto* field = new NSLoginTextField(&window);
    auto* secure = new NSloginSecureTextField(&window);
    auto* other = new QLineEdit(&window);
    RecordingDelegate delegate;
    field->setMyDelegate(&delegate);
    secure->setMyDelegate(&delegate);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt gives keyboard focus only within an active window, so the checks below mean nothing until
    // this holds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(delegate.became, 1);
    // Giving the focus to a plain line edit makes the first field resign, which its delegate must
    // hear of exactly once.
    other->setFocus();
    EXPECT_EQ(delegate.resigned, 1);

    delegate.answer = false;
    // The delegate is asked before the focus moves: its refusal is both returned and obeyed.
    EXPECT_FALSE(secure->becomeFirstResponder());
    EXPECT_FALSE(secure->hasFocus());
    EXPECT_EQ(secure->echoMode(), QLineEdit::Password);

    // No delegate: focus as usual.
    field->setMyDelegate(nullptr);
    EXPECT_TRUE(field->becomeFirstResponder());
}

TEST_F(LoginFieldsTest, SelectionColourBySkin) {
    NSLoginTextField white;
    // Read from the default palette rather than written out, because the colour differs between
    // platforms.
    const QColor platform = QPalette().color(QPalette::Highlight);
    EXPECT_EQ(white.palette().color(QPalette::Highlight), platform);
    settings().setSkinType(AppSetting::kSkinBlack);
    // A new field is built after each change of skin, so what is checked is the colour a field has
    // from its construction.
    NSLoginTextField black;
    EXPECT_EQ(black.palette().color(QPalette::Highlight),
              VerticallyCenteredTextFieldCell::kDarkSkinSelectionColor);
    settings().setSkinType(AppSetting::kSkinDarkMode);
    NSloginSecureTextField dark;
    EXPECT_EQ(dark.palette().color(QPalette::Highlight),
              VerticallyCenteredTextFieldCell::kDarkSkinSelectionColor);
}

// --- The framed row

TEST_F(LoginFieldsTest, FrameColours) {
    BLTextField row;
    row.resize(120, 30);
    const QColor normal = skinColor(BLTextField::kNormalColorKey, 0);
    // The frame's inner half lies on the second column of pixels.
    QImage image = row.grab().toImage();
    // Sampled inside the frame, as the ground that the half-covered frame pixels blend with.
    const QColor background = image.pixelColor(3, 2);
    // The line covers half of this column, so the colour is an even mix of frame and background,
    // with some tolerance for rounding.
    EXPECT_TRUE(sameRgb(image.pixelColor(1, 15), mix(normal, background, 0.5), 12));
    EXPECT_TRUE(sameRgb(image.pixelColor(0, 15), background)) << "the outer half is clipped away";
    EXPECT_TRUE(sameRgb(row.nowColor(), normal));

    // No editing colour: the frame stays in the normal colour while editing.
    row.changedColor(false);
    image = row.grab().toImage();
    EXPECT_TRUE(sameRgb(row.nowColor(), normal));

    const QColor editing(48, 143, 255);
    row.setEditorColor(editing);
    // The argument false asks for the editing colour and true for the normal one.
    row.changedColor(false);
    image = row.grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(1, 15), mix(editing, background, 0.5), 12));
    row.changedColor(true);
    EXPECT_TRUE(sameRgb(row.nowColor(), normal));

    // The colour read once is kept after a change of skin.
    settings().setSkinType(AppSetting::kSkinBlack);
    row.changedColor(true);
    // `normal` was read under the first skin, and it is still the colour expected here.
    EXPECT_TRUE(sameRgb(row.nowColor(), normal));

    EXPECT_EQ(row.graphicsEffect(), nullptr);
    // The effect is absent until editing begins.
    row.controlTextDidBeginEditing();
    EXPECT_NE(row.graphicsEffect(), nullptr);
    // The row paints the frame itself, so the inner field must not draw a second one.
    EXPECT_FALSE(row.textField()->hasFrame());
    EXPECT_EQ(row.textField()->geometry().left(), BLTextField::kFieldInset);
}

}  // namespace
}  // namespace kq
