#include "ScreenTest.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test {
namespace {

// Rows of every kind of cell the lists draw: left, right and centred texts in several colours, Chinese
// names, a text too wide for its column and the delayed-quote mark.
class Rows : public QuoteTableDataSource {
public:
    int64_t numberOfRows() const override { return 40; }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        ++fills;
        if (identifier == "code") {
            cell.setString(QString("E%1").arg(row, 5, 10, QChar('0')));
            cell.setDelay(row % 5 == 0);
        } else if (identifier == "name") {
            cell.setString(row % 3 == 0 ? QString("长和实业控股有限公司 %1").arg(row) : QString("汇丰 %1").arg(row));
            cell.setAlignment(KQTableCellViewLayer::kAlignmentCenter);
        } else {
            cell.setString(QString::number(10 + row * 0.37, 'f', 3));
            cell.setAlignment(KQTableCellViewLayer::kAlignmentRight);
            cell.setColor(ThemeColors::colorWithValue(row % 2 ? 1 : -1));
        }
    }
    int fills = 0;  // cells filled, by paints and the model alike
};

class MarketQuoteTableViewTest : public ScreenTest {
protected:
    // The flashes stand still: every paint draws them at the same colour.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    static std::vector<TableColumn> columns() {
        std::vector<TableColumn> result;
        for (const char* identifier : {"code", "name", "price", "change"}) {
            TableColumn column;
            column.identifier = identifier;
            column.title = identifier;
            column.width = column.minWidth = column.maxWidth = 90;
            result.push_back(column);
        }
        return result;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Rows rows;
};

// The list's table paints its cells itself; with no bands and no selection its picture is the item view's.
TEST_F(MarketQuoteTableViewTest, PaintsTheCellsAsTheItemViewDoes) {
    MarketQuoteTableView list(&rows);
    list.setBands({});
    QuoteTableView plain(&rows);
    for (QuoteTableView* table : {static_cast<QuoteTableView*>(&list), &plain}) {
        table->setColumns(columns());
        table->resize(400, 300);
        table->show();
        table->flashCell(3, "price", QColor(246, 202, 206));
        table->flashCell(4, "name", QColor(180, 235, 179));
    }
    QApplication::processEvents();
    const QImage listImage = list.viewport()->grab().toImage();
    const QImage plainImage = plain.viewport()->grab().toImage();
    ASSERT_EQ(listImage.size(), plainImage.size());
    int differing = 0;
    for (int y = 0; y < listImage.height(); ++y) {
        for (int x = 0; x < listImage.width(); ++x) {
            differing += listImage.pixel(x, y) != plainImage.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // A second paint draws from the kept glyphs: the same picture.
    EXPECT_EQ(list.viewport()->grab().toImage(), listImage);
}

// A part of the table repainted alone shows the same cells and grid as the whole.
TEST_F(MarketQuoteTableViewTest, APartialRepaintMatchesTheWhole) {
    MarketQuoteTableView list(&rows);
    list.setColumns(columns());
    list.resize(400, 300);
    list.show();
    QApplication::processEvents();
    const QImage whole = list.viewport()->grab().toImage();
    const QRect part(100, 50, 120, 60);
    const QImage partial = list.viewport()->grab(part).toImage();
    EXPECT_EQ(partial, whole.copy(part));
}

// A repaint of cells that lie apart (a push's changed prices in rows far from each other) fills and draws
// those cells alone, not every cell of the rectangle around them, and draws them as a whole repaint does.
TEST_F(MarketQuoteTableViewTest, ARepaintOfScatteredCellsFillsThoseCellsAlone) {
    MarketQuoteTableView list(&rows);
    list.setColumns(columns());
    list.resize(400, 300);
    list.show();
    QApplication::processEvents();
    const QImage whole = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto cell = [&](int row, int column) {
        return QRect(list.columnViewportPosition(column), list.rowViewportPosition(row),
                     list.columnWidth(column), list.rowHeight(row));
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        int fills;
    };
    const std::vector<Case> cases = {
        {"one cell", {{2, 2}}, 1},
        {"two cells of one row", {{1, 0}, {1, 3}}, 2},
        {"corners of the view", {{0, 0}, {8, 3}}, 2},
        {"three rows apart", {{1, 2}, {4, 2}, {7, 3}}, 3},
    };
    const QColor unpainted(0xFF, 0x00, 0xFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRegion region;
        for (const auto& [row, column] : c.cells)
            region += cell(row, column);
        // Only the region is painted into the image, at its place; the rest keeps the colour it was filled
        // with.
        QImage image(whole.size(), QImage::Format_RGB32);
        image.fill(unpainted);
        rows.fills = 0;
        list.viewport()->render(&image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        EXPECT_EQ(rows.fills, c.fills);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb expected = region.contains(QPoint(x, y)) ? whole.pixel(x, y) : unpainted.rgb();
                differing += image.pixel(x, y) != expected;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace kq::test
