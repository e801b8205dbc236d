/*
 * Describes one place in the table by asking the table at each call, so that text, rectangle and
 * state follow the widget with nothing to refresh. Row -1 turns the same object into a header
 * section, which has its own coordinates, role and set of states. Calls that read the table's
 * contents check isValid() first, because a tool can hold a cell after its row or the whole table
 * has gone.
 */
#include "ui/controls/DrawnRowsTableCellAccessible.h"

#include "ui/controls/DrawnRowsTableAccessible.h"

#include <QWidget>
#include <QWindow>

namespace kq {

DrawnRowsTableCellAccessible::DrawnRowsTableCellAccessible(DrawnRowsTable* table, int row, int column)
    : m_table(table), m_row(row), m_column(column) {}

bool DrawnRowsTableCellAccessible::isValid() const {
    // The row has no lower bound here because -1 is a header section. The table pointer turns null
    // when the widget is destroyed, which makes the cell invalid as well.
    return m_table && m_row < m_table->rowCount() && m_column >= 0 && m_column < m_table->columnCount();
}

QWindow* DrawnRowsTableCellAccessible::window() const {
    return m_table ? m_table->window()->windowHandle() : nullptr;
}

QAccessibleInterface* DrawnRowsTableCellAccessible::parent() const {
    return m_table ? QAccessible::queryAccessibleInterface(m_table.data()) : nullptr;
}

QString DrawnRowsTableCellAccessible::text(QAccessible::Text type) const {
    // The name is the one text a cell has; a description, value or help text comes back empty.
    if (type != QAccessible::Name || !isValid()) {
        return {};
    }
    if (isHeader()) {
        return m_table->columns()[static_cast<size_t>(m_column)].title;
    }
    return m_table->cell(m_row, m_column).text;
}

QRect DrawnRowsTableCellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    // A header section's rectangle is in the table's coordinates and a cell's is in the
    // viewport's, so each is mapped by its own widget.
    if (isHeader()) {
        const QRect section = m_table->headerSectionRect(m_column);
        return {m_table->mapToGlobal(section.topLeft()), section.size()};
    }
    const QRect cell = m_table->cellRect(m_row, m_column);
    return {m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::Role DrawnRowsTableCellAccessible::role() const {
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State DrawnRowsTableCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QRect shown =
        isHeader() ? m_table->headerSectionRect(m_column) : m_table->cellRect(m_row, m_column);
    // Header sections show in the strip above the viewport, from y 0 down to the viewport's top,
    // and cells in the viewport itself. One scrolled out of its area is reported as invisible.
    const QRect area = isHeader() ? QRect(m_table->viewport()->x(), 0, m_table->viewport()->width(),
                                          m_table->viewport()->y())
                                  : m_table->viewport()->rect();
    state.invisible = !m_table->isVisible() || !area.intersects(shown);
    state.disabled = !m_table->isEnabled();
    if (isHeader()) {
        return state;
    }
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = m_table->focusPolicy() != Qt::NoFocus;
    // One cell at most has the focus, the selected row's at the current column, which agrees with
    // the table's focusChild().
    state.focused = state.selected && m_table->hasFocus() && m_column == m_table->currentColumn();
    return state;
}

void* DrawnRowsTableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // A header section does not offer the cell interface, so tools do not ask it for a row, a span
    // or a selection.
    if (type == QAccessible::TableCellInterface && !isHeader()) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool DrawnRowsTableCellAccessible::isSelected() const {
    return isValid() && !isHeader() && m_table->selectedRow() == m_row;
}

QList<QAccessibleInterface*> DrawnRowsTableCellAccessible::columnHeaderCells() const {
    if (!m_table) {
        return {};
    }
    auto* table =
        dynamic_cast<DrawnRowsTableAccessible*>(QAccessible::queryAccessibleInterface(m_table.data()));
    if (!table || !table->hasHeader()) {
        return {};
    }
    // Row -1 of the same column is the header section, taken from the table's cache and thus the
    // same object that child() gives.
    QAccessibleInterface* header = table->cellInterface(-1, m_column);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

}  // namespace kq
