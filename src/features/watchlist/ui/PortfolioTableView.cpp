#include "features/watchlist/ui/PortfolioTableView.h"

#include <QMouseEvent>

namespace kq {

PortfolioTableView::PortfolioTableView(QWidget* parent) : QTableView(parent) {}

void PortfolioTableView::mousePressEvent(QMouseEvent* event) {
    const int64_t row = rowAt(event->position().toPoint().y());
    if (m_extendDelegate && !m_extendDelegate->shouldClickedRow(this, row)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (m_extendDelegate) m_extendDelegate->didClickedRow(this, row);
}

}  // namespace kq
