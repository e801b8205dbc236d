/*
 * Checks text measuring against Qt's own font metrics and against other results of TextMeasure, so
 * that no pixel size is tied to one installed font. The fixture gives every test the same 13
 * point-size request and wraps plain strings in one set of attributes. Sizes come first: empty
 * input, one line, wrapping, line spacing. The truncation tests then build on them, measuring a
 * text or a part of it to get a width that forces a cut and measuring the result again.
 */
#include "ui/TextMeasure.h"

#include "ui/Fonts.h"
#include "ScreenTest.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace kq {
namespace {

class TextMeasureTest : public test::ScreenTest {
protected:
    QFont font13() const { return Fonts::systemFontOfSize(13); }
    // One run of attributes covers the whole string. The empty braces leave the colour unset,
    // which the ellipsis test relies on when it expects no foreground colour at index 0.
    AttributedString text(const QString& string) const {
        return AttributedString(string, TextAttributes{font13(), {}});
    }
};

TEST_F(TextMeasureTest, EmptyTextAndNullFontMeasureNothing) {
    const QFont font = font13();
    EXPECT_EQ(TextMeasure::sizeForWidth(text(""), 100, 100), QSizeF(0, 0));
    EXPECT_EQ(TextMeasure::sizeForWidth(QString(), 100, 100, &font), QSizeF(0, 0));
    EXPECT_EQ(TextMeasure::sizeOfFont(QString(), font), QSizeF(0, 0));
    EXPECT_EQ(TextMeasure::sizeOfFontSize(QString(), 13, QSizeF(268, 1000), 1), QSizeF(0, 0));
    // The text is not empty in these last two checks, so the zero result comes from the null font
    // alone.
    EXPECT_EQ(
        TextMeasure::sizeForWidth(QStringLiteral("whatever"), 100, 100, static_cast<const QFont*>(nullptr)),
        QSizeF(0, 0));
    EXPECT_EQ(
        TextMeasure::heightForWidth(QStringLiteral("whatever"), 100, static_cast<const QFont*>(nullptr)), 0);
}

TEST_F(TextMeasureTest, OneLineWidthIsTheFontsAdvancePlusThePadding) {
    const QString line = QStringLiteral("Price 12.50");
    const double advance = QFontMetricsF(font13()).horizontalAdvance(line);
    // sizeOfFont gives the bare advance, while widthForHeight adds kLineFragmentPadding once on
    // each side. Widths from the two are therefore not interchangeable.
    EXPECT_NEAR(TextMeasure::sizeOfFont(line, font13()).width(), advance, 0.5);
    EXPECT_NEAR(TextMeasure::widthForHeight(text(line), TextMeasure::kUnlimited),
                advance + 2 * TextMeasure::kLineFragmentPadding, 0.5);
    // One line's height is the font's line spacing, in the whole pixels the layout places lines at.
    const double height = TextMeasure::sizeOfFont(line, font13()).height();
    // Together the two bounds say that the height is the line spacing rounded up: a spacing of
    // 15.2 would have to give 16.
    EXPECT_GE(height, QFontMetricsF(font13()).lineSpacing());
    EXPECT_LT(height, QFontMetricsF(font13()).lineSpacing() + 1);
    // Chinese falls back to the installed CJK font and measures like any text.
    EXPECT_GT(TextMeasure::sizeOfFontSize(QStringLiteral("港股行情"), 13).width(), 0);
}

TEST_F(TextMeasureTest, WrappingAndLineBreaks) {
    const AttributedString words = text(QStringLiteral("one two three four five six seven eight nine ten"));
    const float oneLine = TextMeasure::heightForWidth(words, TextMeasure::kUnlimited);
    const float narrow = TextMeasure::heightForWidth(words, 80);
    // More than twice the height of one line means that the text took at least three lines at
    // width 80.
    EXPECT_GT(narrow, 2 * oneLine);
    EXPECT_LE(TextMeasure::sizeForWidth(words, 80, TextMeasure::kUnlimited).width(), 80);

    // The empty last line after a final break adds nothing; an empty line inside the text does.
    EXPECT_EQ(TextMeasure::heightForWidth(text("ab\n"), 200), TextMeasure::heightForWidth(text("ab"), 200));
    EXPECT_GT(TextMeasure::heightForWidth(text("ab\n\n"), 200), TextMeasure::heightForWidth(text("ab"), 200));
    // A carriage return with a line feed is one break; counted as two, it would add an empty line
    // and make the text taller.
    EXPECT_EQ(TextMeasure::heightForWidth(text("ab\r\ncd"), 200),
              TextMeasure::heightForWidth(text("ab\ncd"), 200));

    // Lines are laid while they fit: a box of one and a half lines holds one.
    const float lineHeight = TextMeasure::heightForWidth(text("ab"), 200);
    // Three lines are offered, but the second would need a height of 2 lines and the box has 1.5,
    // so just the first is counted and no part of another is added.
    EXPECT_EQ(TextMeasure::sizeForWidth(text("ab\ncd\nef"), 200, lineHeight * 1.5f).height(), lineHeight);
}

TEST_F(TextMeasureTest, BoundedStringSizesAddTheLineSpacingBetweenLines) {
    const QString three = QStringLiteral("first\nsecond\nthird");
    const QSizeF plain = TextMeasure::sizeOfFontSize(three, 13, QSizeF(268, 1000), 0);
    const QSizeF spaced = TextMeasure::sizeOfFontSize(three, 13, QSizeF(268, 1000), 4);
    // Three lines have two gaps, so a spacing of 4 adds 8 in all; nothing is added after the last
    // line.
    EXPECT_NEAR(spaced.height() - plain.height(), 2 * 4, 1e-6);
    EXPECT_EQ(TextMeasure::attributedStringWithLinespace(three, 4).lineSpacing(), 4);
    EXPECT_EQ(TextMeasure::calculteStringSize(three, 13),
              TextMeasure::sizeOfFont(three, Fonts::systemFontOfSize(13)));
}

TEST_F(TextMeasureTest, TruncationShortensFromTheEndUntilItFits) {
    const AttributedString longText = text(QStringLiteral("A rather long instrument name"));
    const float height = TextMeasure::heightForWidth(longText, TextMeasure::kUnlimited);
    // The width of "A rather" without an ellipsis is the limit. "A rather…" is wider than that, so
    // fewer letters than these eight characters can remain.
    const float width = TextMeasure::widthForHeight(text(QStringLiteral("A rather")), height);

    const AttributedString cut = TextMeasure::attributedStringTruncatedToWidth(longText, width, height);
    ASSERT_TRUE(cut.string().endsWith(QChar(0x2026))) << cut.string().toStdString();
    EXPECT_TRUE(longText.string().startsWith(cut.string().chopped(1)));
    EXPECT_LE(TextMeasure::widthForHeight(cut, height), width);
    // One more character of the text would not have fitted.
    AttributedString longer = text(longText.string().left(cut.length()) + QChar(0x2026));
    EXPECT_GT(TextMeasure::widthForHeight(longer, height), width);

    // A text that fits comes back as it is; two characters or fewer are never cut; nothing fits: "…" alone.
    EXPECT_EQ(TextMeasure::attributedStringTruncatedToWidth(longText, 10000, height), longText);
    EXPECT_EQ(TextMeasure::attributedStringTruncatedToWidth(text("ab"), 1, 1), text("ab"));
    EXPECT_EQ(TextMeasure::attributedStringTruncatedToWidth(longText, 1, height).string(),
              QString(QChar(0x2026)));
}

TEST_F(TextMeasureTest, EllipsisTakesTheAttributesOfWhatItReplaces) {
    AttributedString styled = text(QStringLiteral("Tencent Holdings"));
    const TextAttributes red{Fonts::boldSystemFontOfSize(13), QColor(Qt::red)};
    styled.setAttributes(red, 8, 8);  // "Holdings"
    const float height = TextMeasure::heightForWidth(styled, TextMeasure::kUnlimited);
    // Taking 20 off the full width places the cut within "Holdings", so the ellipsis stands for
    // red, bold characters and must carry their attributes. The first character, outside that
    // range, must keep its unset colour.
    const AttributedString cut = TextMeasure::attributedStringTruncatedToWidth(
        styled, TextMeasure::widthForHeight(styled, height) - 20, height);
    ASSERT_LT(cut.length(), styled.length());
    EXPECT_EQ(cut.attributesAt(cut.length() - 1), red);
    EXPECT_EQ(cut.attributesAt(0).foregroundColor, std::nullopt);
}

TEST_F(TextMeasureTest, TruncationNeverSplitsASurrogatePair) {
    // Each emoji takes two UTF-16 units, so the string has 2 + 3 * 2 = 8 units, and a cut counted
    // in units could land inside a pair.
    const AttributedString emoji =
        text(QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600"));
    const float height = TextMeasure::heightForWidth(emoji, TextMeasure::kUnlimited);
    // Widening in steps of 3 moves the cut along the string, so that many cut positions are tried
    // instead of one.
    for (float width = 10; width < TextMeasure::widthForHeight(emoji, height); width += 3) {
        const QString cut = TextMeasure::attributedStringTruncatedToWidth(emoji, width, height).string();
        for (qsizetype i = 0; i < cut.size(); ++i) {
            // A high surrogate must be followed by its low half. The test for the last index comes
            // first, so cut[i + 1] is never read past the end.
            EXPECT_FALSE(cut[i].isHighSurrogate() && (i + 1 == cut.size() || !cut[i + 1].isLowSurrogate()))
                << "width " << width;
        }
    }
}

}  // namespace
}  // namespace kq
