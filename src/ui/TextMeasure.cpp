/*
 * Measures text by laying it out with QTextLayout and adding up the lines, and shortens text with
 * an ellipsis until it fits. The size methods end in layOut, save for a null font, which gives the
 * zero size at once; the overloads only turn strings, fonts and font sizes into an
 * AttributedString and a Box. Those that go through paddedBox wrap and add side padding, while
 * sizeOfFont and sizeOfFontSize measure without padding. Truncation measures again through fits
 * after each cut.
 */
#include "ui/TextMeasure.h"

#include "ui/Fonts.h"

#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr QChar kEllipsis(0x2026);
// QTextLine keeps widths in 26.6 fixed point; "unlimited" becomes a width no text reaches.
constexpr double kWidestLine = 1e7;

struct Box {
    double width = TextMeasure::kUnlimited;
    double height = TextMeasure::kUnlimited;
    double padding = 0;
    bool wrap = true;
};

// QTextLayout does not start a new line at these characters by itself, so layOut splits the text
// at them and gives each paragraph a layout of its own.
bool isParagraphBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Lays the text out paragraph by paragraph in the box and returns the rectangle the lines use.
QSizeF layOut(const AttributedString& text, const Box& box) {
    const QString& string = text.string();
    if (string.isEmpty()) {
        return {0, 0};
    }
    // Padding comes off both sides: with padding 5, a box 100 wide leaves 90 for a line, and one 8
    // wide is held at 0 instead of going negative.
    const double lineWidth = std::clamp(box.width - 2 * box.padding, 0.0, kWidestLine);
    const QList<QTextLayout::FormatRange> formats = text.formats();
    QTextOption option;
    option.setWrapMode(box.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    double usedWidth = 0;
    double usedHeight = 0;
    int lines = 0;
    bool full = false;
    qsizetype start = 0;
    // After a final break start equals the size: "a" plus one break ends the loop there with one
    // line counted, "a" plus two breaks with two.
    while (start <= string.size() && !full) {
        qsizetype end = start;
        while (end < string.size() && !isParagraphBreak(string[end])) {
            ++end;
        }
        // Nothing follows the final line break: that empty last line is no part of the text's size.
        if (start == string.size() && start > 0) {
            break;
        }
        // An empty paragraph has start on its own break character, so a blank line gets the height
        // of that character's font.
        QTextLayout layout(string.mid(start, end - start), text.fontAt(std::min(start, string.size() - 1)));
        QList<QTextLayout::FormatRange> paragraphFormats;
        // Formats count from the start of the whole text, the layout from its paragraph. A range
        // over units 3 to 13, cut to a paragraph over 6 to 10, becomes start 0 and length 4;
        // ranges that miss the paragraph are dropped.
        for (QTextLayout::FormatRange range : formats) {
            const qsizetype from = std::max<qsizetype>(range.start, start);
            const qsizetype to = std::min<qsizetype>(range.start + range.length, end);
            if (from < to) {
                range.start = static_cast<int>(from - start);
                range.length = static_cast<int>(to - from);
                paragraphFormats.append(range);
            }
        }
        layout.setFormats(paragraphFormats);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Both calls must come before height() is read: setLineWidth is what fills the line
            // with text, and the leading counts only once it is included.
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            const double spacing = lines > 0 ? text.lineSpacing() : 0;
            // The first line is always laid out (the box clips it), so a tight box still measures a width.
            if (lines > 0 && usedHeight + spacing + line.height() > box.height) {
                full = true;
                break;
            }
            usedHeight += spacing + line.height();
            usedWidth = std::max(usedWidth, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
        // "\r\n" is one break.
        if (end + 1 < string.size() && string[end] == u'\r' && string[end + 1] == u'\n') {
            ++end;
        }
        // Steps over the break itself. A last paragraph without a break moves start past the size,
        // which ends the loop.
        start = end + 1;
    }
    if (lines == 0) {
        return {0, 0};
    }
    // The padding taken from the line width is given back here; the height has none.
    return {usedWidth + 2 * box.padding, usedHeight};
}

Box paddedBox(float width, float height) {
    return Box{width, height, TextMeasure::kLineFragmentPadding, true};
}

// The width is first measured with no limit, where each paragraph stays on one line. A paragraph
// that would have to wrap therefore does not fit, even when the height has room for more lines.
bool fits(const AttributedString& text, float width, float height) {
    return TextMeasure::widthForHeight(text, height) <= width &&
           TextMeasure::heightForWidth(text, width) <= height;
}

// Replaces the last `count` units (widened so that no surrogate pair is cut) with the ellipsis.
void endWithEllipsis(AttributedString& text, qsizetype count) {
    // A count above the length replaces the whole text. For a letter followed by a surrogate pair
    // and a count of 1, start moves from 2 to 1, so the pair goes as a whole and the letter stays.
    qsizetype start = std::max<qsizetype>(text.length() - count, 0);
    if (start > 0 && text.string()[start].isLowSurrogate() && text.string()[start - 1].isHighSurrogate()) {
        --start;
    }
    text.replaceCharactersInRange(start, text.length() - start, QString(kEllipsis));
}

AttributedString withAttributes(const QString& text, const TextAttributes& attributes) {
    return AttributedString(text, attributes);
}

}  // namespace

QSizeF TextMeasure::sizeForWidth(const AttributedString& text, float width, float height) {
    return layOut(text, paddedBox(width, height));
}

float TextMeasure::heightForWidth(const AttributedString& text, float width) {
    return static_cast<float>(sizeForWidth(text, width, kUnlimited).height());
}

float TextMeasure::widthForHeight(const AttributedString& text, float height) {
    return static_cast<float>(sizeForWidth(text, kUnlimited, height).width());
}

AttributedString TextMeasure::attributedStringTruncatedToWidth(const AttributedString& text, float width,
                                                               float height) {
    if (text.length() <= 2 || fits(text, width, height)) {
        return text;
    }
    AttributedString shortened = text;
    endWithEllipsis(shortened, 1);
    // Each round turns at least two units, the old ellipsis among them, into one: "Hell…" becomes
    // "Hel…". The length thus falls every time and the loop ends, at worst with a lone ellipsis,
    // which is returned even if the box is too small for it.
    while (!fits(shortened, width, height) && shortened.length() > 1) {
        // One more unit of the text goes with the ellipsis each round.
        endWithEllipsis(shortened, 2);
    }
    return shortened;
}

QSizeF TextMeasure::sizeForWidth(const QString& text, float width, float height,
                                 const TextAttributes& attributes) {
    return sizeForWidth(withAttributes(text, attributes), width, height);
}

float TextMeasure::heightForWidth(const QString& text, float width, const TextAttributes& attributes) {
    return heightForWidth(withAttributes(text, attributes), width);
}

float TextMeasure::widthForHeight(const QString& text, float height, const TextAttributes& attributes) {
    return widthForHeight(withAttributes(text, attributes), height);
}

QSizeF TextMeasure::sizeForWidth(const QString& text, float width, float height, const QFont* font) {
    if (!font) {
        return {0, 0};
    }
    return sizeForWidth(text, width, height, TextAttributes{*font, std::nullopt});
}

float TextMeasure::heightForWidth(const QString& text, float width, const QFont* font) {
    return static_cast<float>(sizeForWidth(text, width, kUnlimited, font).height());
}

float TextMeasure::widthForHeight(const QString& text, float height, const QFont* font) {
    return static_cast<float>(sizeForWidth(text, kUnlimited, height, font).width());
}

QSizeF TextMeasure::calculteStringSize(const QString& text, double fontSize) {
    return sizeOfFontSize(text, fontSize);
}

QSizeF TextMeasure::sizeOfFontSize(const QString& text, double fontSize) {
    return sizeOfFont(text, Fonts::systemFontOfSize(fontSize));
}

QSizeF TextMeasure::sizeOfFont(const QString& text, const QFont& font) {
    return layOut(AttributedString(text, TextAttributes{font, std::nullopt}),
                  Box{kUnlimited, kUnlimited, 0, false});
}

QSizeF TextMeasure::sizeOfFont(const QString& text, const QFont& font, QSizeF boundRect, double lineSpace) {
    AttributedString styled(text, TextAttributes{font, std::nullopt});
    styled.setLineSpacing(lineSpace);
    // The bound only limits the layout. The result is the room used, which may be smaller than the
    // bound, or higher when the first line alone exceeds it.
    return layOut(styled, Box{boundRect.width(), boundRect.height(), 0, true});
}

QSizeF TextMeasure::sizeOfFontSize(const QString& text, double fontSize, QSizeF boundRect, double lineSpace) {
    return sizeOfFont(text, Fonts::systemFontOfSize(fontSize), boundRect, lineSpace);
}

AttributedString TextMeasure::attributedStringWithLinespace(const QString& text, double lineSpace) {
    AttributedString styled(text);
    styled.setLineSpacing(lineSpace);
    return styled;
}

}  // namespace kq
