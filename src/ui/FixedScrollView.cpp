/*
 * Keeps a scroll area from moving by wheel or bars.
 */
#include "ui/FixedScrollView.h"

#include <QWheelEvent>

namespace kq {

FixedScrollView::FixedScrollView(QWidget* parent) : QScrollArea(parent) {
    hideScrollers();
}

void FixedScrollView::hideScrollers() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FixedScrollView::wheelEvent(QWheelEvent* event) {
    // An ignored event would go on to the parent widget.
    event->accept();
}

}  // namespace kq
