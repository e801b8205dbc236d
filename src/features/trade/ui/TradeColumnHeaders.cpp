/*
 * Turns column descriptions into the columns a table takes; tableColumns() runs tableColumn() over
 * a list and keeps its order and length.
 */
#include "features/trade/ui/TradeColumnHeaders.h"

#include "ui/LocalizedText.h"

namespace kq {

TableColumn TradeColumnHeaders::tableColumn(const TradeColumns::Column& column, Qt::Alignment ownAlignment) {
    TableColumn made;
    made.identifier = column.identifier;
    // An empty key skips the lookup. The suffix is appended untranslated either way, so a column
    // can have a suffix alone as its title.
    made.title = column.titleKey.empty() ? QString() : localizedText(column.titleKey);
    made.title += QString::fromStdString(column.titleSuffix);
    // For a column not marked known, the three widths stay at the defaults of TableColumn.
    if (column.known) {
        made.width = column.width;
        made.minWidth = column.minWidth;
        made.maxWidth = column.maxWidth;
    }
    switch (column.alignment) {
    case TradeColumns::Alignment::Right:
        made.headerAlignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case TradeColumns::Alignment::Centre:
        made.headerAlignment = Qt::AlignCenter;
        break;
    case TradeColumns::Alignment::Own:
        made.headerAlignment = ownAlignment;
        break;
    }
    return made;
}

std::vector<TableColumn> TradeColumnHeaders::tableColumns(const std::vector<TradeColumns::Column>& columns,
                                                          Qt::Alignment ownAlignment) {
    std::vector<TableColumn> made;
    made.reserve(columns.size());
    for (const auto& column : columns) {
        made.push_back(tableColumn(column, ownAlignment));
    }
    return made;
}

}  // namespace kq
