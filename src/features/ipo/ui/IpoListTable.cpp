#include "features/ipo/ui/IpoListTable.h"

#include "features/ipo/ui/IpoTableTones.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

void IpoListTable::showData(const std::vector<ListedstocksModel>& rows) {
    auto& source = dataSource();
    source.clear();
    source.reserve(rows.size());
    for (const auto& row : rows)
        source.emplace_back(row);
    if (auto* table = tableView()) table->reloadData();
}

const ListedstocksModel* IpoListTable::rowAt(int64_t row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    return std::any_cast<ListedstocksModel>(&dataSource()[static_cast<size_t>(row)]);
}

void IpoListTable::tableViewDoubleActionAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!canSelect || !model || model->codeText().empty() || !openStock) return;
    openStock(model->codeText());
}

std::optional<std::string> IpoListTable::englishName(const std::string& identifier, const std::string& code) {
    if (identifier != "column3" || !IpoTableTones::englishInterface()) return std::nullopt;
    const auto found = StockBaseInfroManager::shareService().searchStockByCode(code);
    if (!found || found->stockName.empty()) return std::nullopt;
    return found->stockName;
}

}  // namespace kq
