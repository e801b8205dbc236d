#include "features/marketlists/ui/QuoteCellTextCache.h"

#include <QGuiApplication>
#include <QTextLayout>

namespace kq {

void QuoteCellTextCache::beginPaint() {
    const QFont application = QGuiApplication::font();
    if (application != m_applicationFont) {
        m_entries.clear();
        m_applicationFont = application;
    }
}

const QuoteCellTextCache::Laid& QuoteCellTextCache::laid(const QString& text, const QFont& font,
                                                         double fontSize) {
    Key key{text, fontSize};
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        return found->second;
    }
    if (m_entries.size() >= kMaxEntries) {
        // Live prices wander off the texts laid out so far; starting again keeps the cache at one page's
        // worth of texts without the bookkeeping of a least-recently-used order.
        m_entries.clear();
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Laid laid;
    if (line.isValid()) {
        laid.runs = layout.glyphRuns();
        laid.advance = line.horizontalAdvance();
        laid.ascent = line.ascent();
    }
    return m_entries.emplace(std::move(key), std::move(laid)).first->second;
}

}  // namespace kq
