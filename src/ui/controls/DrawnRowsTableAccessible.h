#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

namespace kq {

class DrawnRowsTable;

// What assistive tools read of a drawn table, as they read a table view: a table of the header's
// sections and the cells (the same texts the table draws), its selected rows, and selecting a row as a
// click does. Its children are the header cells first, when the header is shown, then the cells row by
// row.
class DrawnRowsTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DrawnRowsTableAccessible(DrawnRowsTable* table);
    ~DrawnRowsTableAccessible() override;

    // Makes drawn tables known to assistive tools; the first table made calls it.
    static void install();
    // The table's notices, as a table view sends them; nothing is made or sent while no assistive tool
    // listens.
    static void notifyReload(DrawnRowsTable& table);
    static void notifyRowsChanged(DrawnRowsTable& table);
    static void notifyCellsChanged(DrawnRowsTable& table, int firstRow, int firstColumn, int lastRow,
                                   int lastColumn);
    static void notifySelection(DrawnRowsTable& table);

    DrawnRowsTable* table() const;
    bool hasHeader() const;
    // A header cell has row -1; null when out of range.
    QAccessibleInterface* cellInterface(int row, int column) const;
    // How many cells a tool holds: none until one reads the table.
    int cellsHandedOut() const { return static_cast<int>(m_cells.size()); }

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    // Rows are selected whole.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void dropCells();

    // The cells handed out, by row and column, each once: a tool keeps their ids.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
};

}  // namespace kq
