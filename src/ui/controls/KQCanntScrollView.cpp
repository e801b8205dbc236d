/*
 * Decides for each wheel event whether the scroll area takes it or the parent gets it.
 */
#include "ui/controls/KQCanntScrollView.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace kq {

KQCanntScrollView::KQCanntScrollView(QWidget* parent) : QScrollArea(parent) {}

bool KQCanntScrollView::scrollsItself(int dy, int dx) const {
    if (!m_enableScroll) {
        return false;
    }
    if (dy == 0 || dx != 0) {
        return true;
    }
    // Content that fits has equal minimum and maximum, so a vertical turn goes to the parent in
    // both directions.
    const QScrollBar* bar = verticalScrollBar();
    return dy < 0 ? bar->value() != bar->maximum() : bar->value() != bar->minimum();
}

void KQCanntScrollView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (scrollsItself(delta.y(), delta.x())) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Ignored events travel on to the parent widget.
    event->ignore();
}

}  // namespace kq
