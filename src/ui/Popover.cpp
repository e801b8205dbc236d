#include "ui/Popover.h"

#include "ui/ViewHelpers.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace kq {

Popover::Popover() = default;

Popover::~Popover() {
    if (m_watching) {
        qApp->removeEventFilter(this);
    }
}

void Popover::setContentView(QWidget* content) {
    m_content = content;
    if (content) {
        // The popover takes its content's size, as a desktop popover does: pinned first, the content would be
        // stretched to a new window's default size.
        resize(content->size());
        ViewHelpers::addFullSubview(this, content);
    }
}

void Popover::showRelativeToRect(const QRect& rect, QWidget* view, Edge edge) {
    if (!view) {
        return;
    }
    const QPoint topLeft = view->mapToGlobal(rect.topLeft());
    QPoint origin;
    switch (edge) {
    case Edge::MinX:
        origin = QPoint(topLeft.x() - width(), topLeft.y());
        break;
    case Edge::MaxX:
        origin = QPoint(topLeft.x() + rect.width(), topLeft.y());
        break;
    case Edge::MinY:
        origin = QPoint(topLeft.x(), topLeft.y() - height());
        break;
    case Edge::MaxY:
        origin = QPoint(topLeft.x(), topLeft.y() + rect.height());
        break;
    }
    // Like the desktop's own popovers it slides along its edge to stay inside its window where it fits: a
    // search field near the window's right edge opens its results leftwards.
    const QRect window = view->window()->geometry();
    const bool alongX = edge == Edge::MinY || edge == Edge::MaxY;
    if (alongX && width() <= window.width()) {
        origin.setX(std::clamp(origin.x(), window.left(), window.right() + 1 - width()));
    } else if (!alongX && height() <= window.height()) {
        origin.setY(std::clamp(origin.y(), window.top(), window.bottom() + 1 - height()));
    }
    m_anchor = view;
    m_anchorRect = rect;
    attachTo(view);
    setTopLeftPoint(origin);
    showWithoutActivating();
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // A window of a control inside the popover (a pop-up button's list) is part of it.
        bool inside = false;
        for (const QWidget* widget = static_cast<QWidget*>(watched); widget && !inside;
             widget = widget->parentWidget()) {
            inside = widget == this;
        }
        if (!inside && !pressIsOnAnchor(watched, event)) {
            hide();  // the click still reaches what it was aimed at
        }
    } else if (event->type() == QEvent::WindowDeactivate && watched == parentWindowWidget()) {
        hide();
    }
    return false;
}

// A press on what the popover is shown beside is not one outside: a search field's own click (which may
// also be the click that focused it and opened the list) would close the list and take the field's focus, so
// that the keys typed next went elsewhere.
bool Popover::pressIsOnAnchor(const QObject* watched, QEvent* event) const {
    if (!m_anchor) {
        return false;
    }
    bool onAnchor = false;
    for (const QWidget* widget = static_cast<const QWidget*>(watched); widget && !onAnchor;
         widget = widget->parentWidget()) {
        onAnchor = widget == m_anchor;
    }
    if (!onAnchor) {
        return false;
    }
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    return m_anchorRect.contains(m_anchor->mapFromGlobal(global));
}

void Popover::hideEvent(QHideEvent* event) {
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    ChildWindow::hideEvent(event);
}

}  // namespace kq
