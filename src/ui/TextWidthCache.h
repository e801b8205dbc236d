#pragma once

#include "ui/PerFontTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <cstddef>

namespace kq {

// The advances of one-line texts, kept by font and text. A view that repaints a few rows of repeating texts
// many times a second (the tick list's times and volumes) measures each text once instead of shaping it at
// every paint. The advance is QFontMetrics' horizontalAdvance of the font, so what is laid out with it does
// not move. Main thread (fonts).
class TextWidthCache {
public:
    // Texts kept per font; past it that font's texts are forgotten (live volumes wander off the ones kept).
    static constexpr qsizetype kMaxTextsPerFont = PerFontTexts<QFont, int>::kMaxTexts;

    int advance(const QFont& font, const QString& text);
    // How many advances were measured rather than found: each is a text shaped.
    size_t measuredCount() const { return m_measured; }

private:
    struct Font {
        QFont font;
        QFontMetrics metrics;
    };

    PerFontTexts<Font, int> m_fonts;
    size_t m_measured = 0;
};

}  // namespace kq
