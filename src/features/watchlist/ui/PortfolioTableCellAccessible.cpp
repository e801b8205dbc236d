/*
 * Answers assistive tools for one row of the list, reading everything live from the view at each
 * call. It holds only a guarded pointer and a row number, so after a reload it speaks for whatever
 * row now has that number, and it turns invalid once the list is gone or has fewer rows.
 */
#include "features/watchlist/ui/PortfolioTableCellAccessible.h"

#include <QWindow>

namespace kq {

PortfolioTableCellAccessible::PortfolioTableCellAccessible(PortfolioTableView* list, int row)
    : m_list(list), m_row(row) {}

bool PortfolioTableCellAccessible::isValid() const {
    return m_list && m_row >= 0 && m_row < m_list->rowCount();
}

QWindow* PortfolioTableCellAccessible::window() const {
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PortfolioTableCellAccessible::parent() const {
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QString PortfolioTableCellAccessible::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || !isValid()) {
        return {};
    }
    return m_list->spokenTextOf(m_row);
}

QRect PortfolioTableCellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect row = m_list->rowRect(m_row);
    // Rows scrolled out still get a rectangle, outside the viewport: with row 10 on top and rows
    // 40 high, row 8 starts 80 above it.
    return {m_list->viewport()->mapToGlobal(row.topLeft()), row.size()};
}

QAccessible::State PortfolioTableCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !m_list->isVisible() || !m_list->viewport()->rect().intersects(m_list->rowRect(m_row));
    state.disabled = !m_list->isEnabled();
    state.selectable = true;
    state.multiSelectable = true;
    state.extSelectable = true;
    state.selected = isSelected();
    state.focusable = m_list->focusPolicy() != Qt::NoFocus;
    // At most one row's cell reports focus: the current row's, while the list itself has it.
    state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
    return state;
}

void* PortfolioTableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        // The cast moves the pointer to the second base class; a plain this, passed as void*,
        // would be read as the wrong interface.
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool PortfolioTableCellAccessible::isSelected() const {
    return isValid() && m_list->isRowSelected(m_row);
}

}  // namespace kq
