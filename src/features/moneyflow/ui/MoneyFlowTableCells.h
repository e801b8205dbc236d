#pragma once

#include "features/moneyflow/core/MoneyFlowCell.h"
#include "features/moneyflow/core/MoneyFlowColumn.h"
#include "ui/TableColumn.h"

#include <QString>

#include <vector>

namespace kq {

class KQTableCellViewLayer;
class QuoteTableView;

// What the two ranking tables share on screen: a column's title, width and header alignment from its
// catalogue entry, and a cell drawn from the core's text and colour key.
namespace moneyflowui {

QString configureColumn(const std::vector<MoneyFlowColumn>& columns, const std::string& identifier,
                        TableColumn& column);
void drawCell(KQTableCellViewLayer& layer, const MoneyFlowCell& cell, double fontSize);
// Widens the table's columns, within their maximum widths, to hold their widest figures whole in the cell
// font of `fontSize`.
void widenToHoldFigures(QuoteTableView& table, const std::vector<MoneyFlowColumn>& columns, double fontSize);
// Whether the interface speaks English (the wider columns).
bool isEnglish();

}  // namespace moneyflowui

}  // namespace kq
