/*
 * Holds a list's rows as type-erased copies in the base table's data source and hands them back
 * typed through rowAt(). Double clicks go through the same lookup, and the remaining helpers turn
 * column and cell descriptions into what the table draws.
 */
#include "features/ipo/ui/IpoListTable.h"

#include "features/ipo/ui/IpoTableTones.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"

namespace kq {

void IpoListTable::showData(const std::vector<ListedstocksModel>& rows) {
    auto& source = dataSource();
    source.clear();
    source.reserve(rows.size());
    for (const auto& row : rows)
        source.emplace_back(row);
    // The rows are stored even when there is no table view to reload.
    if (auto* table = tableView()) table->reloadData();
}

const ListedstocksModel* IpoListTable::rowAt(int64_t row) const {
    // Checked before the cast below, where -1 would turn into a huge index.
    if (row < 0 || row >= numberOfRows()) return nullptr;
    // Points into the stored row, so it is valid only until the next showData(); it is null if the
    // entry holds another type.
    return std::any_cast<ListedstocksModel>(&dataSource()[static_cast<size_t>(row)]);
}

void IpoListTable::tableViewDoubleActionAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!canSelect || !model || model->codeText().empty() || !openStock) return;
    openStock(model->codeText());
}

std::optional<std::string> IpoListTable::englishName(const std::string& identifier,
                                                     const std::string& code) const {
    // The column and language tests come first, sparing the search for cells that cannot use it.
    if (identifier != "column3" || !IpoTableTones::englishInterface()) return std::nullopt;
    const auto found = m_securities.searchStockByCode(code);
    if (!found || found->stockName.empty()) return std::nullopt;
    return found->stockName;
}

QString IpoListTable::columnTitle(TableColumn& column, std::string_view titleKey, int width,
                                  IpoListColumns::Align headerAlign) {
    column.width = width;
    column.headerAlignment = IpoTableTones::headerAlignment(headerAlign);
    return localizedText(titleKey);
}

void IpoListTable::fillCell(KQTableCellViewLayer& cell, const IpoListColumns::Cell& value) {
    cell.setAlignment(IpoTableTones::layerAlignment(value.align));
    cell.setString(QString::fromStdString(value.text));
}

}  // namespace kq
