/*
 * Turns the registry's columns into table columns, writes computed cell values into a cell layer
 * and shows the sort mark in the header. The three steps share no state: the first serves when a
 * table's columns are set, the second for a cell, the third after the sort changes.
 */
#include "ui/quotecolumns/QuoteColumnTable.h"

#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QuoteCellColors.h"
#include "ui/QuoteTableView.h"
#include "ui/TableColumnFit.h"
#include "ui/ThemeColors.h"

#include <algorithm>

namespace kq {

namespace {

Qt::Alignment headerAlignment(MarketColumnCatalogue::Alignment alignment) {
    switch (alignment) {
    case MarketColumnCatalogue::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case MarketColumnCatalogue::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

std::vector<TableColumn> quoteTableColumns(const MarketColumnRegistry& registry) {
    std::vector<TableColumn> columns;
    const MarketColumnCatalogue catalogue(registry);
    for (const auto& column : catalogue.defaultColumnOfTable()) {
        TableColumn result;
        result.identifier = column.identifier;
        result.title = QString::fromStdString(column.title);
        result.width = column.width;
        result.minWidth = column.minWidth;
        result.maxWidth = column.maxWidth;
        result.headerAlignment = headerAlignment(column.headerAlignment);
        // Measured after title and width are filled in, since both go in with result; the flag
        // says whether the column has a sort ID.
        result.width =
            widthHoldingTitle(result, catalogue.sortIDOfColumnIdentifier(column.identifier).has_value());
        // The widened width may pass the catalogue's maximum: with maxWidth 70 and a title needing
        // 80, maxWidth becomes 80. A larger maximum stays.
        result.maxWidth = std::max(result.maxWidth, result.width);
        columns.push_back(std::move(result));
    }
    return columns;
}

void fillQuoteCell(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value, QuoteCellColors* colors) {
    cell.setString(QString::fromStdString(value.text));
    cell.setAlignment(value.alignment);
    // A fixed colour wins over the theme key. Text, alignment, colour and delay are set on each
    // call, so a layer filled before keeps nothing of its former cell.
    if (value.fixedColor) {
        cell.setColor(ThemeColors::toQColor(*value.fixedColor));
    } else {
        cell.setColor(colors ? colors->colorWithName(value.colorKey)
                             : ThemeColors::colorWithName(value.colorKey));
    }
    cell.setDelay(value.delay);
}

// An identifier that matches no column clears the mark everywhere. Only the indicator changes, not
// the column's ascending flag, and the header is repainted because its columns are edited in
// place.
void markSortedColumn(QuoteTableView& table, const std::string& identifier, bool ascending) {
    for (auto& column : table.headerView()->mutableColumns()) {
        column.indicator = column.identifier != identifier ? TableColumn::Indicator::None
                           : ascending                     ? TableColumn::Indicator::Ascending
                                                           : TableColumn::Indicator::Descending;
    }
    table.clearFlashes();
    table.headerView()->viewport()->update();
}

}  // namespace kq
