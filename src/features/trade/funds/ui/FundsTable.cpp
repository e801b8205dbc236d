/*
 * Builds a read-only table from catalogue columns and ready texts, and sizes its columns to what
 * they hold. setColumns comes first, because setRows fills no cell beyond the known columns. Both
 * end in fitColumns, which measures titles and cells again from the catalogue widths. The notice
 * over the table is kept by TableHelpers, so showing or removing it leaves the rows alone.
 */
#include "features/trade/funds/ui/FundsTable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>

#include "features/trade/ui/TradeColumnHeaders.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <algorithm>

namespace kq {

FundsTable::FundsTable(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAlternatingRowColors(true);
    setShowGrid(true);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ThemeColors::colorWithName("market-background0"));
    colors.setColor(QPalette::AlternateBase, ThemeColors::colorWithName("g-background2"));
    colors.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    setPalette(colors);
    // The grid colour has no palette role of its own, so it goes through the style sheet while the
    // other colours go through the palette.
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                      .arg(ThemeColors::colorWithName("kline-frameboard").name()));
}

namespace {

// Room a cell keeps beside its text: its margins and the grid line.
constexpr int kCellPadding = 12;

}  // namespace

// Identifiers, widths and header titles share one index, the column's place in the catalogue. Rows
// already in the table stay and are measured again under the new columns.
void FundsTable::setColumns(const std::vector<TradeColumns::Column>& columns) {
    m_identifiers.clear();
    m_widths.clear();
    const auto headers = TradeColumnHeaders::tableColumns(columns, Qt::AlignCenter);
    setColumnCount(static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        m_identifiers.push_back(columns[i].identifier);
        m_widths.push_back(columns[i].width);
        auto* item = new QTableWidgetItem(headers[i].title);
        setHorizontalHeaderItem(static_cast<int>(i), item);
    }
    fitColumns();
}

// Each column keeps the catalogue's width unless its title or a cell needs more (English words, long
// business names), so no text is cut; the table scrolls across when the columns outgrow it.
void FundsTable::fitColumns() {
    // A style sheet's font reaches a widget when it is polished. Measured before that, the texts
    // could be sized with another font than the one they are drawn in.
    ensurePolished();
    horizontalHeader()->ensurePolished();
    const QFontMetrics header(horizontalHeader()->font());
    const QFontMetrics cells(font());
    for (int column = 0; column < columnCount() && column < static_cast<int>(m_widths.size()); ++column) {
        // Starting from the catalogue width each time lets a column narrow again once its long
        // texts are gone. With a width of 80, a title 70 wide needs 70 + 12 = 82 and widens the
        // column; a cell 60 wide needs 72 and changes nothing.
        int width = m_widths[static_cast<size_t>(column)];
        if (const auto* title = horizontalHeaderItem(column))
            width = std::max(width, header.horizontalAdvance(title->text()) + kCellPadding);
        for (int row = 0; row < rowCount(); ++row) {
            if (const auto* cell = item(row, column))
                width = std::max(width, cells.horizontalAdvance(cell->text()) + kCellPadding);
        }
        setColumnWidth(column, width);
    }
}

void FundsTable::setRows(const std::vector<std::vector<QString>>& rows) {
    setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        // Cells past the last column are dropped. The table owns each item it is given and deletes
        // the one it replaces.
        for (size_t c = 0; c < rows[r].size() && c < m_identifiers.size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    fitColumns();
}

QString FundsTable::textAt(int row, int column) const {
    const auto* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void FundsTable::showTips(const QString& text) {
    TableHelpers::showTipsWithString(this, text);
}

void FundsTable::removeTips() {
    TableHelpers::removeTips(this);
}

// No notice, or one that is not a label, gives the empty text, since the cast yields null for
// both.
QString FundsTable::tips() const {
    auto* label = qobject_cast<QLabel*>(TableHelpers::tipView(this));
    return label ? label->text() : QString();
}

}  // namespace kq
