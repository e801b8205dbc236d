/*
 * Checks that a table which draws its own rows can be read, selected and followed through Qt's
 * accessibility interfaces just as it is drawn. show() builds a table whose sources read a shared
 * Rows, so a test edits the cells and then calls reload() or updateRows() to make the table
 * notice. expectReadAsDrawn() compares the whole accessible tree with the table's own texts,
 * geometry and selection, both on new tables and after a reload. Notices gather in a static list,
 * which the tests clear just before the step they measure. The last test runs with accessibility
 * off and checks that no cell interface is made.
 */
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/DrawnRowsTableAccessible.h"

#include "ScreenTest.h"
#include "support/ActiveAccessibility.h"

#include <QAccessible>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace drawn_rows_table_accessible {

class DrawnRowsTableAccessibleTest : public ScreenTest {};

// The rows a table draws, changed between reloads.
struct Rows {
    std::vector<QString> titles;
    std::vector<std::vector<QString>> cells;
};

// The table's sources hold the same Rows through their own shared_ptr. Edit rows->cells in place
// to change what the table reads; pointing rows at a new object would leave the sources on the old
// one.
struct Shown {
    std::shared_ptr<Rows> rows;
    std::unique_ptr<DrawnRowsTable> table;
    std::vector<int> clicked;
};

// Titles are copied into the columns once, while cells are read through the sources at each call,
// so a later change to titles doesn't reach the table. The default policy gives a table that takes
// no focus.
std::unique_ptr<Shown> show(Rows rows, Qt::FocusPolicy focus = Qt::NoFocus) {
    auto shown = std::make_unique<Shown>();
    shown->rows = std::make_shared<Rows>(std::move(rows));
    shown->table = std::make_unique<DrawnRowsTable>();
    DrawnRowsTable& table = *shown->table;
    table.setFocusPolicy(focus);
    std::vector<DrawnColumn> columns;
    for (const QString& title : shown->rows->titles) {
        DrawnColumn column;
        column.title = title;
        column.width = 90;
        columns.push_back(column);
    }
    table.setColumns(std::move(columns));
    table.rowCountSource = [data = shown->rows] { return static_cast<int>(data->cells.size()); };
    table.cellSource = [data = shown->rows](int row, int column) {
        DrawnCell cell;
        // No bounds check here: the table must ask for rows below the count above, and each row
        // needs at least as many texts as there are titles. The three texts of rowsOf() also serve
        // the tests with two titles, where the third is not read.
        cell.text = data->cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
        return cell;
    };
    // The callback keeps a raw pointer to the Shown. That holds after the return because the
    // object is on the heap and only its unique_ptr moves.
    table.onRowClicked = [raw = shown.get()](int row) { raw->clicked.push_back(row); };
    table.resize(330, 160);
    table.reload();
    table.show();
    // A failed wait is reported, but the table is still returned, since ASSERT can't be used in a
    // function with a result.
    EXPECT_TRUE(
        pumpEventsUntil([&table] { return table.windowHandle() && table.windowHandle()->isExposed(); }));
    return shown;
}

// Each row starts one text later than the row before and wraps after six: row 0 takes texts 0, 1,
// 2 and row 4 takes 4, 5, 0. Neighbouring rows therefore differ in each column, which would expose
// a cell read from the wrong row, and row 6 repeats row 0. The list holds an empty text and one
// with a line break, so both go through the name checks.
std::vector<std::vector<QString>> rowsOf(int count) {
    static const QString texts[] = {QStringLiteral("00700"),
                                    QStringLiteral("腾讯控股"),
                                    QStringLiteral("买入"),
                                    QStringLiteral("312.400"),
                                    QString(),
                                    QStringLiteral("Filled\nin part")};
    std::vector<std::vector<QString>> rows;
    for (int row = 0; row < count; ++row) {
        rows.push_back({});
        for (int column = 0; column < 3; ++column)
            rows.back().push_back(texts[(row + column) % 6]);
    }
    return rows;
}

// Qt keeps one interface per object once it is made, so repeated calls give the same pointer while
// the table lives.
QAccessibleInterface* accessibleOf(DrawnRowsTable& table) {
    return QAccessible::queryAccessibleInterface(&table);
}

QPoint centre(const QRect& rect) {
    return rect.center();
}

// What a reader finds walking the table: the header's sections, then every cell, each with what the
// table draws and where.
void expectReadAsDrawn(DrawnRowsTable& table) {
    QAccessibleInterface* accessible = accessibleOf(table);
    // A failed ASSERT leaves this helper only; the test that called it carries on.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* grid = accessible->tableInterface();
    ASSERT_NE(grid, nullptr);
    const int rows = table.rowCount();
    const int columns = table.columnCount();
    EXPECT_EQ(grid->rowCount(), rows);
    EXPECT_EQ(grid->columnCount(), columns);
    // The header counts as one more row in front of the cells. With 3 rows and 3 columns there are
    // 12 children: 0 to 2 are header sections and 3 to 11 are cells.
    EXPECT_EQ(accessible->childCount(), (rows + 1) * columns);
    for (int column = 0; column < columns; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        const QString title = table.columns()[static_cast<size_t>(column)].title;
        EXPECT_EQ(grid->columnDescription(column), title);
        QAccessibleInterface* header = accessible->child(column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), title);
        const QRect section = table.headerSectionRect(column);
        // Header sections are mapped from the table itself, while the cells below are mapped from
        // its viewport, as the two rectangles have different origins.
        EXPECT_EQ(header->rect(), QRect(table.mapToGlobal(section.topLeft()), section.size()));
        EXPECT_EQ(header->parent(), accessible);
        EXPECT_EQ(accessible->indexOfChild(header), column);
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
            QAccessibleInterface* cell = grid->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), table.cell(row, column).text);
            const QRect drawn = table.cellRect(row, column);
            EXPECT_EQ(cell->rect(), QRect(table.viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
            // The inverse of that layout: with 3 columns, cell (2, 1) is child 3 * 3 + 1 = 10.
            // child() and indexOfChild() must agree on it in both directions.
            const int index = (row + 1) * columns + column;
            EXPECT_EQ(accessible->child(index), cell);
            EXPECT_EQ(accessible->indexOfChild(cell), index);
            EXPECT_EQ(cell->parent(), accessible);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), column);
            EXPECT_EQ(place->table(), accessible);
            // Selection goes by whole rows, so each cell in the selected row reports it, both
            // through the cell interface and in its state.
            EXPECT_EQ(place->isSelected(), table.selectedRow() == row);
            EXPECT_EQ(cell->state().selected, table.selectedRow() == row);
            ASSERT_EQ(place->columnHeaderCells().size(), 1);
            EXPECT_EQ(place->columnHeaderCells().front(), accessible->child(column));
            // Rows scrolled out of view keep their interfaces and rectangles and are marked
            // invisible. A cell that is partly in view counts as visible. Looking up by point is
            // checked for cells in view only.
            const bool inView = table.viewport()->rect().intersects(drawn);
            EXPECT_EQ(cell->state().invisible, !inView);
            if (inView) {
                EXPECT_EQ(accessible->childAt(centre(cell->rect()).x(), centre(cell->rect()).y()), cell);
            }
        }
    }
    // One past the end in each direction gives null. For an empty table this asks for cell (0, 0),
    // which doesn't exist either.
    EXPECT_EQ(grid->cellAt(rows, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, columns), nullptr);
    EXPECT_EQ(accessible->child((rows + 1) * columns), nullptr);
}

TEST_F(DrawnRowsTableAccessibleTest, ReadCellByCellAsDrawn) {
    const std::vector<QString> english = {QStringLiteral("Code"), QStringLiteral("Name"),
                                          QStringLiteral("Side")};
    const std::vector<QString> chinese = {QStringLiteral("代码"), QStringLiteral("名称"),
                                          QStringLiteral("方向")};
    // A selected value of -1 stands for no selection; the counts checked after the walk depend on
    // its sign.
    struct Case {
        const char* name;
        std::vector<QString> titles;
        int rows;
        int selected;
        int scrolledTo;
    };
    const Case cases[] = {
        {"empty", english, 0, -1, 0},
        {"a few rows", chinese, 3, -1, 0},
        {"a selection", english, 4, 2, 0},
        {"more rows than shown, scrolled", chinese, 12, 7, 3},
    };
    // Declared ahead of the loop so that it outlives the table each round builds and destroys.
    const ActiveAccessibility active;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = show({c.titles, rowsOf(c.rows)});
        shown->table->selectRow(c.selected);
        // Scrolling comes after the selection, so the position under test is the one set here.
        // QScrollBar clamps the value to its range.
        shown->table->verticalScrollBar()->setValue(c.scrolledTo);
        expectReadAsDrawn(*shown->table);
        QAccessibleTableInterface* grid = accessibleOf(*shown->table)->tableInterface();
        EXPECT_EQ(grid->selectedRowCount(), c.selected >= 0 ? 1 : 0);
        EXPECT_EQ(grid->selectedRows(), c.selected >= 0 ? QList<int>{c.selected} : QList<int>{});
        // One selected row gives as many selected cells as there are columns, here 3. No column is
        // selected, since one row out of 4 or 12 doesn't fill a column, and an empty table must
        // report none as well.
        EXPECT_EQ(grid->selectedCellCount(), c.selected >= 0 ? 3 : 0);
        EXPECT_EQ(grid->selectedColumnCount(), 0);
    }
}

TEST_F(DrawnRowsTableAccessibleTest, SelectingThroughTheInterfaceIsAClick) {
    const ActiveAccessibility active;
    auto shown = show({{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Side")}, rowsOf(5)});
    DrawnRowsTable& table = *shown->table;
    QAccessibleTableInterface* grid = accessibleOf(table)->tableInterface();
    ASSERT_NE(grid, nullptr);

    // Selecting through the interface has to do both halves of a click: move the table's selection
    // and call onRowClicked, which show() records in clicked.
    EXPECT_TRUE(grid->selectRow(3));
    EXPECT_EQ(table.selectedRow(), 3);
    EXPECT_EQ(shown->clicked, std::vector<int>{3});
    EXPECT_TRUE(grid->isRowSelected(3));
    EXPECT_FALSE(grid->isRowSelected(2));
    ASSERT_EQ(grid->selectedCells().size(), 3);
    for (QAccessibleInterface* cell : grid->selectedCells()) {
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 3);
        EXPECT_TRUE(cell->state().selected);
    }
    // A click on the selected row clicks it again.
    EXPECT_TRUE(grid->selectRow(3));
    EXPECT_EQ(shown->clicked, (std::vector<int>{3, 3}));
    // Rows past the end, columns and rows not selected are refused, as a row-selecting view refuses them.
    EXPECT_FALSE(grid->selectRow(5));
    // Five rows make 0 to 4 valid, so 5 and -1 lie just outside on either side. unselectRow(1) is
    // refused because row 3 is the selected one.
    EXPECT_FALSE(grid->selectRow(-1));
    EXPECT_FALSE(grid->selectColumn(0));
    EXPECT_FALSE(grid->unselectRow(1));
    // A refused call changes nothing: row 3 stays selected and the record stays at the two clicks
    // made above.
    EXPECT_EQ(table.selectedRow(), 3);
    EXPECT_EQ(shown->clicked.size(), 2u);

    // Unselecting clears the selection without calling onRowClicked, so the record doesn't grow.
    EXPECT_TRUE(grid->unselectRow(3));
    EXPECT_EQ(table.selectedRow(), -1);
    EXPECT_TRUE(grid->selectedRows().isEmpty());
    EXPECT_EQ(shown->clicked.size(), 2u);

    // A table of one row has its columns selected whole with the row.
    auto single = show({{QStringLiteral("代码"), QStringLiteral("名称")},
                        {{QStringLiteral("00700"), QStringLiteral("腾讯控股")}}});
    QAccessibleTableInterface* one = accessibleOf(*single->table)->tableInterface();
    EXPECT_TRUE(one->selectRow(0));
    EXPECT_EQ(one->selectedColumns(), (QList<int>{0, 1}));
    EXPECT_TRUE(one->isColumnSelected(1));
}

TEST_F(DrawnRowsTableAccessibleTest, ReloadsAndSelectionsAreNoticed) {
    const ActiveAccessibility active;
    auto shown = show({{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Side")}, rowsOf(3)});
    DrawnRowsTable& table = *shown->table;
    QAccessibleInterface* accessible = accessibleOf(table);
    QAccessibleTableInterface* grid = accessible->tableInterface();
    QAccessibleInterface* before = grid->cellAt(2, 1);
    // The id is taken now because the reload deletes the interface, after which the before pointer
    // must not be touched.
    const QAccessible::Id beforeId = QAccessible::uniqueId(before);
    ActiveAccessibility::notices().clear();

    // A reload that changes the count: a reset, the cells handed out before gone, the new rows read.
    shown->rows->cells = rowsOf(6);
    // Replacing the cells tells the table nothing by itself; the reload makes it read the count
    // again, from 3 to 6, and raises a single reset.
    table.reload();
    const auto resets = ActiveAccessibility::noticesOf(QAccessible::TableModelChanged, &table);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets.front().change, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_EQ(QAccessible::accessibleInterface(beforeId), nullptr);
    EXPECT_EQ(grid->rowCount(), 6);
    expectReadAsDrawn(table);

    // Texts changed in place: the rows' data, the cells kept.
    QAccessibleInterface* kept = grid->cellAt(5, 2);
    ActiveAccessibility::notices().clear();
    shown->rows->cells[5][2] = QStringLiteral("撤单");
    // The count is unchanged, so updateRows() is enough and interfaces survive. A cell interface
    // reads its text when asked, which is why the kept pointer gives the new one.
    table.updateRows();
    const auto changes = ActiveAccessibility::noticesOf(QAccessible::TableModelChanged, &table);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().change, QAccessibleTableModelChangeEvent::DataChanged);
    // The notice covers rows 0 to 5, although only cell (5, 2) was changed.
    EXPECT_EQ(changes.front().firstRow, 0);
    EXPECT_EQ(changes.front().lastRow, 5);
    EXPECT_EQ(grid->cellAt(5, 2), kept);
    EXPECT_EQ(kept->text(QAccessible::Name), QStringLiteral("撤单"));

    // A selection, its move and its end: one notice each, naming the selected row's first cell.
    ActiveAccessibility::notices().clear();
    // Four calls, three notices: selecting row 4 again changes nothing and must stay silent.
    table.selectRow(4);
    table.selectRow(4);
    table.selectRow(1);
    table.clearSelection();
    const auto selections = ActiveAccessibility::noticesOf(QAccessible::Selection, &table);
    ASSERT_EQ(selections.size(), 3u);
    // Notices name the cell by its child index, counted with the header: with 3 columns, cell (4,
    // 0) is 15 and cell (1, 0) is 6. Clearing the selection has no cell to name and gives -1.
    EXPECT_EQ(selections[0].child, accessible->indexOfChild(grid->cellAt(4, 0)));
    EXPECT_EQ(selections[0].name, table.cell(4, 0).text);
    EXPECT_EQ(selections[1].child, accessible->indexOfChild(grid->cellAt(1, 0)));
    EXPECT_EQ(selections[2].child, -1);
    // The order lists take no focus: no focus moves with their selection.
    EXPECT_TRUE(ActiveAccessibility::noticesOf(QAccessible::Focus, &table).empty());
}

TEST_F(DrawnRowsTableAccessibleTest, FocusIsTheTablesOwn) {
    const ActiveAccessibility active;
    auto lists = show({{QStringLiteral("Code"), QStringLiteral("Name")}, rowsOf(2)});
    lists->table->selectRow(0);
    QAccessibleInterface* list = accessibleOf(*lists->table);
    // With Qt::NoFocus neither the table nor its cells are focusable, and a selected row doesn't
    // make a focus child.
    EXPECT_FALSE(list->state().focusable);
    EXPECT_FALSE(list->tableInterface()->cellAt(0, 0)->state().focusable);
    EXPECT_EQ(list->focusChild(), nullptr);

    auto holdings = show({{QStringLiteral("代码"), QStringLiteral("名称")}, rowsOf(2)}, Qt::StrongFocus);
    DrawnRowsTable& table = *holdings->table;
    // The first table's window is still open, and a widget has keyboard focus only in the active
    // window. Activation arrives through events, hence the wait before focus is checked.
    table.activateWindow();
    table.setFocus();
    ASSERT_TRUE(pumpEventsUntil([&table] { return table.hasFocus(); }));
    QAccessibleInterface* accessible = accessibleOf(table);
    EXPECT_TRUE(accessible->state().focusable);
    EXPECT_TRUE(accessible->state().focused);
    // Cleared once focus has arrived, so the single Focus notice expected below belongs to the
    // selection and not to setFocus().
    ActiveAccessibility::notices().clear();
    table.selectRow(1);
    // Inside a focused table the focus sits on one cell, where the selected row meets the current
    // column. With 2 columns its child index is 4 plus that column.
    QAccessibleInterface* cell = accessible->tableInterface()->cellAt(1, table.currentColumn());
    EXPECT_TRUE(cell->state().focusable);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(accessible->focusChild(), cell);
    const auto focus = ActiveAccessibility::noticesOf(QAccessible::Focus, &table);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus.front().child, accessible->indexOfChild(cell));
}

// Asked before every other factory for each object an interface is wanted for, and makes none.
std::vector<QObject*> g_queried;
// Returning null makes Qt go on to the next factory, so recording doesn't alter which interface is
// made. installFactory() takes a plain function pointer, so the list has to live outside the
// function. It holds raw pointers, to be read while the table is alive.
QAccessibleInterface* recordingFactory(const QString&, QObject* object) {
    g_queried.push_back(object);
    return nullptr;
}

TEST_F(DrawnRowsTableAccessibleTest, NothingIsMadeWhileNoToolListens) {
    ASSERT_FALSE(QAccessible::isActive());
    g_queried.clear();
    // Installed before the table is shown, because Qt doesn't ask factories again for an object
    // whose interface it already keeps.
    QAccessible::installFactory(&recordingFactory);
    auto shown = show({{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Side")}, rowsOf(3)});
    DrawnRowsTable& table = *shown->table;
    shown->rows->cells = rowsOf(5);
    // Reload, update, selection and clearing are the steps that raise notices in the test above;
    // here they must pass without a cell being made.
    table.reload();
    table.updateRows();
    table.selectRow(2);
    table.clearSelection();
    // Removed ahead of the checks, so neither the query below nor a later test adds to the list.
    QAccessible::removeFactory(&recordingFactory);
    // Qt asks for the widgets it shows whether a tool listens or not; nothing else is asked for, and the
    // table's interface (Qt's show made it) has made no cell.
    for (QObject* object : g_queried) {
        // For an object that isn't a widget the cast gives null, which has no ancestor, so such an
        // object fails the check.
        EXPECT_TRUE(object == &table || table.isAncestorOf(qobject_cast<QWidget*>(object)));
    }
    auto* accessible = dynamic_cast<DrawnRowsTableAccessible*>(QAccessible::queryAccessibleInterface(&table));
    ASSERT_NE(accessible, nullptr);
    // Counted on the concrete class, after the query for the table itself, which must not bring
    // any cells with it.
    EXPECT_EQ(accessible->cellsHandedOut(), 0);
}

}  // namespace drawn_rows_table_accessible
}  // namespace kq::test
