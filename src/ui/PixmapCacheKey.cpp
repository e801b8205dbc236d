#include "ui/PixmapCacheKey.h"

#include <QCoreApplication>
#include <QList>
#include <QPainter>
#include <QTransform>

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

PixmapCacheKey& PixmapCacheKey::add(const QPalette& palette, QPalette::ColorGroup group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& brush = palette.brush(group, static_cast<QPalette::ColorRole>(role));
        add((static_cast<qint64>(brush.style()) << 32) | brush.color().rgba());
    }
    return *this;
}

bool paintsLikeAPixmap(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == qRound(transform.dx()) &&
           transform.dy() == qRound(transform.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.device() &&
           painter.device()->devicePixelRatioF() == 1.0;
}

}  // namespace kq
