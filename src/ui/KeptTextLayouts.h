#pragma once

#include "ui/PerFontTexts.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <memory>

class QPainter;

namespace kq {

// One-line texts drawn as QPainter::drawText(rect, flags, text) draws them, from layouts kept by font and
// text: a view that repaints the same few texts many times a second (the tick list's newest row on each flash
// frame) shapes each text once instead of at every paint. Left or right aligned, at the top or centred,
// clipped to the rectangle when the text overflows it, as drawText does; anything else (other flags, a
// leading space, a line break) is handed to drawText itself. Main thread (fonts).
class KeptTextLayouts {
public:
    // Texts kept per font; past it that font's texts are forgotten (live volumes wander off the ones kept).
    static constexpr qsizetype kMaxTextsPerFont = PerFontTexts<QFont, int>::kMaxTexts;

    // Draws `text` in the painter's font and pen, as painter.drawText(rect, flags, text).
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // How many texts were laid out rather than found laid out: each is a text shaped.
    size_t laidOutCount() const { return m_laidOut; }

private:
    struct Font {
        QFont font;
        int dpi = 0;
    };

    const QTextLayout& layoutOf(const QFont& font, int dpi, const QString& text);

    PerFontTexts<Font, std::shared_ptr<const QTextLayout>> m_fonts;
    size_t m_laidOut = 0;
};

}  // namespace kq
