#include "ScreenTest.h"
#include "support/PaintedRegion.h"

#include "platform/ManualClock.h"
#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"
#include "ui/MainQueuePump.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

constexpr int kRows = 30;
constexpr int kColumns = 5;
constexpr int kColumnWidth = 64;

// A grid of texts and colours that the test changes as pushes would.
class GridSource : public QuoteTableDataSource {
public:
    struct Cell {
        QString text;
        QColor color;
    };

    GridSource() : cells(kRows, std::vector<Cell>(kColumns)) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                cells[row][column] = {QString::number(row * 10 + column),
                                      ThemeColors::colorWithName("g-red")};
            }
        }
    }
    int64_t numberOfRows() const override { return kRows; }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        const Cell& held =
            cells[static_cast<size_t>(row)][static_cast<size_t>(std::stoi(identifier.substr(1)))];
        cell.setAlignment(KQTableCellViewLayer::kAlignmentRight);
        cell.setString(held.text);
        cell.setColor(held.color);
    }

    std::vector<std::vector<Cell>> cells;
};

using Damage = test::PaintedRegion;

class QuoteTableDamageTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        m_table = std::make_unique<QuoteTableView>(&m_source);
        std::vector<TableColumn> columns;
        for (int c = 0; c < kColumns; ++c) {
            columns.push_back({.identifier = "c" + std::to_string(c),
                               .title = QString::number(c),
                               .width = kColumnWidth,
                               .minWidth = kColumnWidth,
                               .maxWidth = kColumnWidth});
        }
        m_table->setColumns(std::move(columns));
        m_table->resize(kColumns * kColumnWidth, 24 + 10 * QuoteTableView::kRowHeight);
        m_table->show();
        QApplication::processEvents();
        m_table->viewport()->installEventFilter(&m_damage);
        m_damage.region = QRegion();
    }
    void TearDown() override {
        m_table.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // The part of the cell in view (the last column runs under the scroll bar).
    QRect cellRect(int row, int column) const {
        return QRect(m_table->columnViewportPosition(column), m_table->rowViewportPosition(row),
                     m_table->columnWidth(column), m_table->rowHeight(row))
            .intersected(m_table->viewport()->rect());
    }
    // The viewport as the screen shows it now: what the paints so far left there, not a fresh repaint.
    QImage shownViewport() const {
        const QPoint at = m_table->viewport()->mapTo(m_table.get(), QPoint(0, 0));
        const QImage window = m_table->screen()->grabWindow(m_table->winId()).toImage();
        return window.copy(QRect(at, m_table->viewport()->size())).convertToFormat(QImage::Format_RGB32);
    }
    QImage freshViewport() const {
        return m_table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    GridSource m_source;
    std::unique_ptr<QuoteTableView> m_table;
    Damage m_damage;
};

// A row reload repaints exactly the cells whose text or colour changed, and nothing when none did.
TEST_F(QuoteTableDamageTest, ARowReloadRepaintsOnlyTheChangedCells) {
    struct Change {
        int row;
        int column;
        QString text;       // empty: unchanged
        const char* color;  // null: unchanged
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int reloadFirst;
        int reloadCount;
        std::vector<std::pair<int, int>> repainted;
    };
    const std::vector<Case> cases = {
        {"one price", {{3, 2, "12.345", nullptr}}, 3, 1, {{3, 2}}},
        {"a colour only", {{5, 1, {}, "g-green"}}, 5, 1, {{5, 1}}},
        {"text and colour of two cells",
         {{5, 0, "9", nullptr}, {5, 4, {}, "g-green"}},
         5,
         1,
         {{5, 0}, {5, 4}}},
        {"one cell in each of three rows",
         {{1, 3, "a", nullptr}, {2, 0, "b", nullptr}, {3, 4, "c", nullptr}},
         1,
         3,
         {{1, 3}, {2, 0}, {3, 4}}},
        {"nothing changed", {}, 0, 10, {}},
        {"the same text again", {{3, 2, "12.345", nullptr}}, 3, 1, {}},
        {"a row out of view", {{20, 2, "x", nullptr}}, 20, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Change& change : c.changes) {
            auto& cell = m_source.cells[change.row][change.column];
            if (!change.text.isEmpty()) cell.text = change.text;
            if (change.color) cell.color = ThemeColors::colorWithName(change.color);
        }
        m_damage.region = QRegion();
        m_table->refreshRows(c.reloadFirst, c.reloadCount);
        QApplication::processEvents();
        QRegion expected;
        for (const auto& [row, column] : c.repainted)
            expected += cellRect(row, column);
        EXPECT_EQ(m_damage.region, expected);
        EXPECT_EQ(shownViewport(), freshViewport()) << "the repainted cells differ from a whole repaint";
    }
}

// Pushes to one row in one pass of the event loop: the first compares the row at once, the others once more
// before the pass paints, so the pass paints every cell they changed.
TEST_F(QuoteTableDamageTest, PushesToOneRowInAPassArePaintedInThatPass) {
    m_source.cells[2][1].text = "first";
    m_table->refreshRows(2, 1);
    m_source.cells[2][3].text = "second";
    m_table->refreshRows(2, 1);
    m_source.cells[2][3].text = "third";
    m_table->refreshRows(2, 1);
    QApplication::processEvents();
    EXPECT_EQ(m_damage.region, QRegion(cellRect(2, 1)) + cellRect(2, 3));
    EXPECT_EQ(shownViewport(), freshViewport());
}

// A flash repaints its cell through its frames; the frame after it ends paints the cell without it, and the
// screen then shows what a whole repaint would.
TEST_F(QuoteTableDamageTest, AFlashedPushClearsAndLeavesTheWholeRepaintsPicture) {
    m_source.cells[4][3].text = "77.7";
    m_table->refreshRows(4, 1);
    const QColor flash(0x12, 0x34, 0x56);
    m_table->flashCell(4, "c3", flash);
    QApplication::processEvents();
    const QRect cell = cellRect(4, 3);
    const QColor background = ThemeColors::colorWithName(QuoteTableView::kBackgroundKey);
    EXPECT_EQ(m_damage.region, QRegion(cell));
    bool flashShown = false;
    for (int frame = 0; m_clock->now() < m_table->flashes().lastEnd() + KQBaseView::kFrameInterval; ++frame) {
        ASSERT_LT(frame, 100);
        m_damage.region = QRegion();
        m_clock->advance(KQBaseView::kFrameInterval);
        QApplication::processEvents();
        EXPECT_TRUE((m_damage.region - QRegion(cell)).isEmpty()) << "a frame repainted other cells";
        flashShown = flashShown || shownViewport().pixelColor(cell.left() + 2, cell.top() + 2) != background;
    }
    EXPECT_TRUE(flashShown);
    EXPECT_EQ(shownViewport().pixelColor(cell.left() + 2, cell.top() + 2), background);
    EXPECT_EQ(shownViewport(), freshViewport());
}

// A cell painted only in part (a scroll shows a strip of it) is not taken as shown: its next reload repaints
// it whole even when its text is the one painted in the strip.
TEST_F(QuoteTableDamageTest, ACellPaintedInPartIsRepaintedWholeByTheNextReload) {
    m_source.cells[0][1].text = "changed unseen";  // no reload: the screen still shows the old text
    m_table->viewport()->repaint(QRect(cellRect(0, 1).topLeft(), QSize(8, 8)));
    m_damage.region = QRegion();
    m_table->refreshRows(0, 1);
    QApplication::processEvents();
    EXPECT_EQ(m_damage.region, QRegion(cellRect(0, 1)));
    EXPECT_EQ(shownViewport(), freshViewport());
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// After the viewport scrolled by part of a row (the rows already shown are moved, the strip exposed painted)
// and after a reload of every row, pushes still leave the picture a whole repaint draws.
TEST_F(QuoteTableDamageTest, ScrollsAndReloadsKeepThePictureOfAWholeRepaint) {
    m_table->verticalScrollBar()->setValue(QuoteTableView::kRowHeight * 3 / 2);
    QApplication::processEvents();
    const auto visible = m_table->rowsInVisibleRect();
    ASSERT_EQ(visible.location, 1);
    const int last = static_cast<int>(visible.location + visible.length - 1);
    for (const int row : {1, 2, last}) {  // the row cut at the top, a whole one, the one cut at the bottom
        SCOPED_TRACE(row);
        m_source.cells[row][2].text = "moved " + QString::number(row);
        m_table->refreshRows(row, 1);
        QApplication::processEvents();
        EXPECT_EQ(shownViewport(), freshViewport());
    }
    m_table->reloadData();
    QApplication::processEvents();
    m_source.cells[3][4].color = ThemeColors::colorWithName("g-green");
    m_damage.region = QRegion();
    m_table->refreshRows(0, kRows);
    QApplication::processEvents();
    EXPECT_EQ(m_damage.region, QRegion(cellRect(3, 4)));
    EXPECT_EQ(shownViewport(), freshViewport());
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// Counts the main queue's hand-overs to the main thread.
class TableFrameHandOvers : public QObject {
public:
    TableFrameHandOvers() { QCoreApplication::instance()->installEventFilter(this); }
    ~TableFrameHandOvers() override { QCoreApplication::instance()->removeEventFilter(this); }
    int calls = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        calls += event->type() == QEvent::MetaCall && dynamic_cast<MainQueuePump*>(receiver) != nullptr;
        return false;
    }
};

// On the steady clock the table's flash frames come on the beat the flashing views share, a timer of the
// main thread: no clock thread hands each frame over through the main queue, and the beat stops with the
// last flash.
using QuoteTableFlashFrames = test::ScreenTest;

TEST_F(QuoteTableFlashFrames, ComeOnTheSharedFlashBeatWithoutAHandOver) {
    OwnerTimers::setClock(nullptr);
    GridSource source;
    QuoteTableView table(&source);
    table.setColumns({{.identifier = "c0", .title = "0", .width = 64, .minWidth = 64, .maxWidth = 64}});
    table.resize(64, 24 + 4 * QuoteTableView::kRowHeight);
    table.show();
    QApplication::processEvents();
    Damage damage;
    table.viewport()->installEventFilter(&damage);
    int paints = 0;
    struct PaintCount : QObject {
        int* count;
        explicit PaintCount(int* counter) : count(counter) {}
        bool eventFilter(QObject*, QEvent* event) override {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    table.viewport()->installEventFilter(&counter);
    TableFrameHandOvers pump;
    const size_t membersBefore = MotionBeat::memberCount();
    table.flashCell(1, "c0", QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(MotionBeat::memberCount(), membersBefore + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MotionBeat::memberCount() == membersBefore; }, 30000));
    EXPECT_EQ(pump.calls, 0) << "frames handed over through the main queue";
    // A frame each beat until the flash is over and the one after its end; a loaded machine may merge some.
    const int frames = static_cast<int>(FlashAnimation::kDuration / KQBaseView::kFrameInterval) + 2;
    EXPECT_GE(paints, frames / 2);
    EXPECT_LE(paints, frames + 1);
    const QRect cell(table.columnViewportPosition(0), table.rowViewportPosition(1), 64,
                     QuoteTableView::kRowHeight);
    EXPECT_TRUE((damage.region - QRegion(cell.intersected(table.viewport()->rect()))).isEmpty());
}

// The screen is asked about the user's own selections only, as a click or a key makes them: a row the screen
// selects itself (the first one after each reply) must not start the look-ahead request its answer schedules,
// or every reply would bring the next request.
TEST_F(QuoteTableDamageTest, OnlyTheUsersOwnSelectionAsksTheScreen) {
    std::vector<int64_t> asked;
    bool allow = true;
    m_table->shouldSelectRow = [&](int64_t row) {
        asked.push_back(row);
        return allow;
    };

    m_table->selectRow(0);
    m_table->setCurrentIndex(m_table->model()->index(1, 0));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(m_table->selectedRow(), 1);

    const QPoint third = cellRect(2, 1).center();
    QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 2);
    EXPECT_EQ(m_table->selectedRow(), 2);

    // A row the screen refuses stays unselected when the user picks it.
    allow = false;
    asked.clear();
    QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(4, 1).center());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 4);
    EXPECT_EQ(m_table->selectedRow(), 2);
}

}  // namespace
}  // namespace kq
