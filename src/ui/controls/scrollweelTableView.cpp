#include "ui/controls/scrollweelTableView.h"

#include <QWheelEvent>

namespace kq {

scrollweelTableView::scrollweelTableView(QWidget* parent) : QTableView(parent) {
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Mid, kGridColor);
    setPalette(palette);
}

void scrollweelTableView::wheelEvent(QWheelEvent* event) {
    // Taken either way: an enclosing view must not scroll instead.
    event->accept();
    if (m_delegate) {
        m_delegate->onScrollWheel(event);
    }
}

}  // namespace kq
