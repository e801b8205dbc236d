/*
 * Draws a day chart in an offscreen-driven window and checks what its corporate-action marks do
 * under the mouse: a bubble on hover, a popover table on click. Bars, records and the manual clock
 * are built by hand, so positions and timings are known in advance. The mark tests start from
 * showDayChart(), whose drawing pass gives the marks their rectangles, then send mouse events to
 * those rectangles. The table tests skip the chart and drive the table's controller directly. The
 * index that links the two halves is a record's position in the whole list, not its position among
 * the marks.
 */
#include "features/chart/core/KQPowerDataWording.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/core/KlineTrendDic.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/VQPowerDataContentViewContoller.h"
#include "features/chart/ui/VQPowerDataTableCellView.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/Popover.h"
#include "ui/controls/XQTipsView.h"
#include "../core/PowerRecords.h"
#include "ScreenTest.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::record;

using namespace std::chrono_literals;

// Packs a day into the decimal form the bars and records use: 2 January 2024 becomes 2024 * 10000
// + 1 * 100 + 2 = 20240102. Such numbers sort in date order, but adding 1 to one does not carry
// into the next month.
int32_t dateNumber(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    return static_cast<int32_t>(ymd.year()) * 10000 +
           static_cast<int32_t>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
}

// `count` weekdays from Tuesday 2 January 2024.
std::vector<DayBarDiao> weekdayBars(int count) {
    std::vector<DayBarDiao> bars;
    auto day = std::chrono::sys_days{std::chrono::year{2024} / 1 / 2};
    // The day advances in the loop header, so the weekend `continue` still moves on. Bars 0 to 3
    // are 2 to 5 January and bar 4 is Monday the 8th. A count of zero or less gives no bars.
    for (; static_cast<int>(bars.size()) < count; day += std::chrono::days{1}) {
        const std::chrono::weekday w{day};
        if (w == std::chrono::Saturday || w == std::chrono::Sunday) {
            continue;
        }
        DayBarDiao bar;
        bar.setDate(dateNumber(day));
        // The size is read before this bar is pushed, so it is the bar's own index: opens run 10,
        // 11, 12, 13, 14 and start again at 10 with bar 5. The changing prices give the chart a
        // range to scale to.
        const auto base = static_cast<float>(10 + bars.size() % 5);
        bar.setOpen(base);
        bar.setHigh(base + 1);
        bar.setLow(base - 1);
        bar.setClose(base + 0.5f);
        bar.setShare(100);
        bars.push_back(bar);
    }
    return bars;
}

class PowerDataMarksTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Installed before the view is built and removed in TearDown only after the view is gone,
        // so the view's whole life falls under the manual clock.
        OwnerTimers::setClock(m_clock);
        // Inside a window, as on the chart screen: presses the view leaves go on up to its parents.
        m_window = std::make_unique<QWidget>();
        m_window->resize(820, 520);
        m_view = std::make_unique<KlineView>(KlineItem::kModeFull, m_window.get());
        m_view->setGeometry(10, 10, 800, 500);
        m_window->show();
    }
    void TearDown() override {
        // The view goes before its parent window. The window deletes the children it still has, so
        // the reverse order would leave m_view holding a deleted widget and free it twice.
        m_view.reset();
        m_window.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Twelve events of 2023 before the bars, then a bonus with a dividend, a rights issue and a dividend
    // under bars 5, 15 and 25, and a record without a date last: the third mark stands for record 14.
    static KlineItemKline::PowerList mainlandRecords(const std::vector<DayBarDiao>& bars) {
        // Needs at least 26 bars, since bars[25] is read. The list ends up with 16 records: 0 to
        // 11 are the events of 2023 (month 3 gives 20230315), 12 to 14 lie under bars, and 15 has
        // no date.
        KlineItemKline::PowerList records;
        for (int month = 1; month <= 12; ++month) {
            records.push_back(record(20230000 + month * 100 + 15, 0, 0, 0, 0.1f * static_cast<float>(month)));
        }
        records.push_back(record(bars[5].date(), 0.3f, 0, 0, 0.25f));
        records.push_back(record(bars[15].date(), 0, 0.3f, 8.5f, 0));
        records.push_back(record(bars[25].date(), 0, 0, 0, 0.4f));
        records.push_back(record(0, 1, 0, 0, 0));
        return records;
    }

    std::shared_ptr<KlineItemRK> showDayChart(const std::string& code = "B600000") {
        // The same bars feed both the records and the chart, which is what makes the dates of
        // records 12 to 14 match drawn bars.
        const auto bars = weekdayBars(40);
        auto item = std::make_shared<KlineItemRK>(code, KlineItem::kModeFull);
        item->setType(1);
        item->setPowerData(mainlandRecords(bars));
        m_view->setKlineItem(item);
        item->setKlineDataWithData(bars, false);
        m_view->grab();  // one drawing pass places the marks
        return item;
    }

    // Takes a point in the view's coordinates. sendEvent delivers the move before it returns, so a
    // test can check the result on its next line; the real pointer stays where it is.
    void move(QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, m_view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &event);
    }
    static QPointF centre(const ChartRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // Searches all levels below the view and leaves out bubbles that exist but are no longer
    // shown, so the count is of what a user would see.
    std::vector<XQTipsView*> bubbles() const {
        std::vector<XQTipsView*> found;
        // The bubble class has no meta-object of its own: told apart by its C++ type.
        for (QWidget* child : m_view->findChildren<QWidget*>()) {
            auto* bubble = dynamic_cast<XQTipsView*>(child);
            if (bubble && bubble->isShown()) {
                found.push_back(bubble);
            }
        }
        return found;
    }
    void advance(std::chrono::milliseconds by) {
        // Small steps let a timer that is started by another one fire within the same call. The
        // time is rounded up to a whole step: 25 ms runs three steps, 30 ms.
        for (auto done = 0ms; done < by; done += 10ms) {
            m_clock->advance(10ms);
        }
        // No event loop runs here, so objects released with deleteLater() would linger unless
        // their deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<QWidget> m_window;
    // Declared after the window so that it is also destroyed first should TearDown not have run.
    std::unique_ptr<KlineView> m_view;
};

TEST_F(PowerDataMarksTest, MarksStandForTheirRecordsInTheWholeList) {
    const auto item = showDayChart();
    const auto& marks = item->fuquanFrameArray();
    ASSERT_EQ(marks.size(), 3u);
    // Indices count from the start of the whole list, so the first mark is 12 because twelve
    // earlier records take 0 to 11. Counting among the marks would give 0, 1, 2.
    EXPECT_EQ(marks[0].index(), 12);
    EXPECT_EQ(marks[1].index(), 13);
    EXPECT_EQ(marks[2].index(), 14);
}

TEST_F(PowerDataMarksTest, RestingOnAMarkShowsItsWordingOnceAndLeavingTakesItAway) {
    const auto item = showDayChart();
    const auto& mark = item->fuquanFrameArray()[0];
    move(centre(mark.frameValue()));
    XQTipsView* bubble = m_view->powerDataTipsView();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->contentLabel()->text().toStdString(),
              *KQPowerDataWording::powerDataInfo(*item->powerData()[12]));
    EXPECT_EQ(bubble->parentWidget(), m_view.get());
    EXPECT_EQ(m_view->cursor().shape(), Qt::PointingHandCursor);
    // This index is the position among the marks, unlike the record index 12 used for the wording
    // above.
    EXPECT_EQ(item->hoveredMarkIndex(), 0);
    // Kept between the item's left and right edges, beside the mark.
    EXPECT_GE(bubble->x(), static_cast<int>(item->m_x()));
    EXPECT_LE(bubble->geometry().right(), static_cast<int>(item->m_maxX()));

    // Moving over the same mark shows no second bubble.
    move(centre(mark.frameValue()) + QPointF(1, 1));
    EXPECT_EQ(bubbles().size(), 1u);

    move(QPointF(400, 100));
    // The cursor and the hovered mark are checked before any clock time passes; the bubble is
    // checked only after 400 ms, which leaves it time to go.
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(item->hoveredMarkIndex(), KlineItemKline::kNoIndex);
    advance(400ms);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_FALSE(m_view->powerDataTipsView());
}

TEST_F(PowerDataMarksTest, TheLatestSignalsDiscShowsTheSignalsSummary) {
    const auto item = showDayChart();
    TradingSignalInList signal;
    // Bar 30 carries no corporate action, so the signal's date does not coincide with that of a
    // mark.
    signal.m_date = item->kline_data()->date(30);
    signal.m_type = "B";
    signal.m_price = "10.5";
    signal.m_num = 7;
    item->setTrendDic(
        std::make_shared<const KlineTrendDic>(KlineTrendDic::convertTrendSignalArrToDictionary({signal})));
    // The disc is placed while drawing, so a second pass is needed now that the signals are set.
    m_view->grab();
    const ChartRect disc = item->turnoverSignRect();
    ASSERT_GT(disc.width, 0);

    // From a mark straight onto the disc: the mark's bubble goes and the disc's comes in the same move.
    move(centre(item->fuquanFrameArray()[2].frameValue()));
    XQTipsView* markBubble = m_view->powerDataTipsView();
    ASSERT_TRUE(markBubble);
    move(centre(disc));
    XQTipsView* discBubble = m_view->powerDataTipsView();
    ASSERT_TRUE(discBubble);
    EXPECT_NE(discBubble, markBubble);
    EXPECT_EQ(discBubble->contentLabel()->text().toStdString(), item->getTrendShowTips(signal));
    // The comparison above would pass for whatever text getTrendShowTips() returns; this one pins
    // a word that must be in it.
    EXPECT_NE(discBubble->contentLabel()->text().indexOf(QString::fromUtf8("转多")), -1);
    advance(400ms);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles().front(), discBubble);
}

TEST_F(PowerDataMarksTest, AClickOnAMarkOpensTheTableAtItsRecord) {
    const auto item = showDayChart();
    const QPointF at = centre(item->fuquanFrameArray()[2].frameValue());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at.toPoint());
    Popover* popover = m_view->powerDataPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    // Under the 5-point square at the click point.
    EXPECT_EQ(popover->geometry().topLeft(), m_view->mapToGlobal(at.toPoint() + QPoint(0, 5)));
    auto* content = m_view->powerDataContent();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->stockCode(), "B600000");
    EXPECT_EQ(content->selectedIndex(), 14);
    QTableWidget* table = content->tableView();
    // One row for each record, including the undated one that has no mark on the chart: 12 + 3 +
    // 1.
    EXPECT_EQ(table->rowCount(), 16);
    const auto selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 14);

    // A click elsewhere in the window closes it.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(400, 100));
    // The popover is hidden, not destroyed, by the click: the pointer is used again here and
    // compared below.
    EXPECT_FALSE(popover->isShown());
    // A click beside the marks opens nothing new.
    EXPECT_EQ(m_view->powerDataPopover(), popover);
}

// The table's cases: which row is selected and in view, what a row shows, and a row that wraps.
struct TableCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int records;
    // Zero-based row, which must be below `records` because it also indexes the list of records.
    int selected;
    // Whether the table must have left its top position to bring the row into view.
    bool scrolled;
};

class PowerDataTableTest : public test::ScreenTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(PowerDataTableTest, SelectsTheRowAndScrollsItIntoView) {
    const TableCase& c = GetParam();
    KlineItemKline::PowerList records;
    for (int i = 0; i < c.records; ++i) {
        // Thirty records end at 20240131; a larger case would run past January into numbers that
        // are not dates.
        records.push_back(record(20240102 + i, 0, 0, 0, 0.05f * static_cast<float>(i + 1)));
    }
    VQPowerDataContentViewContoller controller;
    controller.setStockCode("B600000");
    controller.setDataSource(records);
    controller.setSelectedIndex(c.selected);
    QWidget* view = controller.view();
    view->show();
    QTableWidget* table = controller.tableView();
    ASSERT_EQ(table->rowCount(), c.records);
    EXPECT_EQ(table->rowHeight(c.selected), VQPowerDataContentViewContoller::kRowHeight);
    const auto selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), c.selected);
    const QRect row = table->visualRect(table->model()->index(c.selected, 0));
    // The whole row has to lie inside the viewport; a row cut at the edge fails.
    EXPECT_TRUE(table->viewport()->rect().contains(row)) << "the selected row is in view";
    EXPECT_EQ(table->verticalScrollBar()->value() > 0, c.scrolled);
    // The cast is unchecked, and the assertion after it catches only a missing cell, not one of
    // another class.
    auto* cell = static_cast<VQPowerDataTableCellView*>(table->cellWidget(c.selected, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLabel()->text().toStdString(),
              *KQPowerDataWording::singleLinepowerDataInfo(*records[static_cast<size_t>(c.selected)]));
    EXPECT_EQ(cell->contentLabel()->x(), VQPowerDataTableCellView::kLeftInset);
}

// Three rows need no scrolling; in thirty, row 2 is still visible from the top while row 25 is
// not. The second case therefore shows that a long list alone does not cause scrolling.
INSTANTIATE_TEST_SUITE_P(Rows, PowerDataTableTest,
                         ::testing::Values(TableCase{"ThirdOfThree", 3, 2, false},
                                           TableCase{"ThirdOfMany", 30, 2, false},
                                           TableCase{"FarDownTheList", 30, 25, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerDataMarksTest, ARecordWithoutADateShowsAnEmptyLineAndALongOneWraps) {
    KlineItemKline::HKPowerList records;
    // Its date is left unset, yet it must keep its row, so that row numbers go on matching record
    // indices.
    auto undated = std::make_shared<THongKongPowerClass>();
    undated->sign = 1;
    undated->parm1 = 0.5f;
    records.push_back(undated);
    auto split = std::make_shared<THongKongPowerClass>();
    split->sign = 3;
    split->parm1 = 1.25f;
    split->parm2 = 1;
    split->parm3 = 10;
    split->todt = 20240315;
    records.push_back(split);
    VQPowerDataContentViewContoller controller;
    controller.setStockCode("E00700");
    controller.setDataSource(records);
    controller.setSelectedIndex(1);
    controller.view()->resize(160, 100);  // narrower than the long line
    controller.view()->show();
    QTableWidget* table = controller.tableView();
    auto* empty = static_cast<VQPowerDataTableCellView*>(table->cellWidget(0, 0));
    auto* full = static_cast<VQPowerDataTableCellView*>(table->cellWidget(1, 0));
    ASSERT_TRUE(empty && full);
    EXPECT_TRUE(empty->contentLabel()->text().isEmpty());
    EXPECT_EQ(full->contentLabel()->text().toStdString(),
              *KQPowerDataWording::singleLinepowerDataInfo(*split));
    QLabel* label = full->contentLabel();
    EXPECT_TRUE(label->wordWrap());
    // heightForWidth() gives the height the text would need at the label's present width. Being
    // above one row proves the wrap, while the next check shows that the label itself does not
    // grow beyond the row.
    EXPECT_GT(label->heightForWidth(label->width()), VQPowerDataContentViewContoller::kRowHeight)
        << "the line wraps";
    EXPECT_EQ(label->height(), VQPowerDataContentViewContoller::kRowHeight) << "within the row";
}

}  // namespace
}  // namespace kq
