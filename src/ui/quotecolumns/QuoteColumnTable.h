#pragma once

#include "features/quotecolumns/QuoteCellValues.h"
#include "ui/TableColumn.h"

#include <string>
#include <vector>

namespace kq {

class KQTableCellViewLayer;
class MarketColumnRegistry;
class QuoteCellColors;
class QuoteTableView;

// The user's column order of `registry` as the quote table's columns.
std::vector<TableColumn> quoteTableColumns(const MarketColumnRegistry& registry);

// A cell's values in the table's cell layer; a theme key's colour from `colors` (one paint's look-ups) when
// given, else from the theme tables.
void fillQuoteCell(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value,
                   QuoteCellColors* colors = nullptr);

// The sort mark on `identifier` alone, pointing as `ascending` says; the flashes of the old order go.
void markSortedColumn(QuoteTableView& table, const std::string& identifier, bool ascending);

}  // namespace kq
