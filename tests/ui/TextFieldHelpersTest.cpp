/*
 * Checks the text helpers from plain strings up to painted pixels: number parsing, shrinking a
 * font to a width, placeholder styling, plain labels and a button's colour and action. Widths for
 * the font cases are measured at run time instead of being written as pixel counts, so the
 * expected sizes do not rest on the metrics of one installed font. The placeholder test also
 * switches the skin halfway, which makes its order of calls matter.
 */
#include "ui/TextFieldHelpers.h"

#include "ui/ButtonHelpers.h"
#include "ui/Fonts.h"
#include "ui/TextMeasure.h"
#include "ScreenTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

class TextFieldHelpersTest : public test::ScreenTest {
protected:
    // Measures with the system font at the given size; the fitting cases use the result as the
    // exact room to offer.
    static float widthAt(const QString& text, double size, double height) {
        const QFont font = Fonts::systemFontOfSize(size);
        return TextMeasure::widthForHeight(text, static_cast<float>(height), &font);
    }
};

TEST(TextFieldNumbers, WholeTextMustBeOneNumber) {
    struct Case {
        std::string text;
        bool number;
        std::string numeric;
    };
    // The second result is the longest leading part that reads as a number, with the white space
    // around it kept. For "1 2" the scan takes 1 and the space and stops at 2, which gives "1 "
    // and no number as a whole. A sign alone has no digits and gives an empty string.
    for (const Case& c : std::vector<Case>{
             {" 3.5", true, " 3.5"},
             {"-1e3", true, "-1e3"},
             {"3.5x", false, "3.5"},
             {"", false, ""},
             {"12.5abc", false, "12.5"},
             {"abc", false, ""},
             {"7", true, "7"},
             {"7 \t", true, "7 \t"},
             {".5", true, ".5"},
             {"5.", true, "5."},
             {"+", false, ""},
             {"1e", false, "1"},  // an exponent needs digits
             {"1e+", false, "1"},
             {"1 2", false, "1 "},
             {"12元", false, "12"},
         }) {
        EXPECT_EQ(TextFieldHelpers::stringIsNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(TextFieldHelpers::numericStringFromString(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST_F(TextFieldHelpersTest, FontShrinksInWholeStepsDownToAboutTheMinimum) {
    EXPECT_FLOAT_EQ(TextFieldHelpers::minimumFontSize(13, 0.5), 6.5f);
    EXPECT_EQ(TextFieldHelpers::minimumFontSize(13, 0.2), 4);  // not 2.6
    // Ordered comparisons with NaN are false, so a clamp with its operands the other way round
    // would let NaN through instead of ending at 4.
    EXPECT_EQ(TextFieldHelpers::minimumFontSize(13, std::nan("")), 4);

    const QString text = QStringLiteral("HSI 19,234.56 +1.23%");
    const double height = 30;
    // Room for exactly the 9-point text: 13, 12, 11, 10 are too wide.
    EXPECT_EQ(TextFieldHelpers::fittingFontSize(text, QSizeF(widthAt(text, 9, height), height), 13, 0.5), 9);
    // A width exactly equal to the text's counts as fitting, so no step is taken.
    EXPECT_EQ(TextFieldHelpers::fittingFontSize(text, QSizeF(widthAt(text, 13, height), height), 13, 0.5),
              13);
    // No room at all: the test comes before each step, so 6.5 ends at 6, and 4 at 4.
    EXPECT_EQ(TextFieldHelpers::fittingFontSize(text, QSizeF(1, height), 13, 0.5), 6);
    EXPECT_EQ(TextFieldHelpers::fittingFontSize(text, QSizeF(1, height), 13, 0.2), 4);

    QLabel label(text);
    // The cast cuts off the fraction and the added 1 makes up for it: a width of 120.4 gives 121,
    // never less than the text needs at size 10.
    label.resize(static_cast<int>(widthAt(text, 10, height)) + 1, static_cast<int>(height));
    TextFieldHelpers::adjustFontSizeToFitWidthWithFontSize(&label, 13, 0.5);
    EXPECT_NEAR(Fonts::sizeOfFont(label.font()), 10, 1e-6);

    // With no text there is nothing to fit, so the font stays untouched even though the offered
    // width is 1.
    QLineEdit empty;
    const QFont before = empty.font();
    TextFieldHelpers::adjustFontSizeToFitWidthWithPreferSize(&empty, QSizeF(1, 20), 13, 0.5);
    EXPECT_EQ(empty.font(), before);
}

TEST_F(TextFieldHelpersTest, PlaceholderTakesTheThemeColourAndAlignment) {
    QLineEdit field;
    TextFieldHelpers::updateTextFieldPlaceholder(&field, QStringLiteral("Code or name"));
    EXPECT_EQ(field.placeholderText(), "Code or name");
    // rgb() leaves out alpha and the colour's internal format, which QColor's own comparison would
    // include.
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText).rgb(), skinColor("g-appSecondColor", 0).rgb());
    EXPECT_TRUE(field.alignment() & Qt::AlignLeft);

    // The colour is looked up during the call, so the helper is called again after the switch;
    // std::nullopt in the colour's place asks for the theme's.
    settings().setSkinType(2);
    const QFont big = Fonts::boldSystemFontOfSize(28);
    TextFieldHelpers::updateTextFieldPlaceholder(&field, QStringLiteral("WWWW"), std::nullopt, big,
                                                 TextFieldHelpers::kAlignmentCenter);
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText).rgb(), skinColor("g-appSecondColor", 2).rgb());
    EXPECT_TRUE(field.alignment() & Qt::AlignHCenter);
    EXPECT_EQ(field.font(), big);

    // The placeholder is drawn in its colour.
    field.resize(240, 50);
    // grab() renders the field without showing it, and the placeholder appears because the field
    // has no text. Strokes this large and bold have pixels of the full colour, while thin ones
    // could be all blended edges. The scan ends at the first match.
    const QImage image = field.grab().toImage();
    const QColor wanted = skinColor("g-appSecondColor", 2);
    bool painted = false;
    for (int y = 0; y < image.height() && !painted; ++y) {
        for (int x = 0; x < image.width() && !painted; ++x) {
            painted = sameRgb(image.pixelColor(x, y), wanted, 2);
        }
    }
    EXPECT_TRUE(painted);

    TextFieldHelpers::updateTextFieldPlaceholder(&field, "x", QColor(1, 2, 3), std::nullopt,
                                                 TextFieldHelpers::kAlignmentRight);
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), QColor(1, 2, 3));
    EXPECT_TRUE(field.alignment() & Qt::AlignRight);
}

TEST_F(TextFieldHelpersTest, PlainLabel) {
    const auto label = TextFieldHelpers::labelWithString(QStringLiteral("Bid"));
    EXPECT_EQ(label->text(), "Bid");
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label->wordWrap());
    // A missing string still yields a label, only an empty one.
    EXPECT_TRUE(TextFieldHelpers::labelWithString(std::nullopt)->text().isEmpty());
}

TEST_F(TextFieldHelpersTest, ButtonTitleColourAndAction) {
    QPushButton button(QStringLiteral("Buy"));
    ButtonHelpers::setButtonTitleColor(&button, QColor(237, 78, 70));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(237, 78, 70));
    // A palette keeps separate colours for the disabled state; setting just the current one would
    // let the title change colour when the button is disabled.
    EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(237, 78, 70));
    int clicks = 0;
    ButtonHelpers::addTarget(&button, [&clicks] { ++clicks; });
    button.show();
    // The click is a press and a release together, and the action must run once for the pair.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kq
