/*
 * Changes a widget's colour, parent or hover state, or reads its state, through static calls that
 * keep nothing themselves. What has to last lives with the widgets: addFullSubview() leaves an
 * EdgePin on the subview, which filters the parent's events. A null view is accepted throughout
 * and gives no effect, false or a null image.
 */
#include "ui/ViewHelpers.h"

#include "ui/QtOwnership.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace kq {

namespace {

// Keeps a subview covering its parent; it lives as a child of the subview, so it goes when the subview does.
class EdgePin : public QObject {
public:
    EdgePin(QWidget* view, QWidget* subview) : m_view(view), m_subview(subview) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The pin stays with a subview that has moved to another parent, so the parent is checked
        // at each resize. The view's rect already has its new size here.
        if (watched == m_view && event->type() == QEvent::Resize && m_subview &&
            m_subview->parentWidget() == m_view) {
            m_subview->setGeometry(m_view->rect());
        }
        return false;
    }

private:
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_subview;
};

}  // namespace

namespace {

void setWindowColor(QWidget* view, const QColor& color, bool fills) {
    if (!view) {
        return;
    }
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    view->setAutoFillBackground(fills);
}

}  // namespace

void ViewHelpers::setBackgroundColor(QWidget* view, const QColor& color) {
    setWindowColor(view, color, true);
}

void ViewHelpers::setBackgroundColorOfParent(QWidget* view, const QColor& color) {
    setWindowColor(view, color, false);
}

void ViewHelpers::addFullSubview(QWidget* view, QWidget* subview) {
    if (!view || !subview) {
        return;
    }
    subview->setParent(view);
    subview->setGeometry(view->rect());
    adoptByParent(std::make_unique<EdgePin>(view, subview), subview);
    // Qt hides a widget that moves to a new parent, so under a view already showing the subview
    // has to be shown again.
    if (view->isVisible()) {
        subview->show();
    }
}

bool ViewHelpers::isDisplayInScreen(const QWidget* view) {
    // The native handle outlasts a hide, unlike the visibility that
    // ViewController::isDisplayInScreen() asks for.
    return view && view->window()->windowHandle() != nullptr;
}

bool ViewHelpers::createTrackingArea(QWidget* view) {
    if (!view) {
        return false;
    }
    view->setMouseTracking(true);
    view->setAttribute(Qt::WA_Hover);
    const QPoint global = QCursor::pos();
    const QPointF local = view->mapFromGlobal(QPointF(global));
    // In a view 100 wide, x runs from 0 to 99: a pointer at local x 99 is inside, one at 100 is
    // outside and brings a leave event.
    const bool inside = view->rect().contains(local.toPoint());
    if (inside) {
        QEnterEvent enter(local, local, QPointF(global));
        QApplication::sendEvent(view, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
    }
    return inside;
}

QImage ViewHelpers::screenshot(QWidget* view) {
    return view ? view->grab(view->rect()).toImage() : QImage();
}

}  // namespace kq
