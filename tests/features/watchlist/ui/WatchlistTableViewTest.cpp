#include "ScreenTest.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest/QTest>

namespace kq::test {
namespace {

using Range = JZVFavorContractTableView::Range;

class WatchlistTableViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // A table of `rows` records showing `visible` whole rows.
    void make(int rows, int visible) {
        JZVFavorContractTableView::Models models;
        for (int i = 0; i < rows; ++i) {
            auto model = std::make_shared<JZVFavorContractModel>();
            model->setItemCode("E" + std::to_string(10000 + i));
            models.push_back(std::move(model));
        }
        m_table.setDataSoruce(std::move(models));
        m_table.resize(300, visible * JZVFavorContractTableView::kRowHeight);
        m_table.show();
        m_table.reloadData();
        QApplication::processEvents();
    }
    void scrollTo(int row) {
        m_table.tableView()->verticalScrollBar()->setValue(row);
        QApplication::processEvents();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    JZVFavorContractTableView m_table;
};

TEST_F(WatchlistTableViewTest, RequestWindowsFollowTheScrollDirection) {
    make(100, 15);
    EXPECT_EQ(m_table.makeRequestRange(), (Range{0, 15}));
    EXPECT_EQ(m_table.makePreRequestRange(), (Range{0, 30}));
    scrollTo(40);
    EXPECT_EQ(m_table.makeRequestRange(), (Range{40, 15}));
    EXPECT_EQ(m_table.makePreRequestRange(), (Range{40, 30}));
    scrollTo(20);  // scrolled up: one page above
    EXPECT_EQ(m_table.makePreRequestRange(), (Range{5, 30}));
    scrollTo(85);
    EXPECT_EQ(m_table.makeRequestRange(), (Range{85, 15}));
    EXPECT_EQ(m_table.makePreRequestRange(), (Range{85, 15}));
}

TEST_F(WatchlistTableViewTest, AnEmptyListAsksForNothing) {
    make(0, 15);
    EXPECT_EQ(m_table.makeRequestRange(), (Range{0, 0}));
    EXPECT_EQ(m_table.makePreRequestRange(), (Range{0, 0}));
}

TEST_F(WatchlistTableViewTest, OnlyRowsNearTheEdgeScrollToTheTop) {
    make(100, 20);
    scrollTo(10);
    EXPECT_FALSE(m_table.scrollRowToVisible(20));
    EXPECT_TRUE(m_table.scrollRowToVisible(11));
    EXPECT_EQ(m_table.makeRequestRange().location, 11);
    scrollTo(10);
    EXPECT_TRUE(m_table.scrollRowToVisible(29));
    scrollTo(0);
    EXPECT_FALSE(m_table.scrollRowToVisible(1));
    EXPECT_FALSE(m_table.scrollRowToVisible(-1));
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
    QStandardItemModel model(3, 1);
    PortfolioTableView table;
    table.setModel(&model);
    table.resize(200, 300);
    table.show();
    QApplication::processEvents();
    OutsideRowsRefused delegate;
    table.setExtendDelegate(&delegate);
    const QRect first = table.visualRect(model.index(0, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
    const QPoint below(first.center().x(), table.viewport()->height() - 2);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(delegate.asked, (std::vector<int64_t>{0, -1}));
    EXPECT_EQ(delegate.clicked, (std::vector<int64_t>{0}));
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);  // the refused click left it alone

    table.setExtendDelegate(nullptr);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(table.selectionModel()->selectedRows().isEmpty());  // the standard table clears it
}

}  // namespace
}  // namespace kq::test
