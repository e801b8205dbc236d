/*
 * Declares the interface of a single cell or header section, which has no children and holds no
 * more than its table and its place. The table's interface makes these objects, finds them again
 * by row and column, and deletes them.
 */
#pragma once

#include "ui/controls/DrawnRowsTable.h"

#include <QAccessible>
#include <QPointer>

namespace kq {

// One cell of a drawn table for assistive tools, or one header section (row -1): its text as drawn, its
// rectangle on the screen, its place and whether its row is selected.
class DrawnRowsTableCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DrawnRowsTableCellAccessible(DrawnRowsTable* table, int row, int column);

    bool isHeader() const { return m_row < 0; }
    const DrawnRowsTable* drawnTable() const { return m_table; }

    bool isValid() const override;
    // With no QObject behind it, the cell is not dropped by Qt when a widget dies; the table's
    // interface deletes it by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // Gives -1 for a header section, which indexOfChild() of the table relies on to place the
    // headers first.
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Turns null when the table is destroyed, so a cell still held by a tool can tell.
    QPointer<DrawnRowsTable> m_table;
    int m_row;
    int m_column;
};

}  // namespace kq
