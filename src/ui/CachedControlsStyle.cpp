/*
 * Draws scroll bars, header sections and radio buttons into pixmaps once and repeats them from
 * QPixmapCache while their keys stay the same. The two draw overrides decide whether a control
 * qualifies, build its key and pass drawCached() a callback that runs the base style on a miss.
 * Whatever does not qualify is drawn by the base style directly. The key decides when a picture is
 * renewed: a change it does not carry would leave the old picture on screen.
 */
#include "ui/CachedControlsStyle.h"

#include "ui/PixmapCacheKey.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>
#include <utility>

namespace kq {

namespace {

// The palette roles whose colours enter the key. A style that draws with a further role needs it
// added here, or a change of that colour would go unnoticed.
constexpr QPalette::ColorRole kDrawnRoles[] = {
    QPalette::Window,
    QPalette::WindowText,
    QPalette::Button,
    QPalette::ButtonText,
    QPalette::Light,
    QPalette::Midlight,
    QPalette::Mid,
    QPalette::Dark,
    QPalette::Shadow,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Base,
    QPalette::Text,
    QPalette::BrightText,
};

// Disabled wins over the window's state: a disabled control in an active window uses the Disabled
// colours.
QPalette::ColorGroup groupOf(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

// Gradients and textures are refused along with translucent colours, since the key records only a
// brush's style and single colour and could not tell two of them apart.
bool isOpaque(const QPalette& palette, QPalette::ColorGroup group) {
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        const QBrush& brush = palette.brush(group, role);
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return false;
    }
    return true;
}

// What every drawn control's pixels depend on besides its own fields. The palette by its colours: one
// changed for a single paint (a header's text colour from its model) keeps the cache key of the palette it
// was copied from.
void addCommon(PixmapCacheKey& key, const QStyleOption& option, const QPainter& painter) {
    // The size is in the key but not the position, so two equal scroll bars of 12 by 300 in
    // different places share one pixmap.
    key.add(option.rect.width()).add(option.rect.height()).add(static_cast<qint64>(option.state));
    key.add(static_cast<qint64>(option.direction)).add(static_cast<qint64>(painter.renderHints()));
    key.add(painter.font());
    const QPalette::ColorGroup group = groupOf(option);
    for (const QPalette::ColorRole role : kDrawnRoles) {
        const QBrush& brush = option.palette.brush(group, role);
        // The colour takes the low 32 bits and the brush style the bits above, so neither can
        // disturb the other.
        key.add((static_cast<qint64>(brush.style()) << 32) | brush.color().rgba());
    }
}

// The leading letter keeps the kinds of control apart in the shared cache. Range, position and
// steps are included, so dragging the slider from 10 to 11 makes a new pixmap.
QString scrollBarKey(const QStyleOptionSlider& bar, const QPainter& painter) {
    PixmapCacheKey key(u's');
    addCommon(key, bar, painter);
    key.add(bar.orientation)
        .add(static_cast<qint64>(bar.subControls))
        .add(static_cast<qint64>(bar.activeSubControls));
    key.add(bar.minimum).add(bar.maximum).add(bar.sliderPosition).add(bar.sliderValue);
    key.add(bar.pageStep).add(bar.singleStep).add(bar.upsideDown ? 1 : 0);
    return key.text();
}

QString headerKey(const QStyleOptionHeader& header, const QPainter& painter) {
    // Null when the caller passes the older option type. The key then gets -1 as elide mode, which
    // no real mode uses.
    const auto* second = qstyleoption_cast<const QStyleOptionHeaderV2*>(&header);
    PixmapCacheKey key(u'h');
    addCommon(key, header, painter);
    key.add(header.orientation).add(header.position).add(header.selectedPosition).add(header.sortIndicator);
    key.add(static_cast<qint64>(header.textAlignment)).add(static_cast<qint64>(header.iconAlignment));
    key.add(header.icon.isNull() ? 0 : header.icon.cacheKey());
    key.add(second ? second->textElideMode : -1).add(second && second->isSectionDragTarget ? 1 : 0);
    key.add(header.text);
    return key.text();
}

// Says nothing of the background; drawControl() puts that in front of this key.
QString radioButtonKey(const QStyleOptionButton& button, const QPainter& painter) {
    PixmapCacheKey key(u'r');
    addCommon(key, button, painter);
    key.add(static_cast<qint64>(button.features)).add(button.icon.isNull() ? 0 : button.icon.cacheKey());
    key.add(button.iconSize.width()).add(button.iconSize.height());
    key.add(button.text);
    return key.text();
}

// The opaque colour a widget fills itself with before it paints, when it does: a control drawn over it
// into a pixmap first filled with that colour gives the pixels of the control drawn in place.
std::optional<QColor> ownBackground(const QWidget* widget, const QRect& drawn) {
    // The fill reaches only as far as the widget, so a control sticking out of it would have
    // unknown pixels behind it.
    if (!widget || !widget->autoFillBackground() || !widget->rect().contains(drawn)) return std::nullopt;
    const QBrush& brush = widget->palette().brush(widget->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return std::nullopt;
    return brush.color();
}

}  // namespace

// The cache may drop a pixmap at any time or refuse to store one; neither matters, because a miss
// draws anew and the local pixmap is painted either way.
void CachedControlsStyle::drawCached(const QString& key, const QStyleOption& option, QPainter* painter,
                                     const std::function<void(QPainter*)>& draw,
                                     const std::optional<QColor>& background) const {
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(option.rect.size());
        // A new pixmap has undefined content, so it is filled even when there is no background.
        pixmap.fill(background.value_or(Qt::transparent));
        QPainter cached(&pixmap);
        // A fresh painter starts with default settings; the style would otherwise draw with
        // another font or pen than in place.
        cached.setRenderHints(painter->renderHints());
        cached.setFont(painter->font());
        cached.setPen(painter->pen());
        cached.setBrush(painter->brush());
        cached.setLayoutDirection(painter->layoutDirection());
        // Moves the control to the pixmap's corner: a rectangle starting at (40, 10) is drawn at
        // (0, 0).
        cached.translate(-option.rect.topLeft());
        cached.setBrushOrigin(painter->brushOrigin());
        draw(&cached);
        // Painting has to be finished before the pixmap is shared with the cache.
        cached.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(option.rect.topLeft(), pixmap);
}

void CachedControlsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
    const auto* bar =
        control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    // A null option ends here too, as the cast returns null for it. Transient scroll bars are left
    // out because they can fade, which the key does not record.
    if (!bar || !painter || bar->rect.isEmpty() || !paintsLikeAPixmap(*painter) ||
        !isOpaque(bar->palette, groupOf(*bar)) || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The callback names QProxyStyle explicitly; a plain virtual call would come back into this
    // function. Capturing by reference is enough since drawCached() runs it before returning.
    drawCached(scrollBarKey(*bar, *painter), *option, painter,
               [&](QPainter* cached) { QProxyStyle::drawComplexControl(control, option, cached, widget); });
}

void CachedControlsStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
    if (element == CE_RadioButton && option && painter && !option->rect.isEmpty() &&
        paintsLikeAPixmap(*painter)) {
        // It does not fill its rectangle: it is drawn from the cache only over the widget's own opaque fill.
        // (A tab is not: the style draws a tab's edge over its neighbour's.)
        const auto* radio = qstyleoption_cast<const QStyleOptionButton*>(option);
        const std::optional<QColor> background = ownBackground(widget, option->rect);
        if (radio && background) {
            // The fill colour is part of the key because it is baked into the pixmap: the same
            // button on white and on grey needs two.
            PixmapCacheKey key(u'b');
            key.add(static_cast<qint64>(background->rgba()));
            key.add(radioButtonKey(*radio, *painter));
            drawCached(
                key.text(), *option, painter,
                [&](QPainter* cached) { QProxyStyle::drawControl(element, option, cached, widget); },
                background);
            return;
        }
    }
    // Radio buttons that did not qualify also arrive here, get a null header and go to the base
    // style.
    const auto* header =
        element == CE_Header ? qstyleoption_cast<const QStyleOptionHeader*>(option) : nullptr;
    if (!header || !painter || header->rect.isEmpty() || !paintsLikeAPixmap(*painter) ||
        !isOpaque(header->palette, groupOf(*header))) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawCached(headerKey(*header, *painter), *option, painter,
               [&](QPainter* cached) { QProxyStyle::drawControl(element, option, cached, widget); });
}

QStyle* CachedControlsStyle::shared() {
    // Cleared by itself when the application deletes the style, so a later call makes a new one
    // instead of returning a dead pointer.
    static QPointer<CachedControlsStyle> style;
    if (!style) {
        // Over the style the application draws with; an unnamed one falls back to the platform's.
        style = new CachedControlsStyle(QApplication::style()->name());
        // A widget does not own the style set on it, so the application has to.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace kq
