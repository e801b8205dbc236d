/*
 * Serves scroll bars from cached pixmaps and hands every other control, and any bar a pixmap could
 * not reproduce exactly, to the wrapped style. On a cache miss the wrapped style draws the bar
 * into a new pixmap under the caller's painter settings; hit or miss, that pixmap is then copied
 * to the painter.
 */
#include "ui/CachedScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

namespace kq {

namespace {

// Everything of the option the bar's pixels depend on.
QString cacheKey(const QStyleOptionSlider& bar, const QPainter& painter) {
    // Only the size of the rectangle goes in, not its position, so a bar that merely moved finds
    // its old pixmap. A bar 12 wide and 300 high starts its key with "kq-scrollbar-12x300-".
    return QStringLiteral("kq-scrollbar-%1x%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(QString::number(static_cast<uint>(bar.state), 16), QString::number(bar.palette.cacheKey(), 16),
             QString::number(static_cast<int>(bar.direction)), QString::number(bar.orientation),
             QString::number(static_cast<uint>(bar.subControls), 16),
             QString::number(static_cast<uint>(bar.activeSubControls), 16))
        .arg(QStringLiteral("%1-%2-%3-%4-%5-%6-%7-%8")
                 .arg(bar.minimum)
                 .arg(bar.maximum)
                 .arg(bar.sliderPosition)
                 .arg(bar.sliderValue)
                 .arg(bar.pageStep)
                 .arg(bar.singleStep)
                 .arg(bar.upsideDown ? 1 : 0)
                 .arg(static_cast<uint>(painter.renderHints()), 0, 16));
}

// Drawing at whole-pixel offsets on a plain device: a pixmap drawn there lands on the same pixels.
bool paintsLikeAPixmap(const QPainter& painter) {
    // An offset of (10, 20) passes; (10.5, 20) fails the rounding test, and any scaling or
    // rotation fails the type test.
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == qRound(transform.dx()) &&
           transform.dy() == qRound(transform.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.device() &&
           painter.device()->devicePixelRatioF() == 1.0;
}

}  // namespace

void CachedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    const auto* bar =
        control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    // An empty rectangle must not get further: it would give a null pixmap, on which no painter
    // can open.
    if (!bar || !painter || bar->rect.isEmpty() || !paintsLikeAPixmap(*painter) ||
        styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QString key = cacheKey(*bar, *painter);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(bar->rect.size());
        pixmap.fill(Qt::transparent);
        QPainter cached(&pixmap);
        // A new painter starts with defaults, so what the caller had set is carried over before
        // the style draws.
        cached.setRenderHints(painter->renderHints());
        cached.setFont(painter->font());
        cached.setPen(painter->pen());
        cached.setBrush(painter->brush());
        cached.setLayoutDirection(painter->layoutDirection());
        // Brings the bar's corner, wherever it lies in the widget, to the pixmap's origin.
        cached.translate(-bar->rect.topLeft());
        QProxyStyle::drawComplexControl(control, option, &cached, widget);
        cached.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(bar->rect.topLeft(), pixmap);
}

QStyle* CachedScrollBarStyle::shared() {
    // The pointer clears itself when the application deletes the style, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<CachedScrollBarStyle> style;
    if (!style) {
        // Over the style the application draws with; an unnamed one falls back to the platform's.
        style = new CachedScrollBarStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

}  // namespace kq
