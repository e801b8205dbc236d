#include "ScreenTest.h"

#include "marketdata/port/MarketDataPort.h"
#include "platform/ManualClock.h"
#include "support/PortLookups.h"
#include "ui/KQTableHeaderView.h"
#include "ui/OwnerTimers.h"
#include "ui/Window.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

// The market data as far as the base table uses it: every channel held is written down as it opens and
// as its holder lets it go.
class RecordingPort : public test::PortLookups {
public:
    struct Sent {
        std::string code;
        int8_t action;
        int32_t channel;
        bool operator==(const Sent&) const = default;
    };

    KQSubscription subscribe(QuoteInterest interest, QuoteHandler) override {
        for (const auto& code : interest.codes) {
            for (const int16_t channel : interest.channels)
                sent.push_back({code, 1, channel});
        }
        return KQSubscription([this, interest] {
            for (const auto& code : interest.codes) {
                for (const int16_t channel : interest.channels)
                    sent.push_back({code, 0, channel});
            }
        });
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}

    std::vector<Sent> sent;
};

using Sent = RecordingPort::Sent;

// A list screen of `rows` rows over the given columns, each 80 wide unless configured.
class ListScreen : public KQBaseTableViewController {
public:
    ListScreen(std::shared_ptr<MarketDataPort> port, int rows,
               std::vector<std::string> columns = {"code", "name", "price"})
        : KQBaseTableViewController(std::move(port)) {
        m_columns = std::move(columns);
        for (int i = 0; i < rows; ++i) {
            dataSource().emplace_back(std::string("E") + std::to_string(10000 + i));
        }
    }

    std::map<std::string, double> widths;
    std::vector<std::pair<std::string, bool>> sorts;
    std::vector<std::string> events;
    int requests = 0;
    int timerTicks = 0;
    bool fillCells = false;
    bool incremental = false;

protected:
    void initialize() override {
        columnIdentifyArray = m_columns;
        KQBaseTableViewController::initialize();
        incrementalRequest = incremental;
    }
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override {
        auto it = widths.find(identifier);
        column.width = it == widths.end() ? 80 : it->second;
        return QString::fromStdString(identifier);
    }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        if (!fillCells) {
            KQBaseTableViewController::updateQuartzCellView(cell, identifier, row);
            return;
        }
        cell.setString(QString::fromStdString(identifier + std::to_string(row)));
    }
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override {
        sorts.emplace_back(identifier, asc);
    }
    void tableViewSelectionDidChangeAtRow(int64_t row) override {
        events.push_back("select " + std::to_string(row));
    }
    void tableViewDoubleActionAtRow(int64_t row) override {
        events.push_back("double " + std::to_string(row));
    }
    void onReturnKeyDownOfRow(int64_t row) override { events.push_back("return " + std::to_string(row)); }
    void startRequest() override { ++requests; }
    void onTimer() override { ++timerTicks; }

private:
    std::vector<std::string> m_columns;
};

class KQBaseTableViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Shows the screen in a window of the size and lays it out.
    void show(ListScreen& screen, QSize size = QSize(400, 24 * 20 + 24)) {
        m_window = std::make_unique<Window>();
        m_window->resize(size);
        m_window->setContentViewController(&screen);
        m_window->show();
        QApplication::processEvents();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingPort> m_manager = std::make_shared<RecordingPort>();
    std::unique_ptr<Window> m_window;
};

TEST_F(KQBaseTableViewControllerTest, DefaultsAfterConstruction) {
    ListScreen screen(m_manager, 0);
    EXPECT_TRUE(screen.columnSortable);
    EXPECT_FALSE(screen.sortable);
    EXPECT_FALSE(screen.incrementalRequest);
    EXPECT_EQ(screen.channelType, 6);
    EXPECT_EQ(screen.timeInterval, 15);
    EXPECT_EQ(screen.oldRange(), (KQBaseTableViewController::RowRange{0, 0}));
    EXPECT_TRUE(screen.subscribeItemCodes().empty());
}

TEST_F(KQBaseTableViewControllerTest, ColumnWidthRules) {
    struct Case {
        double width;
        double elasticity;
        double minimum;
        double maximum;
    };
    for (const Case& c :
         {Case{80, 50, 30, 130}, Case{40, 50, 20, 90}, Case{15, 50, 30, 65}, Case{80, 0, 80, 80}}) {
        ListScreen screen(m_manager, 0, {"a"});
        screen.fElasticity = c.elasticity;
        screen.widths["a"] = c.width;
        screen.view();
        const TableColumn* column = screen.tableView()->column("a");
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->minWidth, c.minimum) << c.width << " " << c.elasticity;
        EXPECT_EQ(column->maxWidth, c.maximum) << c.width << " " << c.elasticity;
        // A column is never narrower than its minimum: the 15-point one shows 30 wide.
        EXPECT_EQ(screen.tableView()->columnWidth(0),
                  static_cast<int>(std::clamp(c.width, c.minimum, c.maximum)));
    }
}

TEST_F(KQBaseTableViewControllerTest, DraggedColumnsStayWithinTheirLimits) {
    ListScreen screen(m_manager, 0, {"a"});
    screen.fElasticity = 50;
    screen.widths["a"] = 80;
    screen.view();
    screen.tableView()->horizontalHeader()->resizeSection(0, 500);
    EXPECT_EQ(screen.tableView()->columnWidth(0), 130);
    screen.tableView()->horizontalHeader()->resizeSection(0, 2);
    EXPECT_EQ(screen.tableView()->columnWidth(0), 30);
}

TEST_F(KQBaseTableViewControllerTest, RequestRangeBeforeAnythingIsLaidOut) {
    ListScreen many(m_manager, 100);
    many.view();
    EXPECT_EQ(many.makeRequestRange(), (KQBaseTableViewController::RowRange{0, 30}));
    ListScreen few(m_manager, 12);
    few.view();
    EXPECT_EQ(few.makeRequestRange(), (KQBaseTableViewController::RowRange{0, 12}));
}

TEST_F(KQBaseTableViewControllerTest, RequestRangeFollowsTheVisibleRows) {
    ListScreen screen(m_manager, 100);
    show(screen);
    QuoteTableView* table = screen.tableView();
    table->verticalScrollBar()->setValue(40 * QuoteTableView::kRowHeight);
    // A row cut by the bottom edge counts as visible.
    const int lastVisible = table->rowAt(table->viewport()->height() - 1);
    const auto range = screen.makeRequestRange();
    EXPECT_EQ(range.location, 40);
    EXPECT_EQ(range.length, lastVisible - 40 + 1);
    EXPECT_GE(range.length, 20);
}

TEST_F(KQBaseTableViewControllerTest, ScrollingAsksOnceAtRestAndNotForTheSameRows) {
    ListScreen screen(m_manager, 100);
    screen.incremental = true;
    show(screen);
    QScrollBar* bar = screen.tableView()->verticalScrollBar();
    bar->setValue(10 * QuoteTableView::kRowHeight);
    bar->setValue(20 * QuoteTableView::kRowHeight);
    m_clock->advance(200ms);
    EXPECT_EQ(screen.requests, 0);
    m_clock->advance(100ms);
    EXPECT_EQ(screen.requests, 1);
    EXPECT_EQ(screen.oldRange().location, 20);

    // A live drag asks nothing until it ends.
    emit bar->sliderPressed();
    bar->setValue(50 * QuoteTableView::kRowHeight);
    m_clock->advance(1s);
    EXPECT_EQ(screen.requests, 1);
    bar->setValue(20 * QuoteTableView::kRowHeight);  // back to the rows already asked for
    emit bar->sliderReleased();
    m_clock->advance(1s);
    EXPECT_EQ(screen.requests, 1);
}

TEST_F(KQBaseTableViewControllerTest, FirstHeaderClickSortsDescending) {
    ListScreen screen(m_manager, 3);
    screen.sortable = true;
    screen.exceptSortableArray = {"name"};
    screen.view();
    KQTableHeaderView* header = screen.tableView()->headerView();

    screen.tableViewDidClickTableColumn(2);  // price
    EXPECT_EQ(screen.sorts.back(), (std::pair<std::string, bool>{"price", false}));
    EXPECT_EQ(header->column(2)->indicator, TableColumn::Indicator::Descending);
    screen.tableViewDidClickTableColumn(2);
    EXPECT_EQ(screen.sorts.back(), (std::pair<std::string, bool>{"price", true}));
    EXPECT_EQ(header->column(2)->indicator, TableColumn::Indicator::Ascending);

    screen.tableViewDidClickTableColumn(0);  // another column clears the first
    EXPECT_EQ(screen.sorts.back(), (std::pair<std::string, bool>{"code", false}));
    EXPECT_EQ(header->column(2)->indicator, TableColumn::Indicator::None);
    EXPECT_TRUE(header->column(2)->ascending);

    screen.tableViewDidClickTableColumn(1);  // excepted: nothing moves
    EXPECT_EQ(screen.sorts.size(), 3u);
    EXPECT_EQ(header->column(0)->indicator, TableColumn::Indicator::Descending);
}

TEST_F(KQBaseTableViewControllerTest, AClickOnTheHeaderSorts) {
    ListScreen screen(m_manager, 3);
    screen.sortable = true;
    show(screen);
    KQTableHeaderView* header = screen.tableView()->headerView();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(screen.sorts.size(), 1u);
    EXPECT_EQ(screen.sorts.back(), (std::pair<std::string, bool>{"name", false}));
}

TEST_F(KQBaseTableViewControllerTest, UnsortableTablesKeepTheirDefaultArrow) {
    ListScreen screen(m_manager, 3);
    screen.view();
    screen.setDefaultSortableColumnWithIdentifier("price", true);
    screen.tableViewDidClickTableColumn(2);
    EXPECT_TRUE(screen.sorts.empty());
    EXPECT_EQ(screen.tableView()->headerView()->column(2)->indicator, TableColumn::Indicator::Ascending);
    screen.setDefaultSortableColumnWithIdentifier("code");
    EXPECT_EQ(screen.tableView()->headerView()->column(0)->indicator, TableColumn::Indicator::Descending);
}

TEST_F(KQBaseTableViewControllerTest, ChannelDiffClosesTheLeavingOpensTheComing) {
    ListScreen screen(m_manager, 0);
    screen.updateChannelWithStockCodes({"A", "B", "C"});
    EXPECT_EQ(m_manager->sent, (std::vector<Sent>{{"A", 1, 6}, {"B", 1, 6}, {"C", 1, 6}}));
    m_manager->sent.clear();

    screen.updateChannelWithStockCodes({"B", "C", "D"});
    EXPECT_EQ(m_manager->sent, (std::vector<Sent>{{"A", 0, 6}, {"D", 1, 6}}));
    EXPECT_EQ(screen.subscribeItemCodes(), (std::vector<std::string>{"B", "C", "D"}));
    m_manager->sent.clear();

    screen.updateChannelWithStockCodes({});
    EXPECT_TRUE(m_manager->sent.empty());
    EXPECT_EQ(screen.subscribeItemCodes().size(), 3u);

    // A change of channel type meanwhile closes what was opened, not a channel nobody holds.
    screen.channelType = 1;
    screen.closeAllChannel();
    EXPECT_EQ(m_manager->sent, (std::vector<Sent>{{"B", 0, 6}, {"C", 0, 6}, {"D", 0, 6}}));
    EXPECT_TRUE(screen.subscribeItemCodes().empty());
    m_manager->sent.clear();
    screen.closeAllChannel();
    EXPECT_TRUE(m_manager->sent.empty());
}

TEST_F(KQBaseTableViewControllerTest, MadeWithoutItsPortItFailsLoudly) {
    EXPECT_THROW(ListScreen(nullptr, 0), std::invalid_argument);
    // A table that reads no market data has no port to fall back on when it is asked to open channels.
    KQBaseTableViewController portless;
    EXPECT_THROW(portless.subscribChannelWithStockCodes({"E00700"}), std::invalid_argument);
    EXPECT_THROW(portless.updateChannelWithStockCodes({"E00700"}), std::invalid_argument);
}

TEST_F(KQBaseTableViewControllerTest, ChannelsHeldEndWithTheScreen) {
    {
        ListScreen screen(m_manager, 0);
        screen.subscribChannelWithStockCodes({"E00700"});
        EXPECT_EQ(m_manager->sent, (std::vector<Sent>{{"E00700", 1, 6}}));
        EXPECT_TRUE(screen.subscribeItemCodes().empty());  // holding alone records nothing
    }
    EXPECT_EQ(m_manager->sent, (std::vector<Sent>{{"E00700", 1, 6}, {"E00700", 0, 6}}));
}

TEST_F(KQBaseTableViewControllerTest, VisibleCodesInRowOrder) {
    ListScreen screen(m_manager, 100);
    EXPECT_TRUE(screen.getVisibleCellsStockCode([](int64_t) { return std::string("X"); }).empty());
    show(screen);
    screen.tableView()->verticalScrollBar()->setValue(5 * QuoteTableView::kRowHeight);
    const auto codes = screen.getVisibleCellsStockCode([](int64_t row) -> std::optional<std::string> {
        if (row == 6) {
            return std::nullopt;
        }
        return "E" + std::to_string(row);
    });
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], "E5");
    EXPECT_EQ(codes[1], "E7");
}

TEST_F(KQBaseTableViewControllerTest, RefreshTimerRepeatsUntilStopped) {
    ListScreen screen(m_manager, 0);
    screen.timeInterval = 2;
    screen.startTimer();
    screen.startTimer();  // restarting keeps one timer
    m_clock->advance(5s);
    EXPECT_EQ(screen.timerTicks, 2);
    screen.stopTimer();
    m_clock->advance(10s);
    EXPECT_EQ(screen.timerTicks, 2);
    EXPECT_FALSE(screen.isTimerRunning());
}

TEST_F(KQBaseTableViewControllerTest, RowHooksIgnoreRowsOutsideTheItems) {
    ListScreen screen(m_manager, 3);
    show(screen);
    screen.tableViewDoubleAction(5);
    screen.insertNewline(-1);
    screen.tableViewSelectionDidChange(3);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_FALSE(screen.tableViewShouldSelectRow(3));
    EXPECT_FALSE(screen.tableViewShouldSelectRow(-1));

    screen.tableView()->setFocus();
    screen.tableView()->selectRow(1);
    QTest::keyClick(screen.tableView(), Qt::Key_Return);
    EXPECT_EQ(screen.events, (std::vector<std::string>{"select 1", "return 1"}));
}

TEST_F(KQBaseTableViewControllerTest, SelectingAtEdgeOfVisibleRowsAsksOnce) {
    ListScreen screen(m_manager, 100);
    show(screen);
    screen.tableView()->verticalScrollBar()->setValue(10 * QuoteTableView::kRowHeight);
    const auto visible = screen.tableView()->rowsInVisibleRect();
    ASSERT_EQ(visible.location, 10);
    EXPECT_TRUE(screen.tableViewShouldSelectRow(12));  // strictly inside
    m_clock->advance(1s);
    EXPECT_EQ(screen.requests, 0);
    EXPECT_TRUE(screen.tableViewShouldSelectRow(9));
    m_clock->advance(299ms);
    EXPECT_EQ(screen.requests, 0);
    m_clock->advance(1ms);
    EXPECT_EQ(screen.requests, 1);
    EXPECT_TRUE(screen.tableViewShouldSelectRow(10));
    EXPECT_TRUE(screen.tableViewShouldSelectRow(visible.location + visible.length));
    m_clock->advance(1s);
    EXPECT_EQ(screen.requests, 2);  // the second replaced the first within the delay
}

TEST_F(KQBaseTableViewControllerTest, ReloadKeepsTheSelectedRowIndex) {
    ListScreen screen(m_manager, 10);
    show(screen);
    screen.tableView()->selectRow(4);
    screen.dataSource().erase(screen.dataSource().begin());
    screen.reloadDataKeepingSelection();
    EXPECT_EQ(screen.tableView()->selectedRow(), 4);
    EXPECT_EQ(screen.tableView()->model()->rowCount(), 9);
}

TEST_F(KQBaseTableViewControllerTest, PlaceholderTextInEveryCellOfAPlainScreen) {
    ListScreen screen(m_manager, 2);
    screen.view();
    QAbstractItemModel* model = screen.tableView()->model();
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "test");
}

}  // namespace
}  // namespace kq
