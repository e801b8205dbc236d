#include "ui/PixmapCacheKey.h"

#include <QCoreApplication>
#include <QList>

namespace kq {

// The font by its place among the fonts drawn with so far, and the round of that list. The list is started
// again past the few fonts the controls use, in a new round, so no later font takes an earlier one's key.
PixmapCacheKey& PixmapCacheKey::add(const QFont& font) {
    constexpr qsizetype kFontsKept = 32;
    static QList<QFont> fonts;
    static qint64 round = 0;
    static const bool dropsFontsFirst = [] {
        // The fonts hold the application's font engines: they go before the application does.
        qAddPostRoutine([] { fonts.clear(); });
        return true;
    }();
    (void)dropsFontsFirst;
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font) return add(round).add(i);
    }
    if (fonts.size() >= kFontsKept) {
        fonts.clear();
        ++round;
    }
    fonts.push_back(font);
    return add(round).add(fonts.size() - 1);
}

}  // namespace kq
