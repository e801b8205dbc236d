#include "ui/CachedControlsStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

namespace kq {

namespace {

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

// The colours themselves: a palette changed for one paint (a header's text colour from its model) keeps
// the cache key of the palette it was copied from.
QString paletteKey(const QPalette& palette, QPalette::ColorGroup group) {
    QString key;
    key.reserve(std::size(kDrawnRoles) * 9);
    for (const QPalette::ColorRole role : kDrawnRoles) {
        const QBrush& brush = palette.brush(group, role);
        key += QString::number(brush.color().rgba(), 16);
        key += brush.style() == Qt::SolidPattern ? u'.' : u'~';
    }
    return key;
}

bool isOpaque(const QPalette& palette, QPalette::ColorGroup group) {
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        const QBrush& brush = palette.brush(group, role);
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return false;
    }
    return true;
}

QPalette::ColorGroup groupOf(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

// What every drawn control's pixels depend on besides its own fields.
QString commonKey(const QStyleOption& option, const QPainter& painter) {
    return QStringLiteral("%1x%2-%3-%4-%5-%6-%7")
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(QString::number(static_cast<uint>(option.state), 16))
        .arg(static_cast<int>(option.direction))
        .arg(QString::number(static_cast<uint>(painter.renderHints()), 16), painter.font().key(),
             paletteKey(option.palette, groupOf(option)));
}

QString scrollBarKey(const QStyleOptionSlider& bar, const QPainter& painter) {
    return QStringLiteral("kq-scrollbar-%1-%2-%3-%4-%5-%6-%7-%8-%9-%10-%11")
        .arg(commonKey(bar, painter))
        .arg(static_cast<int>(bar.orientation))
        .arg(QString::number(static_cast<uint>(bar.subControls), 16),
             QString::number(static_cast<uint>(bar.activeSubControls), 16))
        .arg(bar.minimum)
        .arg(bar.maximum)
        .arg(bar.sliderPosition)
        .arg(bar.sliderValue)
        .arg(bar.pageStep)
        .arg(bar.singleStep)
        .arg(bar.upsideDown ? 1 : 0);
}

QString headerKey(const QStyleOptionHeader& header, const QPainter& painter) {
    const auto* second = qstyleoption_cast<const QStyleOptionHeaderV2*>(&header);
    return QStringLiteral("kq-header-%1-%2-%3-%4-%5-%6-%7-%8-%9-%10-%11")
        .arg(commonKey(header, painter))
        .arg(static_cast<int>(header.orientation))
        .arg(static_cast<int>(header.position))
        .arg(static_cast<int>(header.selectedPosition))
        .arg(static_cast<int>(header.sortIndicator))
        .arg(QString::number(static_cast<uint>(header.textAlignment), 16),
             QString::number(static_cast<uint>(header.iconAlignment), 16),
             QString::number(header.icon.isNull() ? 0 : header.icon.cacheKey(), 16))
        .arg(second ? static_cast<int>(second->textElideMode) : -1)
        .arg(second && second->isSectionDragTarget ? 1 : 0)
        .arg(header.text);
}

// Drawing at whole-pixel offsets on a plain device: a pixmap drawn there lands on the same pixels.
bool paintsLikeAPixmap(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == qRound(transform.dx()) &&
           transform.dy() == qRound(transform.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.device() &&
           painter.device()->devicePixelRatioF() == 1.0;
}

}  // namespace

void CachedControlsStyle::drawCached(const QString& key, const QStyleOption& option, QPainter* painter,
                                     const std::function<void(QPainter*)>& draw) const {
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(option.rect.size());
        pixmap.fill(Qt::transparent);
        QPainter cached(&pixmap);
        cached.setRenderHints(painter->renderHints());
        cached.setFont(painter->font());
        cached.setPen(painter->pen());
        cached.setBrush(painter->brush());
        cached.setLayoutDirection(painter->layoutDirection());
        cached.translate(-option.rect.topLeft());
        cached.setBrushOrigin(painter->brushOrigin());
        draw(&cached);
        cached.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(option.rect.topLeft(), pixmap);
}

void CachedControlsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
    const auto* bar =
        control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar || !painter || bar->rect.isEmpty() || !paintsLikeAPixmap(*painter) ||
        !isOpaque(bar->palette, groupOf(*bar)) || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    drawCached(scrollBarKey(*bar, *painter), *option, painter,
               [&](QPainter* cached) { QProxyStyle::drawComplexControl(control, option, cached, widget); });
}

void CachedControlsStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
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
    static QPointer<CachedControlsStyle> style;
    if (!style) {
        // Over the style the application draws with; an unnamed one falls back to the platform's.
        style = new CachedControlsStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

}  // namespace kq
