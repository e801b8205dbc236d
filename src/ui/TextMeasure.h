#pragma once

#include "ui/AttributedString.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <limits>

namespace kq {

// How much room a text takes, laid out in a box of a given width and height, and the shortening of a text
// with an ellipsis until it fits. Font shrinking of fields, layer-drawn table cells and the alerts measure
// with these; sizes are in points.
//
// Each measurement lays the text out afresh (no cache). Wrapping happens at word boundaries, else anywhere;
// there is no hyphenation. Lines are laid out while they fit the box's height, the first one always. Main
// thread (fonts).
class TextMeasure {
public:
    // An unlimited width or height.
    static constexpr float kUnlimited = std::numeric_limits<float>::max();
    // The box keeps this much free on each side of every line; the measured width includes it. The one-line
    // and bounded string forms below (the alerts' kind) measure without it.
    static constexpr double kLineFragmentPadding = 5;

    // --- Laid-out size (with the line-fragment padding)

    // The size the laid-out text uses in a box of width × height. An empty text is the zero size; the empty
    // last line after a final line break adds nothing.
    static QSizeF sizeForWidth(const AttributedString& text, float width, float height);
    static float heightForWidth(const AttributedString& text, float width);
    static float widthForHeight(const AttributedString& text, float height);
    // The text when it fits width × height (or has two units or fewer); else a copy shortened from the end
    // until it fits, ending in "…" with the attributes of what it replaced. A surrogate pair is never split.
    static AttributedString attributedStringTruncatedToWidth(const AttributedString& text, float width,
                                                             float height);

    static QSizeF sizeForWidth(const QString& text, float width, float height,
                               const TextAttributes& attributes);
    static float heightForWidth(const QString& text, float width, const TextAttributes& attributes);
    static float widthForHeight(const QString& text, float height, const TextAttributes& attributes);
    // A null font measures as the zero size, whatever the text.
    static QSizeF sizeForWidth(const QString& text, float width, float height, const QFont* font);
    static float heightForWidth(const QString& text, float width, const QFont* font);
    static float widthForHeight(const QString& text, float height, const QFont* font);

    // --- String sizes (without the padding)

    // One line (no wrapping; line breaks still start lines) in the system font of `fontSize`.
    static QSizeF calculteStringSize(const QString& text, double fontSize);
    static QSizeF sizeOfFontSize(const QString& text, double fontSize);
    static QSizeF sizeOfFont(const QString& text, const QFont& font);
    // Wrapped to the bound's width, lines laid while they fit its height, `lineSpace` between lines; the
    // size of the used rectangle.
    static QSizeF sizeOfFont(const QString& text, const QFont& font, QSizeF boundRect, double lineSpace);
    static QSizeF sizeOfFontSize(const QString& text, double fontSize, QSizeF boundRect, double lineSpace);
    // The text with that line spacing over its whole length.
    static AttributedString attributedStringWithLinespace(const QString& text, double lineSpace);
};

}  // namespace kq
