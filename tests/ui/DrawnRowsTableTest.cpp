#include "ui/controls/DrawnRowsTable.h"

#include "ScreenTest.h"

#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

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
    if (!t.frame) table->setFrameShape(QFrame::NoFrame);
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

}  // namespace drawn_rows_table
}  // namespace kq::test
