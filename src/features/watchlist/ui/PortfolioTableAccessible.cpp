/*
 * Presents the self-drawn list to screen readers and other accessibility tools as a table of one
 * column, where row number, child index and cell stand for the same thing. A factory given to Qt
 * makes the table interface when Qt asks for one for the list; cell interfaces are made on demand
 * and remembered by row. The static notices carry the list's changes to tools and return early
 * while accessibility is inactive. A reset notice comes back through Qt to modelChange, which
 * forgets the cells and the texts remembered from painting. Selection requested by a tool goes
 * through the list's delegate, as a click does.
 */
#include "features/watchlist/ui/PortfolioTableAccessible.h"

#include "features/watchlist/ui/PortfolioTableCellAccessible.h"
#include "features/watchlist/ui/PortfolioTableView.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

QAccessibleInterface* portfolioTableFactory(const QString& className, QObject* object) {
    // Qt asks for every widget it shows, tool or none: the class is told by its name before its type is
    // looked at. The list has no meta-object of its own, so it is asked for at its scroll area's.
    if (className != QLatin1String("QAbstractScrollArea")) {
        // Null makes Qt go on looking, so other widgets still get their usual interface.
        return nullptr;
    }
    if (auto* list = dynamic_cast<PortfolioTableView*>(object)) {
        return new PortfolioTableAccessible(list);
    }
    return nullptr;
}

// Qt makes the interface on the first query and hands back the same one afterwards, so the cells
// and painted texts it holds last between notices. Null when the list's interface is of another
// type.
PortfolioTableAccessible* accessibleOf(PortfolioTableView& list) {
    return dynamic_cast<PortfolioTableAccessible*>(QAccessible::queryAccessibleInterface(&list));
}

}  // namespace

PortfolioTableAccessible::PortfolioTableAccessible(PortfolioTableView* list)
    : QAccessibleWidget(list, QAccessible::Table) {}

// The cells are registered with Qt, which keeps them until they are deleted by id; they would
// otherwise outlive the table that handed them out.
PortfolioTableAccessible::~PortfolioTableAccessible() {
    dropCells();
}

void PortfolioTableAccessible::install() {
    // The static's initializer runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&portfolioTableFactory);
        return true;
    }();
    (void)installed;
}

void PortfolioTableAccessible::notifyReload(PortfolioTableView& list) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTableModelChangeEvent event(&list, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

// The range includes both ends. Repainting alone is no news to a tool: an event goes out only when
// takeRepainted finds a row whose spoken text differs from the one remembered.
void PortfolioTableAccessible::notifyRowsPainted(PortfolioTableView& list, int first, int last) {
    if (!QAccessible::isActive() || first > last) {
        return;
    }
    PortfolioTableAccessible* accessible = accessibleOf(list);
    int changedFirst = 0;
    int changedLast = 0;
    if (!accessible || !accessible->takeRepainted(first, last, &changedFirst, &changedLast)) {
        return;
    }
    QAccessibleTableModelChangeEvent event(&list, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(changedFirst);
    event.setLastRow(changedLast);
    event.setFirstColumn(0);
    event.setLastColumn(0);
    QAccessible::updateAccessibility(&event);
}

void PortfolioTableAccessible::notifySelection(PortfolioTableView& list) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Names the current row when it is selected, else the first selected row, as a list's selection
    // notice names the item it was made at.
    PortfolioTableAccessible* accessible = accessibleOf(list);
    int row = list.isRowSelected(list.currentRow()) ? list.currentRow() : -1;
    if (row < 0) {
        const std::vector<int> selected = list.selectedRows();
        if (!selected.empty()) row = selected.front();
    }
    QAccessibleEvent selection(&list, QAccessible::Selection);
    if (accessible && row >= 0) {
        // With no selected row the event keeps its default child and is about the list itself. A
        // row past the end comes to the same, since its null cell gives the index -1.
        selection.setChild(accessible->indexOfChild(accessible->cellInterface(row)));
    }
    QAccessible::updateAccessibility(&selection);
}

void PortfolioTableAccessible::notifyCurrentRow(PortfolioTableView& list) {
    // A focused list's current row is its focus, as a table view's current cell is.
    if (!QAccessible::isActive() || !list.hasFocus() || list.currentRow() < 0) {
        return;
    }
    PortfolioTableAccessible* accessible = accessibleOf(list);
    if (!accessible) {
        return;
    }
    QAccessibleEvent focus(&list, QAccessible::Focus);
    focus.setChild(accessible->indexOfChild(accessible->cellInterface(list.currentRow())));
    QAccessible::updateAccessibility(&focus);
}

PortfolioTableView* PortfolioTableAccessible::list() const {
    return static_cast<PortfolioTableView*>(widget());
}

// Asking twice for a row gives the same interface, as tools expect of a child. The range is
// checked before the lookup, so a remembered cell is not handed out for a row the list has since
// lost. Registering gives the new cell to Qt; m_cells keeps only its id.
QAccessibleInterface* PortfolioTableAccessible::cellInterface(int row) const {
    PortfolioTableView* drawn = list();
    if (row < 0 || row >= drawn->rowCount()) {
        return nullptr;
    }
    if (const auto found = m_cells.constFind(row); found != m_cells.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new PortfolioTableCellAccessible(drawn, row);
    m_cells.insert(row, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int PortfolioTableAccessible::childCount() const {
    return rowCount();
}

QAccessibleInterface* PortfolioTableAccessible::child(int index) const {
    return cellInterface(index);
}

// A cell of another list, or one no longer valid, is not a child here and gives -1.
int PortfolioTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const PortfolioTableCellAccessible*>(child);
    if (!cell || cell->list() != list() || !cell->isValid()) {
        return -1;
    }
    return cell->rowIndex();
}

QAccessibleInterface* PortfolioTableAccessible::childAt(int x, int y) const {
    PortfolioTableView* drawn = list();
    const QPoint inList = drawn->mapFromGlobal(QPoint(x, y));
    const QRect view = drawn->viewport()->geometry();
    if (!view.contains(inList)) {
        return nullptr;
    }
    // rowAt counts from the viewport's top, while the point is in the list's coordinates. With the
    // viewport 30 pixels down, a point at y 75 asks for the row at 45. A row number out of range
    // ends as null in cellInterface.
    return cellInterface(drawn->rowAt(inList.y() - view.top()));
}

QAccessibleInterface* PortfolioTableAccessible::focusChild() const {
    PortfolioTableView* drawn = list();
    return drawn->hasFocus() ? cellInterface(drawn->currentRow()) : nullptr;
}

void* PortfolioTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast must name the table base before the pointer becomes void*: Qt casts it straight
        // back to that type, and the base need not lie at the object's own address.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* PortfolioTableAccessible::cellAt(int row, int column) const {
    return column == 0 ? cellInterface(row) : nullptr;
}

int PortfolioTableAccessible::selectedCellCount() const {
    return selectedRowCount();
}

QList<QAccessibleInterface*> PortfolioTableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : list()->selectedRows()) {
        cells.append(cellInterface(row));
    }
    return cells;
}

int PortfolioTableAccessible::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int PortfolioTableAccessible::selectedRowCount() const {
    return static_cast<int>(list()->selectedRows().size());
}

int PortfolioTableAccessible::rowCount() const {
    return list()->rowCount();
}

QList<int> PortfolioTableAccessible::selectedColumns() const {
    return isColumnSelected(0) ? QList<int>{0} : QList<int>{};
}

QList<int> PortfolioTableAccessible::selectedRows() const {
    const std::vector<int> rows = list()->selectedRows();
    return QList<int>(rows.begin(), rows.end());
}

// The check for rows keeps an empty list, with 0 of 0 selected, from reporting a selected column.
bool PortfolioTableAccessible::isColumnSelected(int column) const {
    // The one column is selected whole when every row is.
    return column == 0 && rowCount() > 0 && selectedRowCount() == rowCount();
}

bool PortfolioTableAccessible::isRowSelected(int row) const {
    return list()->isRowSelected(row);
}

bool PortfolioTableAccessible::selectRow(int row) {
    PortfolioTableView* drawn = list();
    if (row < 0 || row >= drawn->rowCount()) {
        return false;
    }
    // What a click in the row does: asked of the delegate first, the row selected alone and current, then
    // the delegate told.
    ExtendedTableViewDelegate* delegate = drawn->extendDelegate();
    if (delegate && !delegate->shouldClickedRow(drawn, row)) {
        return false;
    }
    drawn->selectRow(row);
    if (delegate) delegate->didClickedRow(drawn, row);
    return true;
}

bool PortfolioTableAccessible::unselectRow(int row) {
    PortfolioTableView* drawn = list();
    // A row that is not selected returns false before the delegate is asked, so it hears of no
    // click that changes nothing.
    if (!drawn->isRowSelected(row)) {
        return false;
    }
    // What a Ctrl-click on a selected row does: the row taken out, the others kept.
    ExtendedTableViewDelegate* delegate = drawn->extendDelegate();
    if (delegate && !delegate->shouldClickedRow(drawn, row)) {
        return false;
    }
    drawn->setRowSelected(row, false);
    if (delegate) delegate->didClickedRow(drawn, row);
    return true;
}

// Qt calls this while sending a table model event, before tools get it. A DataChanged event leaves
// the rows in place, so cells and texts stay. After any other kind, the next paint of a row counts
// as its first and announces nothing.
void PortfolioTableAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    // The cells handed out and the texts painted name rows that a reset no longer means.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) {
        dropCells();
        m_painted.clear();
    }
}

// Compares the rows' spoken texts with those remembered and stores the new ones. The range is cut
// to the list: -2 to 12 over 10 rows checks 0 to 9. The outputs are written only when the result
// is true.
bool PortfolioTableAccessible::takeRepainted(int first, int last, int* changedFirst, int* changedLast) {
    PortfolioTableView* drawn = list();
    if (!drawn->speaks()) {
        return false;
    }
    bool changed = false;
    for (int row = std::max(0, first); row <= std::min(last, drawn->rowCount() - 1); ++row) {
        QString text = drawn->spokenTextOf(row);
        const auto found = m_painted.find(row);
        if (found == m_painted.end()) {
            // Not painted before: a tool reading it reads it now, nothing it was told has changed.
            m_painted.insert(row, std::move(text));
            continue;
        }
        if (*found == text) continue;
        *found = std::move(text);
        // The first changed row stays fixed while the last moves on, giving one span: if rows 5
        // and 8 changed among 4 to 9, the result is 5 to 8, with the unchanged 6 and 7 inside.
        if (!changed) *changedFirst = row;
        *changedLast = row;
        changed = true;
    }
    return changed;
}

void PortfolioTableAccessible::dropCells() {
    // The map is emptied before the deletes, so m_cells holds no id of a deleted interface while
    // the loop runs.
    const auto cells = std::exchange(m_cells, {});
    for (const QAccessible::Id id : cells) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

}  // namespace kq
