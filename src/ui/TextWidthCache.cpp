/*
 * Looks up the font's entry, then the text within it; the metrics stay beside the font, so a new
 * text needs no new QFontMetrics.
 */
#include "ui/TextWidthCache.h"

namespace kq {

int TextWidthCache::advance(const QFont& font, const QString& text) {
    auto& entry = m_fonts.entryFor([&](const Font& kept) { return kept.font == font; },
                                   [&] {
                                       return Font{font, QFontMetrics(font)};
                                   });
    return m_fonts.valueFor(entry, text, [&] {
        ++m_measured;
        return entry.font.metrics.horizontalAdvance(text);
    });
}

}  // namespace kq
