#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QString>

namespace kq {

class PortfolioTableView;

// What assistive tools read of the watchlist's drawn list, as they read the header-less one-column table
// view it replaces: a table of one cell a row, each with the row's text, its selected rows (any number),
// and selecting or unselecting a row as a click or a Ctrl-click does. Its children are the rows' cells in
// order.
class PortfolioTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit PortfolioTableAccessible(PortfolioTableView* list);
    ~PortfolioTableAccessible() override;

    // Makes the lists known to assistive tools; the first list made calls it.
    static void install();
    // The list's notices, as a table view sends them; nothing is made or sent while no assistive tool
    // listens.
    static void notifyReload(PortfolioTableView& list);
    // Rows `first` to `last` were painted: those whose text differs from what they showed when last painted
    // are told as changed.
    static void notifyRowsPainted(PortfolioTableView& list, int first, int last);
    static void notifySelection(PortfolioTableView& list);
    static void notifyCurrentRow(PortfolioTableView& list);

    PortfolioTableView* list() const;
    // Null when out of range.
    QAccessibleInterface* cellInterface(int row) const;
    // How many cells a tool holds: none until one reads the list.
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
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override { return 1; }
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
    // The rows painted whose text changed since they were last painted, as a range; false when none.
    bool takeRepainted(int first, int last, int* changedFirst, int* changedLast);

    // The cells handed out, by row, each once: a tool keeps their ids.
    mutable QHash<int, QAccessible::Id> m_cells;
    // The text each row showed when last painted while a tool listened.
    QHash<int, QString> m_painted;
};

}  // namespace kq
