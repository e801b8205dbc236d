/*
 * Checks that what Qt's accessibility interfaces report for the watchlist table agrees with what
 * it draws, selects and focuses. watchlist() builds the full table from records, while bare()
 * builds a plain list whose row texts a test can change behind its back. expectReadAsDrawn() then
 * walks the interfaces and compares each cell with the list itself. Most tests first create an
 * ActiveAccessibility and read the notices it gathers; the last one runs without it and checks
 * that the list makes no cells then.
 */
#include "ScreenTest.h"
#include "support/ActiveAccessibility.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "features/watchlist/ui/PortfolioTableAccessible.h"
#include "features/watchlist/ui/PortfolioTableCell.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace portfolio_table_accessible {

// Puts the timers on a manual clock that no test here advances, so a timer cannot fire in the
// middle of a check.
class PortfolioTableAccessibleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

// windowHandle() is null until Qt has made the native window, so it is tested before isExposed().
// A window that never gets exposed is reported as a failure, but the caller goes on.
void waitExposed(QWidget& widget) {
    widget.show();
    EXPECT_TRUE(
        pumpEventsUntil([&widget] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }));
}

// The watchlist as the main window shows it: `rows` records in a list showing `visible` whole rows.
std::unique_ptr<JZVFavorContractTableView> watchlist(int rows, int visible) {
    auto table =
        std::make_unique<JZVFavorContractTableView>(AppUser::defaultUser(), AppSetting::defaultSetting());
    JZVFavorContractTableView::Models models;
    // Codes run from E10000 upwards. The change equals the nominal less the previous close: for i
    // = 3 they are 3.5, 13.5 and 10. The percentage stays at 5.0 for each record, whatever its
    // change.
    for (int i = 0; i < rows; ++i) {
        auto model = std::make_shared<JZVFavorContractModel>();
        model->setItemCode("E" + std::to_string(10000 + i));
        auto info = std::make_shared<StockBaseInfor>();
        info->stockCode = model->itemCode();
        info->stockName = "腾讯控股 " + std::to_string(i);
        model->setStockName(info->stockName);
        // info is moved away here, so the name has to be copied from it before this point.
        model->setBaseInfo(std::move(info));
        model->setPrvClose(10.0f);
        model->setNominal(10.5f + static_cast<float>(i));
        model->setZde(0.5f + static_cast<float>(i));
        model->setZdf(5.0f);
        models.push_back(std::move(model));
    }
    table->setDataSoruce(std::move(models));
    table->resize(300, visible * JZVFavorContractTableView::kRowHeight);
    waitExposed(*table);
    table->reloadData();
    return table;
}

// A bare list whose rows' texts the test changes.
struct Bare {
    // The closure in rowText shares this vector, so a test can alter a text without the list being
    // told; the list finds out when it next asks for that row.
    std::shared_ptr<std::vector<QString>> texts = std::make_shared<std::vector<QString>>();
    std::unique_ptr<PortfolioTableView> list = std::make_unique<PortfolioTableView>();
};

// Row 2 reads "腾讯控股 00702 312.40 +2.60". The height of 8 * 30 shows eight whole rows.
std::unique_ptr<Bare> bare(int rows, Qt::FocusPolicy focus = Qt::StrongFocus) {
    auto shown = std::make_unique<Bare>();
    for (int row = 0; row < rows; ++row) {
        shown->texts->push_back(QStringLiteral("腾讯控股 0070%1 312.40 +2.60").arg(row));
    }
    PortfolioTableView& list = *shown->list;
    // The index is not checked against the vector, so a test has to add texts before it reloads
    // with more rows.
    list.rowText = [texts = shown->texts](int row) { return (*texts)[static_cast<size_t>(row)]; };
    list.setFocusPolicy(focus);
    list.setRowHeight(30);
    list.resize(240, 8 * 30);
    // Comes after rowText is set, so the texts can be had as soon as the list has rows.
    list.reload(rows);
    waitExposed(list);
    return shown;
}

QAccessibleInterface* accessibleOf(PortfolioTableView& list) {
    return QAccessible::queryAccessibleInterface(&list);
}

// What a reader finds walking the list: one cell a row, each with the row's text, where the row is drawn,
// its place and its selection.
void expectReadAsDrawn(PortfolioTableView& list) {
    QAccessibleInterface* accessible = accessibleOf(list);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* grid = accessible->tableInterface();
    ASSERT_NE(grid, nullptr);
    const int rows = list.rowCount();
    EXPECT_EQ(grid->rowCount(), rows);
    EXPECT_EQ(grid->columnCount(), 1);
    EXPECT_EQ(accessible->childCount(), rows);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        QAccessibleInterface* cell = grid->cellAt(row, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), list.spokenTextOf(row));
        const QRect drawn = list.rowRect(row);
        // An accessible rectangle is in screen coordinates and rowRect() in those of the viewport,
        // so the corner is mapped before the two are compared.
        EXPECT_EQ(cell->rect(), QRect(list.viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
        // The pointers themselves are compared: child() and cellAt() have to hand out one and the
        // same object for a row, not two equal ones.
        EXPECT_EQ(accessible->child(row), cell);
        EXPECT_EQ(accessible->indexOfChild(cell), row);
        EXPECT_EQ(cell->parent(), accessible);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), row);
        EXPECT_EQ(place->columnIndex(), 0);
        EXPECT_EQ(place->table(), accessible);
        EXPECT_TRUE(place->columnHeaderCells().isEmpty());
        EXPECT_EQ(place->isSelected(), list.isRowSelected(row));
        EXPECT_EQ(cell->state().selected, list.isRowSelected(row));
        EXPECT_TRUE(cell->state().multiSelectable);
        // A row counts as visible as soon as any part of it lies in the viewport. Rows scrolled
        // away still have a cell, marked invisible, but they are not looked up by screen position.
        const bool inView = list.viewport()->rect().intersects(drawn);
        EXPECT_EQ(cell->state().invisible, !inView);
        if (inView) {
            EXPECT_EQ(accessible->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
    }
    // One past the last row, a second column and a negative row give null, and so does the child
    // index equal to the row count. For an empty list that covers row 0 too.
    EXPECT_EQ(grid->cellAt(rows, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, 1), nullptr);
    EXPECT_EQ(grid->cellAt(-1, 0), nullptr);
    EXPECT_EQ(accessible->child(rows), nullptr);
}

TEST_F(PortfolioTableAccessibleTest, TheWatchlistIsReadRowByRowAsDrawn) {
    struct Case {
        const char* name;
        int rows;
        std::vector<int> selected;
        int scrolledTo;
    };
    const Case cases[] = {
        {"empty", 0, {}, 0},
        {"a few rows", 3, {}, 0},
        {"rows selected apart", 5, {1, 3, 4}, 0},
        {"more rows than shown, scrolled", 20, {9}, 6},
    };
    // Made before any table and kept in a named variable, so it lasts until the test ends.
    const ActiveAccessibility active;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = watchlist(c.rows, 8);
        PortfolioTableView& list = *table->tableView();
        for (const int row : c.selected) {
            // Adds to the selection, so {1, 3, 4} stays selected with a gap at 2. The rows in a
            // case are written in ascending order because selectedRows() is compared with them as
            // a list.
            list.setRowSelected(row, true);
        }
        list.verticalScrollBar()->setValue(c.scrolledTo);
        expectReadAsDrawn(list);
        // A reader hears what the row shows, not its code alone.
        for (int row = 0; row < c.rows; ++row) {
            JZVFavorContractModel& model = *table->dataSoruce()[static_cast<size_t>(row)];
            const PortfolioTableCell::Texts shown = PortfolioTableCell::textsOf(model, true);
            const QString spoken = list.spokenTextOf(row);
            for (const QString& part : {shown.name, shown.code, shown.nominal, shown.zde, shown.zdf}) {
                EXPECT_TRUE(spoken.contains(part)) << spoken.toStdString() << " / " << part.toStdString();
            }
        }
        QAccessibleTableInterface* grid = accessibleOf(list)->tableInterface();
        const QList<int> selected(c.selected.begin(), c.selected.end());
        EXPECT_EQ(grid->selectedRows(), selected);
        EXPECT_EQ(grid->selectedRowCount(), selected.size());
        EXPECT_EQ(grid->selectedCellCount(), selected.size());
        // An ASSERT, because the loop below indexes the returned list by the expected size.
        ASSERT_EQ(grid->selectedCells().size(), selected.size());
        for (qsizetype i = 0; i < selected.size(); ++i) {
            EXPECT_EQ(grid->selectedCells()[i]->tableCellInterface()->rowIndex(), selected[i]);
        }
        // In no case are all the rows of a filled table selected, so the column is not counted; an
        // empty table does not count it either.
        EXPECT_EQ(grid->selectedColumnCount(), 0);
    }
}

// Refuses clicks on one row and records the rows of the clicks that went through.
class RefusesOneRow : public ExtendedTableViewDelegate {
public:
    // Rows are numbered from zero, so RefusesOneRow(2) turns down the third row.
    explicit RefusesOneRow(int refused) : m_refused(refused) {}
    bool shouldClickedRow(PortfolioTableView*, int64_t row) override { return row != m_refused; }
    void didClickedRow(PortfolioTableView*, int64_t row) override { clicked.push_back(row); }
    std::vector<int64_t> clicked;

private:
    int64_t m_refused;
};

TEST_F(PortfolioTableAccessibleTest, SelectingThroughTheInterfaceIsAClick) {
    const ActiveAccessibility active;
    auto shown = bare(5);
    PortfolioTableView& list = *shown->list;
    RefusesOneRow delegate(2);
    list.setExtendDelegate(&delegate);
    QAccessibleTableInterface* grid = accessibleOf(list)->tableInterface();
    ASSERT_NE(grid, nullptr);

    // A click selects the row alone and makes it current.
    EXPECT_TRUE(grid->selectRow(3));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{3});
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_TRUE(grid->selectRow(0));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});
    EXPECT_EQ(delegate.clicked, (std::vector<int64_t>{3, 0}));
    // Refused where a click is refused, and out of range; columns are not selected alone.
    EXPECT_FALSE(grid->selectRow(2));
    EXPECT_FALSE(grid->selectRow(5));
    EXPECT_FALSE(grid->selectRow(-1));
    EXPECT_FALSE(grid->selectColumn(0));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});

    // Ctrl-clicks add rows; taking one out through the interface keeps the others, as a Ctrl-click does.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.rowRect(1).center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.rowRect(4).center());
    EXPECT_EQ(grid->selectedRows(), (QList<int>{0, 1, 4}));
    EXPECT_TRUE(grid->unselectRow(1));
    EXPECT_EQ(list.selectedRows(), (std::vector<int>{0, 4}));
    EXPECT_FALSE(grid->unselectRow(1));
    EXPECT_FALSE(grid->unselectRow(3));
    EXPECT_FALSE(grid->unselectRow(7));
    EXPECT_EQ(list.selectedRows(), (std::vector<int>{0, 4}));
    list.setExtendDelegate(nullptr);

    // Every row selected: the one column is selected whole.
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(list.selectedRows().size(), 5u);
    EXPECT_EQ(grid->selectedColumns(), QList<int>{0});
    EXPECT_TRUE(grid->isColumnSelected(0));
    EXPECT_TRUE(grid->unselectRow(2));
    EXPECT_FALSE(grid->isColumnSelected(0));
}

TEST_F(PortfolioTableAccessibleTest, ReloadsRepaintsAndSelectionsAreNoticed) {
    const ActiveAccessibility active;
    // Unfocused, as the trading window's tab may be: no focus moves with the current row.
    auto shown = bare(3, Qt::NoFocus);
    PortfolioTableView& list = *shown->list;
    QAccessibleInterface* accessible = accessibleOf(list);
    QAccessibleTableInterface* grid = accessible->tableInterface();
    const QAccessible::Id beforeId = QAccessible::uniqueId(grid->cellAt(2, 0));
    ActiveAccessibility::notices().clear();

    // A reload: a reset, the cells handed out before gone, the new rows read.
    shown->texts->push_back(QStringLiteral("汇丰控股 00005 61.35 -0.45"));
    list.reload(4);
    const auto resets = ActiveAccessibility::noticesOf(QAccessible::TableModelChanged, &list);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets.front().change, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_EQ(QAccessible::accessibleInterface(beforeId), nullptr);
    expectReadAsDrawn(list);

    // Repainted: only the row whose text changed since it was last painted is told, its cell kept.
    list.viewport()->repaint();
    QAccessibleInterface* kept = grid->cellAt(2, 0);
    ActiveAccessibility::notices().clear();
    (*shown->texts)[2] = QStringLiteral("腾讯控股 00702 313.00 +3.20");
    list.viewport()->repaint();
    list.viewport()->repaint();
    const auto changes = ActiveAccessibility::noticesOf(QAccessible::TableModelChanged, &list);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().change, QAccessibleTableModelChangeEvent::DataChanged);
    EXPECT_EQ(changes.front().firstRow, 2);
    EXPECT_EQ(changes.front().lastRow, 2);
    EXPECT_EQ(grid->cellAt(2, 0), kept);
    EXPECT_EQ(kept->text(QAccessible::Name), QStringLiteral("腾讯控股 00702 313.00 +3.20"));

    // Selections: one notice each change, naming the current row when selected; none for no change.
    ActiveAccessibility::notices().clear();
    list.selectRow(3);
    list.selectRow(3);
    list.setRowSelected(0, true);
    list.setRowSelected(3, false);
    list.clearSelection();
    const auto selections = ActiveAccessibility::noticesOf(QAccessible::Selection, &list);
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0].child, 3);
    EXPECT_EQ(selections[0].name, list.rowText(3));
    EXPECT_EQ(selections[1].child, 3);
    EXPECT_EQ(selections[2].child, 0);
    EXPECT_EQ(selections[3].child, -1);
    EXPECT_TRUE(ActiveAccessibility::noticesOf(QAccessible::Focus, &list).empty());
}

TEST_F(PortfolioTableAccessibleTest, FocusIsTheListsOwn) {
    const ActiveAccessibility active;
    auto shown = bare(4);
    PortfolioTableView& list = *shown->list;
    QAccessibleInterface* accessible = accessibleOf(list);
    list.activateWindow();
    list.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(pumpEventsUntil([&list] { return list.hasFocus(); }));
    EXPECT_TRUE(accessible->state().focusable);
    EXPECT_TRUE(accessible->state().focused);
    // Focus from a program starts at the first row.
    ASSERT_EQ(list.currentRow(), 0);
    EXPECT_EQ(accessible->focusChild(), accessible->tableInterface()->cellAt(0, 0));
    ActiveAccessibility::notices().clear();
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QAccessibleInterface* cell = accessible->tableInterface()->cellAt(list.currentRow(), 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().focusable);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_FALSE(accessible->tableInterface()->cellAt(0, 0)->state().focused);
    EXPECT_EQ(accessible->focusChild(), cell);
    const auto focus = ActiveAccessibility::noticesOf(QAccessible::Focus, &list);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().child, list.currentRow());
    EXPECT_EQ(focus.back().name, list.rowText(list.currentRow()));

    list.clearFocus();
    ASSERT_TRUE(pumpEventsUntil([&list] { return !list.hasFocus(); }));
    EXPECT_EQ(accessible->focusChild(), nullptr);
    EXPECT_FALSE(cell->state().focused);
}

// Asked before every other factory for each object an interface is wanted for, and makes none.
std::vector<QObject*> g_queried;
QAccessibleInterface* recordingFactory(const QString&, QObject* object) {
    g_queried.push_back(object);
    return nullptr;
}

TEST_F(PortfolioTableAccessibleTest, NothingIsMadeWhileNoToolListens) {
    ASSERT_FALSE(QAccessible::isActive());
    g_queried.clear();
    QAccessible::installFactory(&recordingFactory);
    auto shown = bare(3);
    PortfolioTableView& list = *shown->list;
    list.viewport()->repaint();
    (*shown->texts)[1] = QStringLiteral("changed");
    list.viewport()->repaint();
    list.reload(3);
    list.selectRow(2);
    list.setRowSelected(0, true);
    list.clearSelection();
    QAccessible::removeFactory(&recordingFactory);
    // Qt asks for the widgets it shows whether a tool listens or not; nothing else is asked for, and the
    // list's interface (Qt's show made it) has made no cell.
    for (QObject* object : g_queried) {
        EXPECT_TRUE(object == &list || list.isAncestorOf(qobject_cast<QWidget*>(object)));
    }
    auto* accessible = dynamic_cast<PortfolioTableAccessible*>(QAccessible::queryAccessibleInterface(&list));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->cellsHandedOut(), 0);
}

}  // namespace portfolio_table_accessible
}  // namespace kq::test
