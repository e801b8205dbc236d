/*
 * Drives a grid of stock cells by code lists, keys, clicks, sizes and painting, with recording
 * charts in place of real ones. The fixture's factory numbers the charts from 0 as they are made,
 * and they all write into one shared log, while the grid's callbacks append the codes they report
 * to now, doubles and returns. A test sets the codes with reFlashNewStockArray, acts on the grid,
 * then compares these records with tagId and the cells' highlights. The records only grow, so a
 * test clears one before an action it wants to see alone.
 */
#include "ScreenTest.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsViewCell.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// What every chart of the grid was told, by the chart's number in the order the cells made them.
struct ChartLog {
    // Chart number and the code it was given, in the order of the calls.
    std::vector<std::pair<int, std::string>> codes;
    std::vector<int> cleans;
    std::vector<int> updates;
};

// Keeps a reference to the log, which must therefore outlive the chart. The view is a member, not
// a heap object: the chart has to go before any widget that becomes the view's parent, because a
// Qt parent deletes the children it still has.
class RecordingChart : public MultipleColumnsMiniChart {
public:
    RecordingChart(ChartLog& log, int number) : m_log(log), m_number(number) {}
    QWidget* view() override { return &m_view; }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_log.codes.emplace_back(m_number, code);
    }
    void clean() override { m_log.cleans.push_back(m_number); }
    void onUpdateCmd() override { m_log.updates.push_back(m_number); }

private:
    ChartLog& m_log;
    int m_number;
    QWidget m_view;
};

class MultipleColumnsGridTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        grid = std::make_unique<KQStockDtailWithMultipleColumnsView>();
        // The counter goes up with each chart made, so it also tells a test whether charts were
        // kept or made anew.
        grid->setChartFactory([this] { return std::make_unique<RecordingChart>(log, charts++); });
        grid->returnNowSelectStockCode = [this](const std::string& code) { now.push_back(code); };
        grid->returnDoubleSelectStockCode = [this](const std::string& code) { doubles.push_back(code); };
        grid->returnKeyDownSelectStockCode = [this](const std::string& code) { returns.push_back(code); };
        grid->resize(800, 600);
        grid->show();
    }

    void TearDown() override {
        // The grid and its charts go while the screen set up by the base class still stands.
        grid.reset();
        ScreenTest::TearDown();
    }

    KQStockDtailWithMultipleColumnsViewCell& cell(size_t index) { return *grid->stockViewArray().at(index); }
    // One flag for each cell in grid order, cells without a code included.
    std::vector<bool> highlights() {
        std::vector<bool> result;
        for (auto* each : grid->stockViewArray()) {
            result.push_back(each->isSelected());
        }
        return result;
    }

    ChartLog log;
    int charts = 0;
    std::vector<std::string> now, doubles, returns;
    // Declared last and so destroyed first: its charts refer to the log and its callbacks to the
    // vectors above.
    std::unique_ptr<KQStockDtailWithMultipleColumnsView> grid;
};

TEST_F(MultipleColumnsGridTest, CellsTileTheViewAndHostTheirChartsInset) {
    grid->reFlashNewStockArray({"A", "B", "C", "D"});
    ASSERT_EQ(grid->stockViewArray().size(), 4u);
    EXPECT_EQ(charts, 4);
    EXPECT_EQ(cell(0).geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(cell(1).geometry(), QRect(400, 0, 400, 300));
    EXPECT_EQ(cell(2).geometry(), QRect(0, 300, 400, 300));
    EXPECT_EQ(cell(3).geometry(), QRect(400, 300, 400, 300));
    // The position is relative to the cell. An inset of 3 on every side leaves 400 - 6 = 394 by
    // 300 - 6 = 294.
    EXPECT_EQ(cell(3).mCorrectMiniKlineViewController()->view()->geometry(), QRect(3, 3, 394, 294));
    grid->resize(801, 601);
    // An odd size does not divide evenly: the cells before keep 400 and 300, and the last column
    // and row take the remaining 401 and 301.
    EXPECT_EQ(cell(3).geometry(), QRect(400, 300, 401, 301));
    // A new list highlights and reports its first code once; the resize does not report it again.
    EXPECT_EQ(now, (std::vector<std::string>{"A"}));
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(MultipleColumnsGridTest, ThreeCodesClearTheFourthCellAndKeysWrap) {
    grid->reFlashNewStockArray({"A", "B", "C"});
    EXPECT_EQ(log.codes, (std::vector<std::pair<int, std::string>>{{0, "A"}, {1, "B"}, {2, "C"}}));
    // The fourth chart exists but gets no code, not even an empty one; it is told to clean
    // instead.
    EXPECT_EQ(log.cleans, std::vector<int>{3});
    grid->moveRight();
    grid->moveRight();
    EXPECT_EQ(grid->tagId(), 2);
    grid->moveRight();  // from the last code back to the first
    EXPECT_EQ(grid->tagId(), 0);
    grid->moveRight();  // 1
    now.clear();
    grid->moveDown();  // 1 + 2 = 3 is not below 3: 1 mod 2
    EXPECT_EQ(grid->tagId(), 1);
    // The move ends on the cell it started from and still reports its code.
    EXPECT_EQ(now, std::vector<std::string>{"B"});
    EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(MultipleColumnsGridTest, KeyMovesFollowTheTable) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // The cells lie as 0 1 over 2 3. Up and Down wrap within a column, so Up from 0 gives 2; Left
    // and Right run through all the cells, so Left from 0 gives 3. Tab moves like Right, where Qt
    // would by default move the focus.
    const Case cases[] = {
        {0, Qt::Key_Up, 2}, {0, Qt::Key_Left, 3}, {3, Qt::Key_Right, 0}, {2, Qt::Key_Down, 0},
        {1, Qt::Key_Down, 3}, {3, Qt::Key_Up, 1}, {0, Qt::Key_Tab, 1},
    };
    grid->show();
    grid->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.key);
        // Setting the list again must put the highlight back on the first cell even though the
        // codes are the same. The first case ends at 2, and the second starts from 0 without
        // selecting it: from 2, Left would end at 1 and not at 3.
        grid->reFlashNewStockArray({"A", "B", "C", "D"});
        const char* codes[] = {"A", "B", "C", "D"};
        if (c.from > 0) {
            grid->changeTOSelectStockCode(codes[c.from], c.from);
        }
        // Drops what setting the list and choosing the start have reported, so only the key's own
        // report is left.
        now.clear();
        QTest::keyClick(grid.get(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(grid->tagId(), c.to);
        EXPECT_EQ(now, std::vector<std::string>{codes[c.to]});
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(c.to)] = true;
        EXPECT_EQ(highlights(), expected);
    }
    QTest::keyClick(grid.get(), Qt::Key_Return);
    EXPECT_FALSE(returns.empty());
}

TEST_F(MultipleColumnsGridTest, ReturnReportsTheHighlightedCode) {
    grid->show();
    grid->setFocus();
    grid->reFlashNewStockArray({"A", "B"});
    QTest::keyClick(grid.get(), Qt::Key_Right);
    QTest::keyClick(grid.get(), Qt::Key_Return);
    // Exactly one entry: the arrow key reports through now and adds nothing here.
    EXPECT_EQ(returns, std::vector<std::string>{"B"});
}

TEST_F(MultipleColumnsGridTest, ClicksMoveTheHighlightAndDoubleClicksReport) {
    grid->show();
    grid->reFlashNewStockArray({"A", "B", "C"});
    now.clear();
    // The click is sent to the cell itself, not to the grid or to the chart's widget lying over
    // the cell.
    QTest::mouseClick(&cell(2), Qt::LeftButton);
    EXPECT_EQ(grid->tagId(), 2);
    EXPECT_EQ(now, std::vector<std::string>{"C"});
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true, false}));
    // The highlighted cell clicked again stays highlighted and reports again.
    QTest::mouseClick(&cell(2), Qt::LeftButton);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(now, (std::vector<std::string>{"C", "C"}));
    // A double click starts as a click.
    QTest::mouseClick(&cell(1), Qt::LeftButton);
    QTest::mouseDClick(&cell(1), Qt::LeftButton);
    EXPECT_EQ(doubles, std::vector<std::string>{"B"});
    // A cell without a code toggles only its own frame.
    now.clear();
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    EXPECT_TRUE(now.empty());
    // Still 1, where the clicks on the second cell left it.
    EXPECT_EQ(grid->tagId(), 1);
    EXPECT_TRUE(cell(3).isSelected());
}

TEST_F(MultipleColumnsGridTest, ChartsKeepCodesAcrossListsReloadAfterAnEmptyOne) {
    grid->reFlashNewStockArray({"A", "B", "C", "D"});
    log.codes.clear();
    grid->reFlashNewStockArray({"A", "X", "C", "D"});
    // Only position 1 changed, so the other three charts are not asked to load again.
    EXPECT_EQ(log.codes, (std::vector<std::pair<int, std::string>>{{1, "X"}}));
    grid->reFlashNewStockArray({});
    EXPECT_EQ(log.cleans, (std::vector<int>{0, 1, 2, 3}));
    log.codes.clear();
    grid->reFlashNewStockArray({"A", "B", "C", "D"});
    // Cleaning made the cells forget their codes, so the same four count as new and each one is
    // loaded.
    EXPECT_EQ(log.codes.size(), 4u);
    EXPECT_EQ(charts, 4);  // the cells and charts were kept
}

TEST_F(MultipleColumnsGridTest, SingleStockReplacesOnlyTheHighlightedPosition) {
    grid->reFlashNewStockArray({"A", "B", "C", "D"});
    grid->changeTOSelectStockCode("B", 1);
    log.codes.clear();
    // The new code goes to the position highlighted, here 1, and the list of codes is changed
    // along with the chart.
    grid->reFlashNewSingleStock("X");
    EXPECT_EQ(log.codes, (std::vector<std::pair<int, std::string>>{{1, "X"}}));
    EXPECT_EQ(grid->stockCodes(), (std::vector<std::string>{"A", "X", "C", "D"}));
    grid->onUpdateCmd();
    EXPECT_EQ(log.updates, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MultipleColumnsGridTest, ANewSizeRebuildsTheCells) {
    int lines = 2;
    // Captured by reference, so the grid sees the new value when reloadData asks again.
    grid->numberOfLine = [&lines] { return lines; };
    grid->reFlashNewStockArray({"A", "B", "C", "D", "E", "F"});
    // Two lines of two columns hold four cells; E and F have none until there is a third line.
    EXPECT_EQ(grid->stockViewArray().size(), 4u);
    lines = 3;
    grid->reloadData();
    ASSERT_EQ(grid->stockViewArray().size(), 6u);
    EXPECT_EQ(grid->tagId(), 0);
    EXPECT_EQ(cell(5).geometry(), QRect(400, 400, 400, 200));
}

TEST_F(MultipleColumnsGridTest, FrameIsBlueWhileHighlighted) {
    grid->reFlashNewStockArray({"A", "B"});
    const QImage image = grid->grab().toImage();
    // The highlighted frame is two points wide on a path inset by one, clipped to the path: the pixel at
    // x = 1 of the first cell is wholly frame; the other cell's thin frame is in the normal colour.
    EXPECT_TRUE(sameRgb(pixel(image, 1, 150), KQStockDtailWithMultipleColumnsViewCell::kEditorColor, 8));
    // The second cell starts at x = 400, so 401 is its pixel 1, the same place as in the first
    // cell.
    const QColor other = pixel(image, 401, 150);
    EXPECT_FALSE(sameRgb(other, KQStockDtailWithMultipleColumnsViewCell::kEditorColor, 40));
    // Half separator and half background fits a line one point wide around x = 1: it reaches from
    // 0.5 to 1.5 and so covers half of the pixel from 1 to 2.
    EXPECT_TRUE(sameRgb(other, mix(skinColor("g-seperator", 0), skinColor("g-background1", 0), 0.5), 8));
}

TEST_F(MultipleColumnsGridTest, WheelAndRightClicksEndAtTheGrid) {
    grid->reFlashNewStockArray({"A"});
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.get(), &wheel);
    // Qt offers an ignored wheel or context menu event to the parent widget. Accepting both keeps
    // them from whatever the grid is placed in.
    EXPECT_TRUE(wheel.isAccepted());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10), Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &menu);
    EXPECT_TRUE(menu.isAccepted());
}

}  // namespace
}  // namespace kq::test
