#include "ui/Popover.h"

#include "ui/ViewHelpers.h"

#include <QApplication>
#include <QMouseEvent>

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
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != this) {
            hide();  // the click still reaches what it was aimed at
        }
    } else if (event->type() == QEvent::WindowDeactivate && watched == parentWindowWidget()) {
        hide();
    }
    return false;
}

void Popover::hideEvent(QHideEvent* event) {
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    ChildWindow::hideEvent(event);
}

}  // namespace kq
