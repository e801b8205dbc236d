/*
 * Shows broker rows as cells stacked by hand on a plain widget inside a scroll view. New rows,
 * removal and resizing all end in reloadData, which sizes the widget, adds missing cells and binds
 * each cell to its row.
 */
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerView.h"

#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QScrollBar>

namespace kq {

KQIPO_HK_MaZaiShowBlokerView::KQIPO_HK_MaZaiShowBlokerView(QWidget* parent) : QWidget(parent) {
    m_tableViewScrollView = new KQCanntScrollView(this);
    m_tableViewScrollView->setEnableScroll(true);
    m_tableViewScrollView->setFrameShape(QFrame::NoFrame);
    m_tableViewScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableViewScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll view must not stretch its content, because reloadData sets the size from the row
    // count.
    m_tableViewScrollView->setWidgetResizable(false);
    m_tableView = new QWidget();
    ViewHelpers::setBackgroundColor(m_tableView, ThemeColors::colorWithName("g-background1"));
    m_tableViewScrollView->setWidget(m_tableView);
    ViewHelpers::addFullSubview(this, m_tableViewScrollView);
}

void KQIPO_HK_MaZaiShowBlokerView::showDataWith(
    const std::optional<std::vector<KQ_MaZaiShowBlokerModel>>& rows) {
    if (!rows) return;
    m_dataSource = *rows;
    reloadData();
}

void KQIPO_HK_MaZaiShowBlokerView::removeDataSource() {
    m_dataSource.clear();
    reloadData();
}

KQIPO_HK_MaZaiShowBlokerViewCell* KQIPO_HK_MaZaiShowBlokerView::cellAt(size_t row) const {
    // Both bounds matter: after a shorter list there are more cells than rows, and a hidden spare
    // cell must not pass for a row.
    return row < m_dataSource.size() && row < m_cells.size() ? m_cells[row].data() : nullptr;
}

// Cells have fixed geometry and no layout, so a new width reaches them only through a reload.
void KQIPO_HK_MaZaiShowBlokerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reloadData();
}

void KQIPO_HK_MaZaiShowBlokerView::reloadData() {
    const int width = m_tableViewScrollView->viewport()->width();
    const int rows = numberOfRows();
    m_tableView->resize(width, kRowHeight * rows);
    // The pool grows and never shrinks: going from 5 rows to 3 keeps 5 cells and hides the last
    // two.
    while (m_cells.size() < m_dataSource.size())
        m_cells.emplace_back(new KQIPO_HK_MaZaiShowBlokerViewCell(m_tableView));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        auto* cell = m_cells[i].data();
        if (i >= m_dataSource.size()) {
            cell->hide();
            continue;
        }
        cell->setGeometry(0, kRowHeight * static_cast<int>(i), width, kRowHeight);
        cell->showDataWith(&m_dataSource[i]);
        // Needed for new cells too, as a child added to a visible widget stays hidden until shown.
        cell->show();
    }
}

}  // namespace kq
