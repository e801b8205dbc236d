/*
 * Copies the followed view's vertical value into this view whenever that view's scroll bar reports
 * a change. The coupling runs one way, and following starts with the next change, not with the
 * present position.
 */
#include "ui/SynchroScrollView.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace kq {

SynchroScrollView::SynchroScrollView(QWidget* parent) : QScrollArea(parent) {}

void SynchroScrollView::setSynchronizedScrollView(QAbstractScrollArea* other) {
    stopSynchronizing();
    m_followed = other;
    if (other) {
        m_following = connect(other->verticalScrollBar(), &QScrollBar::valueChanged, this,
                              [this] { synchronizedViewContentBoundsDidChange(); });
    }
}

void SynchroScrollView::stopSynchronizing() {
    // Null as well once the followed view is destroyed; Qt has then dropped the connection itself.
    if (m_followed) {
        disconnect(m_following);
    }
    m_followed = nullptr;
}

void SynchroScrollView::synchronizedViewContentBoundsDidChange() {
    if (!m_followed) {
        return;
    }
    const int wanted = m_followed->verticalScrollBar()->value();
    if (verticalScrollBar()->value() != wanted) {
        verticalScrollBar()->setValue(wanted);
    }
}

void SynchroScrollView::wheelEvent(QWheelEvent* event) {
    if (m_scrollEnable) {
        QScrollArea::wheelEvent(event);
    } else {
        // Accepted, so that the event does not pass on to a parent widget.
        event->accept();
    }
}

}  // namespace kq
