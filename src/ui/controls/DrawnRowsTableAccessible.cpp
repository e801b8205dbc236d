/*
 * Answers accessibility queries about a drawn table straight from the live widget, and turns the
 * table's changes into Qt accessibility events. install() registers a factory, and Qt calls it
 * when it first needs an interface for a widget. Lookups by child index, by screen point or by row
 * and column end in cellInterface(), which makes a cell's interface on first request and keeps its
 * id in m_cells. The notify functions send events; a model change event comes back through
 * modelChange(), which decides whether those cached cells still stand.
 */
#include "ui/controls/DrawnRowsTableAccessible.h"

#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/DrawnRowsTableCellAccessible.h"

#include <utility>

namespace kq {

namespace {

QAccessibleInterface* drawnRowsTableFactory(const QString& className, QObject* object) {
    // Qt asks for every widget it shows, tool or none: the class of a drawn table is told by its name
    // before its type is looked at. Asked before Qt's own factory at each class of the object, a drawn
    // table is taken at its scroll area's, whatever classes derive from it.
    if (className != QLatin1String("QAbstractScrollArea")) {
        return nullptr;
    }
    // Other scroll areas come through here too; the cast gives null for them, and returning null
    // lets Qt go on to its other factories.
    if (auto* table = dynamic_cast<DrawnRowsTable*>(object)) {
        return new DrawnRowsTableAccessible(table);
    }
    return nullptr;
}

// Qt makes the interface on the first query and hands back the same one afterwards, so the cells
// cached in it stay known between notices. The result can be null, and callers check it.
DrawnRowsTableAccessible* accessibleOf(DrawnRowsTable& table) {
    return dynamic_cast<DrawnRowsTableAccessible*>(QAccessible::queryAccessibleInterface(&table));
}

}  // namespace

DrawnRowsTableAccessible::DrawnRowsTableAccessible(DrawnRowsTable* table)
    : QAccessibleWidget(table, QAccessible::Table) {}

DrawnRowsTableAccessible::~DrawnRowsTableAccessible() {
    // The cells are registered with Qt under ids of their own, so they would outlive this object
    // if they were not deleted here.
    dropCells();
}

void DrawnRowsTableAccessible::install() {
    // The static's initializer runs once, however many tables call this, so the factory is not
    // registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(&drawnRowsTableFactory);
        return true;
    }();
    (void)installed;
}

void DrawnRowsTableAccessible::notifyReload(DrawnRowsTable& table) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Qt passes this event to modelChange() of the table's interface before it goes to the
    // platform, so the cached cells are dropped by the time a tool reacts to the reset.
    QAccessibleTableModelChangeEvent event(&table, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void DrawnRowsTableAccessible::notifyRowsChanged(DrawnRowsTable& table) {
    // The bounds are inclusive: 3 rows of 4 columns give 0 to 2 and 0 to 3. An empty table gives
    // -1 here, which notifyCellsChanged() stops before an event is made.
    notifyCellsChanged(table, 0, 0, table.rowCount() - 1, table.columnCount() - 1);
}

void DrawnRowsTableAccessible::notifyCellsChanged(DrawnRowsTable& table, int firstRow, int firstColumn,
                                                  int lastRow, int lastColumn) {
    if (!QAccessible::isActive() || table.rowCount() == 0 || table.columnCount() == 0) {
        return;
    }
    QAccessibleTableModelChangeEvent event(&table, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(firstRow);
    event.setLastRow(lastRow);
    event.setFirstColumn(firstColumn);
    event.setLastColumn(lastColumn);
    QAccessible::updateAccessibility(&event);
}

void DrawnRowsTableAccessible::notifySelection(DrawnRowsTable& table) {
    if (!QAccessible::isActive()) {
        return;
    }
    DrawnRowsTableAccessible* accessible = accessibleOf(table);
    const int row = table.selectedRow();
    QAccessibleEvent selection(&table, QAccessible::Selection);
    // With no row selected the event names no child and so speaks of the table itself.
    if (accessible && row >= 0) {
        // The cell in column 0 stands for the whole row. The event carries a child index, which
        // counts the header cells: with a header and 4 columns, row 2 is child (2 + 1) * 4 + 0 =
        // 12.
        selection.setChild(accessible->indexOfChild(accessible->cellAt(row, 0)));
    }
    QAccessible::updateAccessibility(&selection);
    // A focused table's selected cell is its focus, as a table view's current cell is.
    if (accessible && row >= 0 && table.hasFocus()) {
        QAccessibleEvent focus(&table, QAccessible::Focus);
        focus.setChild(accessible->indexOfChild(accessible->cellAt(row, table.currentColumn())));
        QAccessible::updateAccessibility(&focus);
    }
}

DrawnRowsTable* DrawnRowsTableAccessible::table() const {
    // The constructor takes nothing but a DrawnRowsTable, so the widget held by the base class can
    // be cast without a check.
    return static_cast<DrawnRowsTable*>(widget());
}

bool DrawnRowsTableAccessible::hasHeader() const {
    return table()->headerHeight() > 0;
}

QAccessibleInterface* DrawnRowsTableAccessible::cellInterface(int row, int column) const {
    DrawnRowsTable* drawn = table();
    // Row -1 passes this test only while the header is shown; the callers lean on it for their own
    // range checks and may pass an index that is too large.
    if (row < -1 || row >= drawn->rowCount() || column < 0 || column >= drawn->columnCount() ||
        (row < 0 && !hasHeader())) {
        return nullptr;
    }
    const QPair<int, int> key(row, column);
    // The same place gives the same interface until the cells are dropped, so a tool can compare
    // what it gets and keep the id.
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new DrawnRowsTableCellAccessible(drawn, row, column);
    // Registering gives the interface to Qt, which keeps it until its id is deleted in
    // dropCells().
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int DrawnRowsTableAccessible::childCount() const {
    return (rowCount() + (hasHeader() ? 1 : 0)) * columnCount();
}

QAccessibleInterface* DrawnRowsTableAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0) {
        return nullptr;
    }
    // With a header and 4 columns, index 3 is row -1, column 3, and index 9 is 9 / 4 - 1 = row 1,
    // column 1. An index past the end becomes a row that cellInterface() refuses.
    const int row = index / columns - (hasHeader() ? 1 : 0);
    return cellInterface(row, index % columns);
}

// The inverse of child(), so both must count the header row alike. A cell of another table, or one
// whose row or column has gone, gives -1.
int DrawnRowsTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const DrawnRowsTableCellAccessible*>(child);
    if (!cell || cell->drawnTable() != table() || !cell->isValid()) {
        return -1;
    }
    return (cell->rowIndex() + (hasHeader() ? 1 : 0)) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* DrawnRowsTableAccessible::childAt(int x, int y) const {
    DrawnRowsTable* drawn = table();
    const QPoint inTable = drawn->mapFromGlobal(QPoint(x, y));
    // The header lies in the table just above the viewport, so both are tested in the table's
    // coordinates, while columnAt() and rowAt() are given distances from the viewport's corner.
    const QRect view = drawn->viewport()->geometry();
    if (inTable.x() < view.left() || inTable.x() > view.right()) {
        return nullptr;
    }
    const int column = drawn->columnAt(inTable.x() - view.left());
    if (inTable.y() < view.top()) {
        return inTable.y() >= view.top() - drawn->headerHeight() ? cellInterface(-1, column) : nullptr;
    }
    return inTable.y() <= view.bottom() ? cellInterface(drawn->rowAt(inTable.y() - view.top()), column)
                                        : nullptr;
}

// Names the same cell as the focus event of notifySelection(): the selected row at the current
// column. Without a selected row the focus stays with the table itself.
QAccessibleInterface* DrawnRowsTableAccessible::focusChild() const {
    DrawnRowsTable* drawn = table();
    if (!drawn->hasFocus() || drawn->selectedRow() < 0) {
        return nullptr;
    }
    return cellInterface(drawn->selectedRow(), drawn->currentColumn());
}

void* DrawnRowsTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast matters because the result is a void pointer: with two base classes, the table
        // interface need not start at the same address as this object.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* DrawnRowsTableAccessible::cellAt(int row, int column) const {
    // A header cell is not a cell of the table's grid, so row -1 is refused here although
    // cellInterface() would accept it.
    return row >= 0 ? cellInterface(row, column) : nullptr;
}

int DrawnRowsTableAccessible::selectedCellCount() const {
    return table()->selectedRow() >= 0 ? columnCount() : 0;
}

QList<QAccessibleInterface*> DrawnRowsTableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    const int row = table()->selectedRow();
    // The row test in the loop condition makes the list empty when nothing is selected.
    for (int column = 0; row >= 0 && column < columnCount(); ++column) {
        cells.append(cellInterface(row, column));
    }
    return cells;
}

QString DrawnRowsTableAccessible::columnDescription(int column) const {
    const auto& columns = table()->columns();
    return column >= 0 && column < columnCount() ? columns[static_cast<size_t>(column)].title : QString();
}

int DrawnRowsTableAccessible::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int DrawnRowsTableAccessible::selectedRowCount() const {
    return table()->selectedRow() >= 0 ? 1 : 0;
}

int DrawnRowsTableAccessible::columnCount() const {
    return table()->columnCount();
}

int DrawnRowsTableAccessible::rowCount() const {
    return table()->rowCount();
}

// In a table of one selected row and 4 columns this lists 0 to 3; with two rows it is empty, since
// one row at most is selected.
QList<int> DrawnRowsTableAccessible::selectedColumns() const {
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnSelected(column)) columns.append(column);
    }
    return columns;
}

QList<int> DrawnRowsTableAccessible::selectedRows() const {
    const int row = table()->selectedRow();
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool DrawnRowsTableAccessible::isColumnSelected(int column) const {
    // A column is selected whole when its one row is.
    return column >= 0 && column < columnCount() && rowCount() == 1 && table()->selectedRow() == 0;
}

bool DrawnRowsTableAccessible::isRowSelected(int row) const {
    // Without the first test, asking about row -1 would say yes while nothing is selected.
    return row >= 0 && table()->selectedRow() == row;
}

bool DrawnRowsTableAccessible::selectRow(int row) {
    DrawnRowsTable* drawn = table();
    if (row < 0 || row >= drawn->rowCount()) {
        return false;
    }
    // What a click in the row does: the row selected, then the row's click.
    drawn->selectRow(row);
    if (drawn->onRowClicked) {
        drawn->onRowClicked(row);
    }
    return true;
}

bool DrawnRowsTableAccessible::unselectRow(int row) {
    DrawnRowsTable* drawn = table();
    if (row < 0 || drawn->selectedRow() != row) {
        return false;
    }
    drawn->clearSelection();
    return true;
}

void DrawnRowsTableAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    // The cells handed out name rows and columns that a reset or a moved row no longer means.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) {
        dropCells();
    }
}

void DrawnRowsTableAccessible::dropCells() {
    // The map is emptied before the first interface is deleted, so m_cells holds no id of a
    // deleted cell at any point.
    const auto cells = std::exchange(m_cells, {});
    for (const QAccessible::Id id : cells) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

}  // namespace kq
