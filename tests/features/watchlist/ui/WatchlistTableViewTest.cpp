#include "ScreenTest.h"
#include "support/PaintedRegion.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QScreen>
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
    QWidget* viewport = m_table.tableView()->viewport();
    viewport->installEventFilter(&damage);
    const auto rowRect = [&](int row) {
        return m_table.tableView()->visualRect(m_table.tableView()->model()->index(row, 0));
    };
    const auto reload = [&](int row) {
        damage.region = QRegion();
        m_table.reloadRow(row);
        QApplication::processEvents();
    };
    auto& models = m_table.dataSoruce();

    reload(2);  // nothing changed
    EXPECT_TRUE(damage.region.isEmpty());

    models[3]->setZdf(6.25f);  // no flash: the lower line's values only
    reload(3);
    const QRect row3 = rowRect(3);
    EXPECT_FALSE(damage.region.isEmpty());
    EXPECT_TRUE((damage.region - row3).isEmpty()) << "repainted outside the row";
    EXPECT_LT(damage.region.boundingRect().width(), row3.width() / 2) << "repainted more than the values";
    EXPECT_GE(damage.region.boundingRect().top(), row3.center().y()) << "repainted the upper line";
    EXPECT_EQ(shownViewport(m_table), freshViewport(m_table));

    models[4]->setNominal(10.75f);  // a price move that flashes: the whole row's background changes
    models[4]->setZde(0.75f);
    models[4]->setRise(1);
    reload(4);
    EXPECT_EQ(damage.region, QRegion(rowRect(4)));
    EXPECT_EQ(shownViewport(m_table), freshViewport(m_table));

    damage.region = QRegion();
    m_clock->advance(JZVFavorContractTableView::kFlashDuration);
    QApplication::processEvents();
    EXPECT_EQ(damage.region, QRegion(rowRect(4))) << "the flash's end repaints its row only";
    EXPECT_EQ(shownViewport(m_table), freshViewport(m_table));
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
