#include "ScreenTest.h"
#include "support/PaintedRegion.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/FavorContractDrags.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "features/watchlist/ui/PortfolioTableCell.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <algorithm>

namespace kq::test {
namespace {

using Range = JZVFavorContractTableView::Range;

class WatchlistTableViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        // Made on the test skin.
        m_table = std::make_unique<JZVFavorContractTableView>(AppUser::defaultUser(), settings());
    }
    void TearDown() override {
        m_table.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // A table of `rows` records showing `visible` whole rows.
    void make(int rows, int visible) {
        JZVFavorContractTableView::Models models;
        for (int i = 0; i < rows; ++i) {
            auto model = std::make_shared<JZVFavorContractModel>();
            model->setItemCode("E" + std::to_string(10000 + i));
            auto info = std::make_shared<StockBaseInfor>();
            info->stockCode = model->itemCode();
            info->stockName = "Stock " + std::to_string(i);
            model->setStockName(info->stockName);
            model->setBaseInfo(std::move(info));
            model->setPrvClose(10.0f);
            model->setNominal(10.5f);
            model->setZde(0.5f);
            model->setZdf(5.0f);
            models.push_back(std::move(model));
        }
        m_table->setDataSoruce(std::move(models));
        m_table->resize(300, visible * JZVFavorContractTableView::kRowHeight);
        m_table->show();
        m_table->reloadData();
        QApplication::processEvents();
    }
    void scrollTo(int row) {
        m_table->tableView()->verticalScrollBar()->setValue(row);
        QApplication::processEvents();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<JZVFavorContractTableView> m_table;
};

TEST_F(WatchlistTableViewTest, RequestWindowsFollowTheScrollDirection) {
    make(100, 15);
    EXPECT_EQ(m_table->makeRequestRange(), (Range{0, 15}));
    EXPECT_EQ(m_table->makePreRequestRange(), (Range{0, 30}));
    scrollTo(40);
    EXPECT_EQ(m_table->makeRequestRange(), (Range{40, 15}));
    EXPECT_EQ(m_table->makePreRequestRange(), (Range{40, 30}));
    scrollTo(20);  // scrolled up: one page above
    EXPECT_EQ(m_table->makePreRequestRange(), (Range{5, 30}));
    scrollTo(85);
    EXPECT_EQ(m_table->makeRequestRange(), (Range{85, 15}));
    EXPECT_EQ(m_table->makePreRequestRange(), (Range{85, 15}));
}

using Damage = test::PaintedRegion;

// The viewport as the screen shows it now (what the paints so far left there), and as a whole repaint draws
// it.
QImage shownViewport(JZVFavorContractTableView& table) {
    QWidget* viewport = table.tableView()->viewport();
    const QPoint at = viewport->mapTo(&table, QPoint(0, 0));
    const QImage window = table.screen()->grabWindow(table.winId()).toImage();
    return window.copy(QRect(at, viewport->size())).convertToFormat(QImage::Format_RGB32);
}
QImage freshViewport(JZVFavorContractTableView& table) {
    return table.tableView()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A push repaints what it changed on its row: the whole row when the price moved and the row flashes, only
// the values that changed without a flash, nothing when nothing shown changed; the end of a flash repaints
// its row alone. After each the screen shows what a whole repaint draws.
TEST_F(WatchlistTableViewTest, APushRepaintsOnlyWhatItChangedOnItsRow) {
    make(30, 10);
    Damage damage;
    QWidget* viewport = m_table->tableView()->viewport();
    viewport->installEventFilter(&damage);
    const auto rowRect = [&](int row) { return m_table->tableView()->rowRect(row); };
    const auto reload = [&](int row) {
        damage.region = QRegion();
        m_table->reloadRow(row);
        QApplication::processEvents();
    };
    auto& models = m_table->dataSoruce();

    reload(2);  // nothing changed
    EXPECT_TRUE(damage.region.isEmpty());

    models[3]->setZdf(6.25f);  // no flash: the lower line's values only
    reload(3);
    const QRect row3 = rowRect(3);
    EXPECT_FALSE(damage.region.isEmpty());
    EXPECT_TRUE((damage.region - row3).isEmpty()) << "repainted outside the row";
    EXPECT_LT(damage.region.boundingRect().width(), row3.width() / 2) << "repainted more than the values";
    EXPECT_GE(damage.region.boundingRect().top(), row3.center().y()) << "repainted the upper line";
    EXPECT_EQ(shownViewport(*m_table), freshViewport(*m_table));

    models[4]->setNominal(10.75f);  // a price move that flashes: the whole row's background changes
    models[4]->setZde(0.75f);
    models[4]->setRise(1);
    reload(4);
    EXPECT_EQ(damage.region, QRegion(rowRect(4)));
    EXPECT_EQ(shownViewport(*m_table), freshViewport(*m_table));

    damage.region = QRegion();
    m_clock->advance(JZVFavorContractTableView::kFlashDuration);
    QApplication::processEvents();
    EXPECT_EQ(damage.region, QRegion(rowRect(4))) << "the flash's end repaints its row only";
    EXPECT_EQ(shownViewport(*m_table), freshViewport(*m_table));
}

TEST_F(WatchlistTableViewTest, AnEmptyListAsksForNothing) {
    make(0, 15);
    EXPECT_EQ(m_table->makeRequestRange(), (Range{0, 0}));
    EXPECT_EQ(m_table->makePreRequestRange(), (Range{0, 0}));
}

TEST_F(WatchlistTableViewTest, OnlyRowsNearTheEdgeScrollToTheTop) {
    make(100, 20);
    scrollTo(10);
    EXPECT_FALSE(m_table->scrollRowToVisible(20));
    EXPECT_TRUE(m_table->scrollRowToVisible(11));
    EXPECT_EQ(m_table->makeRequestRange().location, 11);
    scrollTo(10);
    EXPECT_TRUE(m_table->scrollRowToVisible(29));
    scrollTo(0);
    EXPECT_FALSE(m_table->scrollRowToVisible(1));
    EXPECT_FALSE(m_table->scrollRowToVisible(-1));
}

// Refuses clicks outside the rows and records the rows of the clicks that went through.
class OutsideRowsRefused : public ExtendedTableViewDelegate {
public:
    bool shouldClickedRow(PortfolioTableView*, int64_t row) override {
        asked.push_back(row);
        return row >= 0;
    }
    void didClickedRow(PortfolioTableView*, int64_t row) override { clicked.push_back(row); }
    std::vector<int64_t> asked;
    std::vector<int64_t> clicked;
};

TEST_F(WatchlistTableViewTest, AnExtendedDelegateMayRefuseAClick) {
    PortfolioTableView table;
    table.setRowHeight(30);
    table.reload(3);
    table.resize(200, 300);
    table.show();
    QApplication::processEvents();
    OutsideRowsRefused delegate;
    table.setExtendDelegate(&delegate);
    const QRect first = table.rowRect(0);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(table.selectedRows().size(), 1u);
    const QPoint below(first.center().x(), table.viewport()->height() - 2);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(delegate.asked, (std::vector<int64_t>{0, -1}));
    EXPECT_EQ(delegate.clicked, (std::vector<int64_t>{0}));
    EXPECT_EQ(table.selectedRows().size(), 1u);  // the refused click left it alone

    table.setExtendDelegate(nullptr);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(table.selectedRows().empty());  // the table clears it
}

// The item view the rows were drawn by before: a one-column table view over the same rows with the same
// cell painting as its delegate, set up as the watchlist set it up.
class FormerRowsModel : public QAbstractTableModel {
public:
    explicit FormerRowsModel(JZVFavorContractTableView& table) : m_table(table) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_table.dataSoruce().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    // The code, as the watchlist's model handed it.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.row() >= rowCount()) return {};
        return QString::fromStdString(m_table.dataSoruce()[static_cast<size_t>(index.row())]->itemCode());
    }

private:
    JZVFavorContractTableView& m_table;
};

class FormerCellDelegate : public QStyledItemDelegate {
public:
    explicit FormerCellDelegate(const PortfolioTableCell& cell) : m_cell(cell) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_cell.paint(painter, option, index.row());
    }

private:
    const PortfolioTableCell& m_cell;
};

struct FormerTableView {
    explicit FormerTableView(JZVFavorContractTableView& table) : model(table), delegate(*table.cell()) {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.horizontalHeader()->hide();
        view.horizontalHeader()->setStretchLastSection(true);
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(JZVFavorContractTableView::kRowHeight);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setAlternatingRowColors(true);
        ThemeColors::applyAlternatingRowColors(&view);
        TableHelpers::hideStyleSelection(&view);
        view.setShowGrid(false);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
        view.setPalette(palette);
        ThemeColors::applyAlternatingRowColors(&view);
        view.resize(table.tableView()->size());
        view.show();
        QApplication::processEvents();
    }
    FormerRowsModel model;
    FormerCellDelegate delegate;
    QTableView view;
};

// Pixel for pixel what the table view drew: no rows, a few, a selected row, a flashing row, rows that
// overflow with the scroll bar, scrolled, with a selection.
TEST_F(WatchlistTableViewTest, LooksAsTheTableViewItReplaces) {
    struct Case {
        const char* name;
        int rows;
        int visible;
        int selected;
        int flashing;
        int scrolledTo;
    };
    const Case cases[] = {
        {"no rows", 0, 5, -1, -1, 0},       {"a few rows", 3, 5, -1, -1, 0},
        {"a selected row", 3, 5, 1, -1, 0}, {"a flashing row", 4, 5, -1, 2, 0},
        {"overflowing", 30, 8, -1, -1, 0},  {"scrolled, selected and flashing", 30, 8, 12, 11, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.rows, c.visible);
        if (c.flashing >= 0) {
            m_table->dataSoruce()[static_cast<size_t>(c.flashing)]->setRise(1);
            m_table->reloadRow(c.flashing);
        }
        FormerTableView former(*m_table);
        PortfolioTableView* table = m_table->tableView();
        if (c.selected >= 0) {
            table->selectRow(c.selected);
            former.view.selectRow(c.selected);
        }
        table->verticalScrollBar()->setValue(c.scrolledTo);
        former.view.verticalScrollBar()->setValue(c.scrolledTo);
        QApplication::processEvents();
        EXPECT_EQ(table->verticalScrollBar()->isVisible(), former.view.verticalScrollBar()->isVisible());
        EXPECT_EQ(table->verticalScrollBar()->maximum(), former.view.verticalScrollBar()->maximum());
        EXPECT_EQ(table->verticalScrollBar()->pageStep(), former.view.verticalScrollBar()->pageStep());
        const QImage drawn = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage before = former.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn, before);
        if (c.rows > 0) {
            EXPECT_EQ(table->rowRect(c.scrolledTo),
                      former.view.visualRect(former.model.index(c.scrolledTo, 0)));
            const QPoint inRow = table->rowRect(c.scrolledTo + 1).center();
            EXPECT_EQ(table->rowAt(inRow.y()), former.view.rowAt(inRow.y()));
        }
        if (drawn != before) {
            drawn.save(QString("watchlist-drawn-%1.png").arg(&c - cases));
            before.save(QString("watchlist-former-%1.png").arg(&c - cases));
        }
        m_table->tableView()->clearSelection();
    }
}

// Clicks, keys and the wheel select and scroll as in the table view: the same input to both, then the same
// selected rows and scroll position.
TEST_F(WatchlistTableViewTest, SelectsAndScrollsAsTheTableViewDid) {
    make(30, 8);
    FormerTableView former(*m_table);
    PortfolioTableView* table = m_table->tableView();
    struct Step {
        const char* name;
        enum Kind { Click, Release, Key, Wheel, DoubleClick } kind;
        // A row counted from the first in view (below the rows: -1), a key, or wheel notches (negative:
        // down). Rows in view only: the table view brought a pressed row into view on a timer of its own.
        int rowOrKey;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        Qt::MouseButton button = Qt::LeftButton;
    };
    const Step steps[] = {
        {"a click", Step::Click, 2},
        {"down", Step::Key, Qt::Key_Down},
        {"shift down twice", Step::Key, Qt::Key_Down, Qt::ShiftModifier},
        {"shift down again", Step::Key, Qt::Key_Down, Qt::ShiftModifier},
        {"a click on a selected row collapses the selection", Step::Click, 4},
        {"control click adds", Step::Click, 6, Qt::ControlModifier},
        {"control click on it again takes it out", Step::Click, 6, Qt::ControlModifier},
        {"control click adds again", Step::Click, 1, Qt::ControlModifier},
        {"shift click reaches from the last click", Step::Click, 5, Qt::ShiftModifier},
        {"a right click on a selected row keeps the selection", Step::Click, 3, {}, Qt::RightButton},
        {"a right click elsewhere selects it", Step::Click, 7, {}, Qt::RightButton},
        {"page down", Step::Key, Qt::Key_PageDown},
        {"page down again scrolls", Step::Key, Qt::Key_PageDown},
        {"up", Step::Key, Qt::Key_Up},
        {"page up", Step::Key, Qt::Key_PageUp},
        {"control down moves nothing", Step::Key, Qt::Key_Down, Qt::ControlModifier},
        {"home in one column", Step::Key, Qt::Key_Home},
        {"control end", Step::Key, Qt::Key_End, Qt::ControlModifier},
        {"select all", Step::Key, Qt::Key_A, Qt::ControlModifier},
        {"the wheel down", Step::Wheel, -2},
        {"the wheel up", Step::Wheel, 1},
        {"a double click", Step::DoubleClick, 4},
        {"a click below the rows", Step::Click, 5},
        {"the wheel to the end", Step::Wheel, -20},
        {"a click below the last row clears", Step::Click, -1},
        {"down from nothing selected", Step::Key, Qt::Key_Down},
        {"return", Step::Key, Qt::Key_Return},
        {"tab", Step::Key, Qt::Key_Tab},
        {"backtab", Step::Key, Qt::Key_Backtab},
        {"shift up", Step::Key, Qt::Key_Up, Qt::ShiftModifier},
        // Typed text adds up within the input interval, which is real time: one letter alone, and spaces
        // (typed text too) that find nothing either way.
        {"a letter finds the next code it starts", Step::Key, Qt::Key_E},
        {"control space", Step::Key, Qt::Key_Space, Qt::ControlModifier},
        {"space", Step::Key, Qt::Key_Space},
        {"control home", Step::Key, Qt::Key_Home, Qt::ControlModifier},
        {"end", Step::Key, Qt::Key_End},
        {"backtab at the first row", Step::Key, Qt::Key_Backtab},
    };
    const auto selectedOf = [](QTableView& view) {
        std::vector<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto pointOf = [](QAbstractScrollArea& area, int row, auto rectOf) {
        if (row >= 0) return rectOf(row).center();
        return QPoint(area.viewport()->width() / 2, area.viewport()->height() - 2);
    };
    const auto apply = [&](QAbstractScrollArea& area, const Step& step, auto rectOf) {
        QWidget* viewport = area.viewport();
        switch (step.kind) {
        case Step::Click:
        case Step::Release:
            QTest::mouseClick(viewport, step.button, step.modifiers, pointOf(area, step.rowOrKey, rectOf));
            break;
        case Step::DoubleClick:
            QTest::mouseClick(viewport, step.button, step.modifiers, pointOf(area, step.rowOrKey, rectOf));
            QTest::mouseDClick(viewport, step.button, step.modifiers, pointOf(area, step.rowOrKey, rectOf));
            break;
        case Step::Key:
            QTest::keyClick(&area, static_cast<Qt::Key>(step.rowOrKey), step.modifiers);
            break;
        case Step::Wheel: {
            const QPoint at = viewport->rect().center();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, 120 * step.rowOrKey), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            break;
        }
        }
        QApplication::processEvents();
    };
    table->setFocus();
    former.view.setFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The same row under the pointer in both: the former view is scrolled as the table.
        apply(*table, step,
              [&](int row) { return table->rowRect(table->verticalScrollBar()->value() + row); });
        apply(former.view, step, [&](int row) {
            const int first = former.view.verticalScrollBar()->value();
            return former.view.visualRect(former.model.index(first + row, 0));
        });
        EXPECT_EQ(table->selectedRows(), selectedOf(former.view));
        EXPECT_EQ(table->verticalScrollBar()->value(), former.view.verticalScrollBar()->value());
        EXPECT_EQ(table->currentRow(), former.view.currentIndex().row());
        // Each in a window of its own, of which one is active: where each window's focus is.
        EXPECT_EQ(table->window()->focusWidget() == table,
                  former.view.window()->focusWidget() == &former.view);
    }
}

// A row pressed half in view comes into view a moment later, as in the table view (which waited for a second
// press of a double click first); the wait is the product's own timer, on the test clock here.
TEST_F(WatchlistTableViewTest, APressedRowHalfInViewComesIntoViewAMomentLater) {
    make(30, 8);
    m_table->resize(300, 8 * JZVFavorContractTableView::kRowHeight + 20);
    QApplication::processEvents();
    PortfolioTableView* table = m_table->tableView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rowRect(8).topLeft() + QPoint(20, 10));
    EXPECT_EQ(table->selectedRows(), std::vector<int>{8});
    EXPECT_EQ(table->verticalScrollBar()->value(), 0) << "scrolled under the pointer at the press";
    m_clock->advance(OwnerTimers::durationFromSeconds((QApplication::doubleClickInterval() + 100) / 1000.0));
    QApplication::processEvents();
    EXPECT_EQ(table->verticalScrollBar()->value(), 1);
    EXPECT_TRUE(table->viewport()->rect().contains(table->rowRect(8)));
}

// A drag held near the bottom edge scrolls the rows, a row more at each step, and stops once it leaves the
// edge; near the top edge it scrolls back.
TEST_F(WatchlistTableViewTest, ADragNearAnEdgeScrollsTheRows) {
    make(30, 8);
    PortfolioTableView* table = m_table->tableView();
    QWidget* viewport = table->viewport();
    const std::unique_ptr<QMimeData> data(m_table->drags().mimeData({0}));
    ASSERT_TRUE(data);
    const auto moveTo = [&](QPoint at) {
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        return move.isAccepted();
    };
    const auto step = [&] {
        m_clock->advance(OwnerTimers::durationFromSeconds(PortfolioTableView::kAutoScrollSeconds));
        QApplication::processEvents();
        return table->verticalScrollBar()->value();
    };
    QDragEnterEvent enter(viewport->rect().center(), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());
    EXPECT_TRUE(moveTo(QPoint(20, viewport->height() - 5)));
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(step(), 3);
    moveTo(viewport->rect().center());
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(step(), 3);
    moveTo(QPoint(20, 5));
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(step(), 0);
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
}

// The rows are one widget with its viewport and scroll bar, where the table view made its headers,
// corner button and scroll bars, a selection model and a model.
TEST_F(WatchlistTableViewTest, MakesFewerWidgetsAndObjectsThanTheTableView) {
    make(5, 5);
    FormerTableView former(*m_table);
    PortfolioTableView* table = m_table->tableView();
    const auto widgets = [](QObject& root) { return root.findChildren<QWidget*>().size() + 1; };
    const auto objects = [](QObject& root) { return root.findChildren<QObject*>().size() + 1; };
    EXPECT_EQ(widgets(*table), 6);  // the table, its viewport, the two bars and their holders
    EXPECT_GT(widgets(former.view), widgets(*table) + 8);
    // Those and the bars' layouts; the table view had 19 widgets and 29 objects, a model and a delegate
    // beside them.
    EXPECT_EQ(objects(*table), 8);
    EXPECT_GT(objects(former.view) + 2, objects(*table) + 10);
}

}  // namespace
}  // namespace kq::test
