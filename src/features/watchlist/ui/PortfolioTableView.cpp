#include "features/watchlist/ui/PortfolioTableView.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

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

bool PortfolioTableView::paintsWhole(const QRect& rect) const {
    const QRect shown = rect.intersected(viewport()->rect());
    if (shown.isEmpty()) return false;
    return std::any_of(m_paintRegion.begin(), m_paintRegion.end(),
                       [&](const QRect& painted) { return painted.contains(shown); });
}

void PortfolioTableView::paintEvent(QPaintEvent* event) {
    m_paintRegion = event->region();
    QTableView::paintEvent(event);
    m_paintRegion = QRegion();
}

}  // namespace kq
