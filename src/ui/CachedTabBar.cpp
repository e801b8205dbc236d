#include "ui/CachedTabBar.h"

#include "ui/PixmapCacheKey.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionTab>
#include <QToolButton>

#include <algorithm>

namespace kq {

bool CachedTabBar::scrolls() const {
    for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isVisible()) return true;
    }
    return false;
}

int CachedTabBar::tabsEnd() const {
    int end = width();
    for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isVisible()) end = std::min(end, button->x());
    }
    return end;
}

bool CachedTabBar::showsTabWhole(int index) const {
    const QRect tab = tabRect(index);
    return !tab.isEmpty() && tab.left() >= 0 && tab.left() + tab.width() <= tabsEnd();
}

std::optional<QString> CachedTabBar::pictureKey() const {
    // The plain strip only: no base line, scroll buttons, tab being dragged or hidden tab.
    if (!autoFillBackground() || underMouse() || hasFocus() || QApplication::mouseButtons() != Qt::NoButton ||
        devicePixelRatioF() != 1.0 || drawBase()) {
        return std::nullopt;
    }
    if (scrolls()) return std::nullopt;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) return std::nullopt;
    }
    const QBrush& background = palette().brush(backgroundRole());
    if (background.style() != Qt::SolidPattern || background.color().alpha() != 255) return std::nullopt;
    PixmapCacheKey key(u'T');
    key.reserve(64 + count() * 48);
    key.add(reinterpret_cast<quintptr>(style()));
    key.add(width());
    key.add(height());
    key.add(background.color().rgba());
    // The palette by its colours: each strip has a palette of its own, and a window made again has new ones.
    // A disabled tab draws in the disabled colours of an enabled strip.
    key.add(palette().currentColorGroup());
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = palette().brush(group, static_cast<QPalette::ColorRole>(role));
            key.add((static_cast<qint64>(brush.style()) << 32) | brush.color().rgba());
        }
    }
    key.add(font());
    key.add((isEnabled() ? 1 : 0) | (isActiveWindow() ? 2 : 0) | (documentMode() ? 4 : 0) |
            (expanding() ? 8 : 0) | (layoutDirection() == Qt::RightToLeft ? 16 : 0));
    key.add(shape());
    key.add(elideMode());
    key.add(iconSize().width());
    key.add(iconSize().height());
    key.add(currentIndex());
    key.add(count());
    for (int i = 0; i < count(); ++i) {
        key.add(tabRect(i));
        key.add(isTabEnabled(i) ? 1 : 0);
        key.add(tabTextColor(i).isValid() ? tabTextColor(i).rgba() : -1);
        key.add(tabIcon(i).isNull() ? 0 : tabIcon(i).cacheKey());
        key.add(tabText(i));
    }
    return key.text();
}

void CachedTabBar::drawTabs(QPainter& painter, bool wholeOnly) const {
    // As QTabBar draws a plain strip: each tab but the current one in order, then the current one on top.
    const auto drawTab = [&](int index) {
        if (wholeOnly && !showsTabWhole(index)) return;
        QStyleOptionTab option;
        initStyleOption(&option, index);
        if (!(option.state & QStyle::State_Enabled)) option.palette.setCurrentColorGroup(QPalette::Disabled);
        if (option.rect.right() < 0 || option.rect.left() > width()) return;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    };
    const int selected = currentIndex();
    for (int i = 0; i < count(); ++i) {
        if (i != selected) drawTab(i);
    }
    if (selected >= 0) drawTab(selected);
}

void CachedTabBar::paintEvent(QPaintEvent* event) {
    if (scrolls() && !drawBase() && !isMovable()) {
        // In place, as QTabBar would, but without the tabs it would cut and the tears it draws over them.
        QPainter painter(this);
        drawTabs(painter, true);
        return;
    }
    const std::optional<QString> key = pictureKey();
    if (!key) {
        QTabBar::paintEvent(event);
        return;
    }
    QPixmap picture;
    if (!QPixmapCache::find(*key, &picture)) {
        picture = QPixmap(size());
        picture.fill(palette().color(backgroundRole()));
        QPainter drawing(&picture);
        // What a painter opened on the strip starts with.
        drawing.setFont(font());
        drawing.setPen(palette().color(foregroundRole()));
        drawing.setBackground(palette().brush(backgroundRole()));
        drawing.setLayoutDirection(layoutDirection());
        drawTabs(drawing, false);
        drawing.end();
        QPixmapCache::insert(*key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

// A tab left out of the picture is no target: a press there would choose a tab the user cannot see.
void CachedTabBar::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && scrolls() && !showsTabWhole(index)) {
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}

}  // namespace kq
