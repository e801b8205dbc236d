/*
 * Sets up labels and line edits, checks numbers and fits fonts; the three groups share no state.
 * The number checks rest on scanNumber(), which numericStringFromString() reaches through
 * stringIsNumber() with ever shorter prefixes. The fitting calls go through adjustFont() to
 * fittingFontSize(), which measures in the same system font the field is then given.
 */
#include "ui/TextFieldHelpers.h"

#include "ui/Fonts.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <cctype>
#include <cmath>

namespace kq {

namespace {

// A fixed set of six characters, independent of the locale, unlike std::isspace.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns `i` itself when no digit stands there, which is how scanNumber() tells an empty run. The
// cast is needed because std::isdigit is undefined for negative char values.
size_t skipDigits(std::string_view text, size_t i) {
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

// The end of one decimal number starting at `i`, or nothing when none starts there.
std::optional<size_t> scanNumber(std::string_view text, size_t i) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const size_t integerEnd = skipDigits(text, i);
    bool digits = integerEnd > i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionEnd = skipDigits(text, i + 1);
        // Digits on one side of the point are enough: "5." and ".5" are numbers, "." and "-" are
        // not.
        digits = digits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!digits) {
        return std::nullopt;
    }
    // An exponent counts only with digits after it; otherwise the number ends before the "e".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const size_t exponentEnd = skipDigits(text, j);
        if (exponentEnd > j) {
            i = exponentEnd;
        }
    }
    return i;
}

// A template because QLabel and QLineEdit each have their own text(), with no common base that
// declares it.
template <typename Field>
void adjustFont(Field* field, QSizeF preferSize, double fontSize, double minimumScaleFactor) {
    if (!field || field->text().isEmpty()) {
        return;
    }
    // Starts from the given size, not from the field's current font, so repeated calls do not
    // shrink the text further and a shorter text grows back.
    const double size =
        TextFieldHelpers::fittingFontSize(field->text(), preferSize, fontSize, minimumScaleFactor);
    field->setFont(Fonts::systemFontOfSize(size));
}

}  // namespace

Qt::Alignment TextFieldHelpers::alignmentFromValue(int64_t alignment) {
    switch (alignment) {
    case kAlignmentRight:
        return Qt::AlignRight;
    case kAlignmentCenter:
        return Qt::AlignHCenter;
    case kAlignmentJustified:
        return Qt::AlignJustify;
    case kAlignmentNatural:
        return Qt::AlignLeading;
    // An unknown number falls back to left.
    default:
        return Qt::AlignLeft;
    }
}

void TextFieldHelpers::updateTextFieldPlaceholder(QLineEdit* field, const QString& placeholder,
                                                  const std::optional<QColor>& color,
                                                  const std::optional<QFont>& font, int64_t alignment) {
    if (!field) {
        return;
    }
    QPalette palette = field->palette();
    // Only the placeholder's colour role changes; typed text keeps its own.
    palette.setColor(QPalette::PlaceholderText,
                     color.value_or(ThemeColors::colorWithName(kPlaceholderColorKey)));
    field->setPalette(palette);
    if (font) {
        field->setFont(*font);
    }
    // setAlignment() replaces the vertical part as well, so the centring is given again. The
    // alignment holds for typed text too.
    field->setAlignment(alignmentFromValue(alignment) | Qt::AlignVCenter);
    field->setPlaceholderText(placeholder);
}

void TextFieldHelpers::updateTextFieldPlaceholder(QLineEdit* field, const QString& placeholder) {
    // Resets the field's alignment to left, while its font stays.
    updateTextFieldPlaceholder(field, placeholder, std::nullopt, std::nullopt, kAlignmentLeft);
}

std::unique_ptr<QLabel> TextFieldHelpers::labelWithString(const std::optional<QString>& text) {
    auto label = std::make_unique<QLabel>();
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    if (text) {
        label->setText(*text);
    }
    return label;
}

bool TextFieldHelpers::stringIsNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    // Empty or all-blank text ends here with false, as no number starts.
    const auto end = scanNumber(text, i);
    if (!end) {
        return false;
    }
    for (size_t j = *end; j < text.size(); ++j) {
        if (!isSpace(text[j])) {
            return false;
        }
    }
    return true;
}

// Tries the whole text, then drops one byte at a time from the end. "12e+x" gives "12", as the
// unfinished exponent is refused at each longer length. White space after the number is kept: "12
// kg" gives "12 " with its space.
std::string TextFieldHelpers::numericStringFromString(std::string_view text) {
    for (size_t length = text.size(); length > 0; --length) {
        // Never cut a multi-byte character in two.
        if (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            continue;
        }
        if (stringIsNumber(text.substr(0, length))) {
            return std::string(text.substr(0, length));
        }
    }
    return {};
}

double TextFieldHelpers::minimumFontSize(double fontSize, double minimumScaleFactor) {
    const float product = static_cast<float>(fontSize) * static_cast<float>(minimumScaleFactor);
    // NaN is tested by name because it compares false with everything and would slip past the
    // lower bound. Size 14 with factor 0.5 gives 7; size 6 gives 3, raised to 4.
    if (std::isnan(product) || product < kMinimumFontSize) {
        return kMinimumFontSize;
    }
    return product;
}

// With size 14 and factor 0.75 the minimum is 10.5. A text that never fits goes 14, 13, 12, 11, 10
// and stops at 10, since 11 was still above the minimum. A starting size at or below the minimum
// comes back unchanged, even when the text is too wide.
double TextFieldHelpers::fittingFontSize(const QString& text, QSizeF preferSize, double fontSize,
                                         double minimumScaleFactor) {
    const double minimum = minimumFontSize(fontSize, minimumScaleFactor);
    double size = fontSize;
    while (true) {
        const QFont font = Fonts::systemFontOfSize(size);
        const float width = TextMeasure::widthForHeight(text, static_cast<float>(preferSize.height()), &font);
        if (!(width > preferSize.width() && size > minimum)) {
            return size;
        }
        size -= 1;
    }
}

void TextFieldHelpers::adjustFontSizeToFitWidthWithPreferSize(QLabel* field, QSizeF preferSize,
                                                              double fontSize, double minimumScaleFactor) {
    adjustFont(field, preferSize, fontSize, minimumScaleFactor);
}

void TextFieldHelpers::adjustFontSizeToFitWidthWithPreferSize(QLineEdit* field, QSizeF preferSize,
                                                              double fontSize, double minimumScaleFactor) {
    adjustFont(field, preferSize, fontSize, minimumScaleFactor);
}

void TextFieldHelpers::adjustFontSizeToFitWidthWithFontSize(QLabel* field, double fontSize,
                                                            double minimumScaleFactor) {
    // Checked here because the size is read before adjustFont() makes its own null check. The size
    // is the one at the time of the call; a later resize does not fit the font again.
    if (field) {
        adjustFont(field, QSizeF(field->size()), fontSize, minimumScaleFactor);
    }
}

void TextFieldHelpers::adjustFontSizeToFitWidthWithFontSize(QLineEdit* field, double fontSize,
                                                            double minimumScaleFactor) {
    if (field) {
        adjustFont(field, QSizeF(field->size()), fontSize, minimumScaleFactor);
    }
}

}  // namespace kq
