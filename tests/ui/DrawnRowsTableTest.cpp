#include "ui/controls/DrawnRowsTable.h"

#include "ScreenTest.h"

#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kq::test {
namespace drawn_rows_table {

class DrawnRowsTableTest : public ScreenTest {};

QImage drawn(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two grabs differ: the bounding box and the first pixel, for the failure message.
std::string differences(const QImage& got, const QImage& expected) {
    if (got.size() != expected.size()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
    }
    QRect box;
    QPoint first(-1, -1);
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != expected.pixel(x, y)) {
                if (first.x() < 0) first = {x, y};
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (first.x() < 0) return {};
    return "differ in " + std::to_string(box.left()) + "," + std::to_string(box.top()) + " to " +
           std::to_string(box.right()) + "," + std::to_string(box.bottom()) + ", first at " +
           std::to_string(first.x()) + "," + std::to_string(first.y()) + ": " +
           QColor(got.pixel(first)).name().toStdString() + " for " +
           QColor(expected.pixel(first)).name().toStdString();
}

struct Table {
    std::vector<QString> titles;
    std::vector<int> widths;
    int rows = 0;
    QSize size;
    int selected = -1;
    bool frame = false;
    int scrolledTo = 0;
};

QString cellText(int row, int column) {
    static const QString texts[] = {QStringLiteral("00700"),
                                    QStringLiteral("腾讯控股有限公司"),
                                    QStringLiteral("买入"),
                                    QStringLiteral("312.400"),
                                    QStringLiteral("A rather long text that is elided"),
                                    QString()};
    return texts[(row + column) % 6];
}

QColor cellColor(int row, int column) {
    return column == 2 ? QColor(237, 78, 70) : (row % 3 == 0 ? QColor(30, 200, 90) : QColor(220, 220, 220));
}

Qt::Alignment cellAlignment(int column) {
    return column == 1   ? Qt::AlignLeft | Qt::AlignVCenter
           : column == 3 ? Qt::AlignRight | Qt::AlignVCenter
                         : Qt::Alignment(Qt::AlignCenter);
}

QFont cellFont(int column) {
    return column == 0 ? Fonts::labelFontOfSize(13) : QFont();
}

// The palette of the rows: the list background under the even rows, the skin's alternate colour under
// the odd ones.
QPalette rowsPalette(QPalette palette) {
    ThemeColors::applyAlternatingRowColors(palette);
    const QColor background = ThemeColors::colorWithName("market-background0");
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
    }
    return palette;
}

// The table view the lists showed, with its header and bars in the cached style's standard palette.
std::unique_ptr<QTableView> viewOf(const Table& t, QStandardItemModel& model) {
    model.clear();
    model.setColumnCount(static_cast<int>(t.titles.size()));
    model.setRowCount(t.rows);
    for (int c = 0; c < model.columnCount(); ++c) {
        model.setHeaderData(c, Qt::Horizontal, t.titles[static_cast<size_t>(c)]);
        model.setHeaderData(c, Qt::Horizontal, QColor(140, 150, 160), Qt::ForegroundRole);
        for (int r = 0; r < t.rows; ++r) {
            auto* item = new QStandardItem(cellText(r, c));
            item->setForeground(cellColor(r, c));
            item->setTextAlignment(cellAlignment(c));
            if (c == 0) item->setFont(cellFont(c));
            model.setItem(r, c, item);
        }
    }
    auto view = std::make_unique<QTableView>();
    view->setModel(&model);
    if (!t.frame) view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(24);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setHighlightSections(false);
    view->setStyle(frameGridTableStyle());
    view->setPalette(rowsPalette(view->palette()));
    const QPalette standard = view->style()->standardPalette();
    for (QWidget* part : std::initializer_list<QWidget*>{
             view->horizontalHeader(), view->horizontalScrollBar(), view->verticalScrollBar()}) {
        part->setStyle(CachedControlsStyle::shared());
        part->setPalette(standard);
    }
    for (size_t c = 0; c < t.widths.size(); ++c)
        view->setColumnWidth(static_cast<int>(c), t.widths[c]);
    view->resize(t.size);
    if (t.selected >= 0) view->selectRow(t.selected);
    return view;
}

std::unique_ptr<DrawnRowsTable> drawnOf(const Table& t) {
    auto table = std::make_unique<DrawnRowsTable>();
    if (!t.frame) {
        // As the lists make it: covered whole by what it draws, nothing painted under it.
        table->setFrameShape(QFrame::NoFrame);
        table->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    table->setFocusPolicy(Qt::NoFocus);
    table->setStyle(frameGridTableStyle());
    table->setPalette(rowsPalette(table->palette()));
    table->setPartsStyle(CachedControlsStyle::shared());
    table->setPartsPalette(table->style()->standardPalette());
    std::vector<DrawnColumn> columns;
    for (size_t c = 0; c < t.titles.size(); ++c)
        columns.push_back({t.titles[c], t.widths[c], Qt::AlignCenter, QColor(140, 150, 160), {}});
    table->setColumns(std::move(columns));
    const int rows = t.rows;
    table->rowCountSource = [rows] { return rows; };
    table->cellSource = [](int row, int column) {
        return DrawnCell{
            cellText(row, column), cellColor(row, column), cellFont(column), cellAlignment(column), {}};
    };
    table->reload();
    table->resize(t.size);
    table->selectRow(t.selected);
    return table;
}

const std::vector<QString> kChinese = {"证券代码", "证券名称", "操作", "委托价格", "委托数量", "状态"};
const std::vector<QString> kEnglish = {"Code", "Name", "Side", "Order Price", "Order Quantity", "Status"};
const std::vector<int> kWidths = {70, 120, 50, 90, 110, 140};

// Drawn by itself, the table has the pixels of the table view the lists and holdings showed: header,
// alternating rows, grid, elided texts, the selected row and both scroll bars, framed and not.
TEST_F(DrawnRowsTableTest, LooksAsTheTableViewItReplaces) {
    const Table cases[] = {
        {kChinese, kWidths, 0, {640, 200}, -1, false, 0},  {kChinese, kWidths, 3, {640, 200}, -1, false, 0},
        {kEnglish, kWidths, 3, {640, 200}, 1, false, 0},   {kChinese, kWidths, 30, {640, 200}, 4, false, 0},
        {kEnglish, kWidths, 30, {400, 150}, 2, false, 0},  {kChinese, kWidths, 30, {400, 150}, 2, true, 0},
        {kChinese, kWidths, 30, {400, 150}, 12, false, 9}, {kEnglish, kWidths, 2, {300, 150}, 0, true, 0},
    };
    int index = 0;
    for (const Table& t : cases) {
        QStandardItemModel model;
        auto view = viewOf(t, model);
        auto table = drawnOf(t);
        view->show();
        table->show();
        QApplication::processEvents();
        if (t.scrolledTo > 0) {
            view->verticalScrollBar()->setValue(t.scrolledTo);
            table->verticalScrollBar()->setValue(t.scrolledTo);
            view->horizontalScrollBar()->setValue(2);
            table->horizontalScrollBar()->setValue(2);
        }
        EXPECT_EQ(table->headerHeight(), view->horizontalHeader()->height()) << "case " << index;
        for (int c = 0; c < table->columnCount(); ++c)
            EXPECT_EQ(table->columnWidth(c), view->columnWidth(c)) << "case " << index << " column " << c;
        EXPECT_EQ(table->verticalScrollBar()->isVisible(), view->verticalScrollBar()->isVisible())
            << "case " << index;
        EXPECT_EQ(table->horizontalScrollBar()->isVisible(), view->horizontalScrollBar()->isVisible())
            << "case " << index;
        const QImage expected = drawn(*view);
        const QImage got = drawn(*table);
        EXPECT_EQ(differences(got, expected), "") << "case " << index;
        if (got != expected) {
            expected.save(QStringLiteral("/tmp/drawn_expected_%1.png").arg(index));
            got.save(QStringLiteral("/tmp/drawn_got_%1.png").arg(index));
        }
        ++index;
    }
}

// Clicks as the lists' table views answered them: a press selects the row, a release over the same row
// is a click (unless a cell takes it), the second click of a double click is a double click only, and the
// header's click is a press and release over the same section.
TEST_F(DrawnRowsTableTest, ClicksSelectAndReportAsTheTableViewDid) {
    const Table t{kChinese, kWidths, 5, {640, 200}, -1, false, 0};
    auto table = drawnOf(t);
    std::vector<std::string> heard;
    table->onRowClicked = [&](int row) { heard.push_back("click " + std::to_string(row)); };
    table->onRowDoubleClicked = [&](int row) { heard.push_back("double " + std::to_string(row)); };
    table->onHeaderClicked = [&](int column) { heard.push_back("header " + std::to_string(column)); };
    table->releaseInCell = [&](int row, int column, const QPoint&) {
        return row == 4 && column == 5;  // a button in the last cell of the last row
    };
    table->show();
    QWidget* rows = table->viewport();
    struct Step {
        std::function<void()> act;
        int selected;
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {[&] { QTest::mouseClick(rows, Qt::LeftButton, {}, table->cellRect(2, 1).center()); },
         2,
         {"click 2"}},
        // What the window system sends for a double click: press, release, double click, release.
        {[&] {
             const QPoint at = table->cellRect(3, 0).center();
             QTest::mouseClick(rows, Qt::LeftButton, {}, at);
             QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
             QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
         },
         3,
         {"click 3", "double 3"}},
        {[&] { QTest::mouseClick(rows, Qt::RightButton, {}, table->cellRect(1, 0).center()); }, 1, {}},
        // Below the rows and right of the columns: nothing is hit.
        {[&] { QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(10, rows->height() - 5)); }, 1, {}},
        {[&] { QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(rows->width() - 3, 5)); }, 1, {}},
        {[&] { QTest::mouseClick(rows, Qt::LeftButton, {}, table->cellRect(4, 5).center()); }, 4, {}},
        {[&] { QTest::mouseClick(rows, Qt::LeftButton, {}, table->cellRect(4, 4).center()); },
         4,
         {"click 4"}},
        {[&] { QTest::mouseClick(table.get(), Qt::LeftButton, {}, table->headerSectionRect(3).center()); },
         4,
         {"header 3"}},
        // A double click on the header: one click.
        {[&] {
             const QPoint at = table->headerSectionRect(2).center();
             QTest::mouseClick(table.get(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(table.get(), Qt::LeftButton, {}, at);
             QTest::mouseRelease(table.get(), Qt::LeftButton, {}, at);
         },
         4,
         {"header 2"}},
        // Pressed on one section, released on the next: no click.
        {[&] {
             QTest::mousePress(table.get(), Qt::LeftButton, {}, table->headerSectionRect(1).center());
             QTest::mouseRelease(table.get(), Qt::LeftButton, {}, table->headerSectionRect(2).center());
         },
         4,
         {}},
        // Pressed on one row, released on another: the press selects, no click.
        {[&] {
             QTest::mousePress(rows, Qt::LeftButton, {}, table->cellRect(0, 0).center());
             QTest::mouseRelease(rows, Qt::LeftButton, {}, table->cellRect(1, 0).center());
         },
         0,
         {}},
    };
    int index = 0;
    for (const Step& step : steps) {
        heard.clear();
        step.act();
        EXPECT_EQ(table->selectedRow(), step.selected) << "step " << index;
        EXPECT_EQ(heard, step.heard) << "step " << index;
        ++index;
    }
    // Rows read again drop the selection; a row out of range selects none.
    table->reload();
    EXPECT_EQ(table->selectedRow(), -1);
    table->selectRow(2);
    table->selectRow(5);
    EXPECT_EQ(table->selectedRow(), -1);
}

// The wheel and the bars scroll by whole rows and columns, the header with the columns; a row asked for is
// brought into view.
TEST_F(DrawnRowsTableTest, ScrollsByRowsAndColumns) {
    const Table t{kEnglish, kWidths, 30, {400, 150}, -1, false, 0};
    auto table = drawnOf(t);
    table->show();
    QApplication::processEvents();
    QScrollBar* rows = table->verticalScrollBar();
    ASSERT_TRUE(rows->isVisible());
    const int shown = rows->pageStep();
    EXPECT_EQ(rows->maximum(), 30 - shown);
    QWheelEvent wheel(QPointF(50, 50), table->viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_EQ(rows->value(), QApplication::wheelScrollLines());
    EXPECT_EQ(table->cellRect(rows->value(), 0).top(), 0);
    EXPECT_TRUE(table->cellRect(0, 0).top() < 0);
    table->scrollToRow(25);
    EXPECT_EQ(rows->value(), 25 - shown + 1);
    table->scrollToRow(2);
    EXPECT_EQ(rows->value(), 2);
    const int before = table->headerSectionRect(2).left();
    table->horizontalScrollBar()->setValue(1);
    EXPECT_EQ(table->headerSectionRect(2).left(), before - kWidths[0]);
    EXPECT_EQ(table->cellRect(2, 1).left(), 0);
}

// Changed cells repaint alone: the paint covers the cells told and nothing else, and cells apart painted in
// one pass give the pixels a whole repaint gives (each painted once, no text drawn over itself).
TEST_F(DrawnRowsTableTest, ChangedCellsRepaintAlone) {
    const Table t{kChinese, kWidths, 6, {640, 200}, 2, false, 0};
    auto table = drawnOf(t);
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    QWidget* viewport = table->viewport();
    const QRegion told = QRegion(table->cellRect(0, 1)) + table->cellRect(4, 3).united(table->cellRect(4, 4));
    const QSize size = viewport->size();
    QImage before(size, QImage::Format_RGB32);
    viewport->render(&before);
    table->cellSource = [](int row, int column) {
        const bool changed =
            (row == 0 && column == 1) || (row == 4 && column == 3) || (row == 4 && column == 4);
        return DrawnCell{changed ? QStringLiteral("9.99") : cellText(row, column),
                         cellColor(row, column),
                         cellFont(column),
                         cellAlignment(column),
                         {}};
    };
    QImage partly = before.copy();
    // Rendered where the region lies: render() puts the region's top left at the offset given.
    viewport->render(&partly, told.boundingRect().topLeft(), told);
    QImage whole(size, QImage::Format_RGB32);
    viewport->render(&whole);
    EXPECT_EQ(differences(partly, whole), "");
    EXPECT_NE(differences(before, whole), "");

    struct PaintLog : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
        QRegion painted;
    } paints;
    QApplication::processEvents();
    viewport->installEventFilter(&paints);
    table->updateCells(0, 1, 0, 1);
    table->updateCells(4, 3, 4, 4);
    table->updateCells(7, 0, 9, 2);  // rows past the last: nothing
    ASSERT_TRUE(pumpEventsUntil([&] { return !paints.painted.isEmpty(); }));
    EXPECT_EQ(paints.painted, told);
    viewport->removeEventFilter(&paints);
}

// A focused table moves its selection with the keys a table view takes, keeping the selected row in view.
// A column widens to its longest cell in the cell's own font, within the item style's margins, and never
// narrows: a column of names shows each name whole.
TEST_F(DrawnRowsTableTest, AColumnWidensToItsLongestCellAndNeverNarrows) {
    DrawnRowsTable table;
    std::vector<DrawnColumn> columns(2);
    columns[0].title = QStringLiteral("Name");
    columns[1].title = QStringLiteral("Code");
    for (DrawnColumn& column : columns)
        column.width = 60;
    table.setColumns(std::move(columns));
    std::vector<QString> names{QStringLiteral("Cheung Wing Group"), QStringLiteral("Hengtai Pharmaceutical")};
    QFont bold = table.font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    table.rowCountSource = [&names] { return static_cast<int>(names.size()); };
    table.cellSource = [&names, bold](int row, int column) {
        DrawnCell cell;
        cell.text = column == 0 ? names[static_cast<size_t>(row)] : QStringLiteral("00001");
        if (row == 1 && column == 0) cell.font = bold;
        return cell;
    };
    table.reload();
    table.widenColumnToCells(0);
    table.widenColumnToCells(1);
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    for (int row = 0; row < table.rowCount(); ++row) {
        const DrawnCell cell = table.cell(row, 0);
        EXPECT_LE(QFontMetrics(cell.font.resolve(table.font())).horizontalAdvance(cell.text) + 2 * margin,
                  table.columnWidth(0))
            << cell.text.toStdString();
    }
    const int wide = table.columnWidth(0);
    EXPECT_GT(wide, QFontMetrics(table.font()).horizontalAdvance(names[1]));
    EXPECT_EQ(table.columnWidth(1), 60);
    names = {QStringLiteral("HK")};
    table.reload();
    table.widenColumnToCells(0);
    EXPECT_EQ(table.columnWidth(0), wide);
}

TEST_F(DrawnRowsTableTest, KeysMoveTheSelectionAsATableViewsDo) {
    const Table t{kEnglish, kWidths, 30, {400, 150}, -1, false, 0};
    auto table = drawnOf(t);
    table->setFocusPolicy(Qt::StrongFocus);
    table->show();
    QApplication::processEvents();
    const int page = table->verticalScrollBar()->pageStep();
    ASSERT_GT(page, 1);
    struct Step {
        Qt::Key key;
        int selected;
    };
    const Step steps[] = {{Qt::Key_Down, 0},  {Qt::Key_Down, 1},           {Qt::Key_Up, 0},
                          {Qt::Key_Up, 0},    {Qt::Key_PageDown, page},    {Qt::Key_End, 29},
                          {Qt::Key_Down, 29}, {Qt::Key_PageUp, 29 - page}, {Qt::Key_Home, 0}};
    for (const Step& step : steps) {
        QTest::keyClick(table.get(), step.key);
        EXPECT_EQ(table->selectedRow(), step.selected) << step.key;
        const QRect shown = table->cellRect(step.selected, 0);
        EXPECT_TRUE(!shown.isEmpty() && table->viewport()->rect().contains(shown)) << step.key;
    }
    table->clearSelection();
    QTest::keyClick(table.get(), Qt::Key_PageDown);
    EXPECT_EQ(table->selectedRow(), 0) << "with no row selected a key selects the first";
    table->clearSelection();
    QTest::keyClick(table.get(), Qt::Key_End);
    EXPECT_EQ(table->selectedRow(), 29) << "and End the last";
}

// The table is one widget over its viewport and two bars: a table view of the same columns makes its two
// headers, each a scroll area of its own, and a corner button besides.
TEST_F(DrawnRowsTableTest, MakesFewerWidgetsThanATableView) {
    const Table t{kChinese, kWidths, 5, {640, 200}, -1, false, 0};
    QStandardItemModel model;
    auto view = viewOf(t, model);
    auto table = drawnOf(t);
    const auto widgets = [](QWidget& root) { return root.findChildren<QWidget*>().size(); };
    EXPECT_EQ(widgets(*table), 5);  // the viewport, the two bars and their holders
    EXPECT_GT(widgets(*view), widgets(*table) + 8);
}

// A style whose header sections have a margin of its choosing.
class MarginStyle : public QProxyStyle {
public:
    explicit MarginStyle(int margin)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_margin(margin) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_HeaderMargin ? m_margin : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_margin;
};

// The sections' heights are kept for the process once measured: a table in another font or style measures
// its own, and a style that goes takes its heights with it (the next may come at its address).
TEST_F(DrawnRowsTableTest, HeaderHeightsFollowTheFontAndTheStyle) {
    const auto heightWith = [](double size, QStyle* style) {
        DrawnRowsTable table;
        table.setFont(Fonts::systemFontOfSize(size));
        if (style) table.setPartsStyle(style);
        std::vector<DrawnColumn> columns;
        for (const QString& title : kChinese)
            columns.push_back({title, 80, Qt::AlignCenter, QColor(), {}});
        table.setColumns(std::move(columns));
        return table.headerHeight();
    };
    const int small = heightWith(10, nullptr);
    EXPECT_GT(heightWith(22, nullptr), small);
    EXPECT_EQ(heightWith(10, nullptr), small);

    std::vector<int> byMargin;
    for (const int margin : {2, 12, 2, 12}) {
        MarginStyle style(margin);
        byMargin.push_back(heightWith(10, &style));
    }
    EXPECT_EQ(byMargin[1] - byMargin[0], 20);
    EXPECT_EQ(byMargin[2], byMargin[0]);
    EXPECT_EQ(byMargin[3], byMargin[1]);
}

// The header comes from a strip kept for the process by what it shows: after each change to a table already
// drawn, its header has the pixels of a table changed so before its first paint, with nothing kept.
TEST_F(DrawnRowsTableTest, TheKeptHeaderStripFollowsEveryChange) {
    const Table base{kChinese, kWidths, 3, {640, 200}, -1, false, 0};
    using Change = std::function<void(DrawnRowsTable&)>;
    const std::pair<const char*, Change> changes[] = {
        {"a title",
         [](DrawnRowsTable& t) {
             auto titles = t.columns();
             titles[2].title = QStringLiteral("方向");
             t.setHeaderTitles(titles);
         }},
        {"a width", [](DrawnRowsTable& t) { t.setColumnWidth(1, 150); }},
        {"a title's colour",
         [](DrawnRowsTable& t) {
             auto titles = t.columns();
             titles[0].titleColor = QColor(237, 78, 70);
             t.setHeaderTitles(titles);
         }},
        {"a selected row",
         [](DrawnRowsTable& t) {
             t.setHighlightSections(true);
             t.selectRow(1);
         }},
        {"disabled", [](DrawnRowsTable& t) { t.setEnabled(false); }},
        {"scrolled",
         [](DrawnRowsTable& t) {
             t.resize(300, 200);
             t.horizontalScrollBar()->setValue(2);
         }},
        {"the palette",
         [](DrawnRowsTable& t) {
             QPalette palette = t.style()->standardPalette();
             palette.setColor(QPalette::Button, QColor(40, 44, 52));
             t.setPartsPalette(palette);
         }},
        {"the font", [](DrawnRowsTable& t) { t.setFont(Fonts::systemFontOfSize(16)); }},
        {"a pressed section",
         [](DrawnRowsTable& t) {
             QTest::mousePress(&t, Qt::LeftButton, {}, t.headerSectionRect(1).center());
         }},
    };
    for (const auto& [name, change] : changes) {
        auto drawnFirst = drawnOf(base);
        drawnFirst->show();
        (void)drawn(*drawnFirst);
        change(*drawnFirst);
        const QImage got = drawn(*drawnFirst);
        QPixmapCache::clear();
        auto madeSo = drawnOf(base);
        madeSo->show();
        change(*madeSo);
        const QImage expected = drawn(*madeSo);
        const QRect header(0, 0, got.width(), drawnFirst->headerHeight());
        EXPECT_EQ(differences(got.copy(header), expected.copy(header)), "") << name;
    }
}

}  // namespace drawn_rows_table
}  // namespace kq::test
