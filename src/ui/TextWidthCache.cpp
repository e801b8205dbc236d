#include "ui/TextWidthCache.h"

namespace kq {

int TextWidthCache::advance(const QFont& font, const QString& text) {
    Kept* kept = nullptr;
    for (Kept& candidate : m_fonts) {
        if (candidate.font == font) {
            kept = &candidate;
            break;
        }
    }
    if (!kept) {
        // A view draws in a handful of fonts; one that changed (the application's font) is a new entry, and
        // the old ones go once there are more than a view uses.
        constexpr size_t kMostFonts = 8;
        if (m_fonts.size() >= kMostFonts) {
            m_fonts.clear();
        }
        kept = &m_fonts.emplace_back(Kept{font, QFontMetrics(font), {}});
    }
    if (const auto found = kept->advances.constFind(text); found != kept->advances.constEnd()) {
        return found.value();
    }
    if (kept->advances.size() >= kMaxTextsPerFont) {
        kept->advances.clear();
    }
    ++m_measured;
    const int width = kept->metrics.horizontalAdvance(text);
    kept->advances.insert(text, width);
    return width;
}

}  // namespace kq
