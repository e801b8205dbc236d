#include "features/ipo/ui/KQIPO_A_MarketShowView_basetableView.h"

#include "features/ipo/ui/IpoTableTones.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"

namespace kq {

void KQIPO_A_MarketShowView_basetableView::initialize() {
    fElasticity = AShareIpoColumns::kElasticity;
    sortable = false;
    columnIdentifyArray.clear();
    for (const auto id : AShareIpoColumns::columnSet(modelType))
        columnIdentifyArray.emplace_back(id);
    KQBaseTableViewController::initialize();
}

QString KQIPO_A_MarketShowView_basetableView::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                              TableColumn& column) {
    const auto* spec = AShareIpoColumns::column(identifier);
    if (!spec) return {};
    column.width = spec->width;
    column.headerAlignment = IpoTableTones::headerAlignment(spec->headerAlign);
    return localizedText(spec->titleKey);
}

void KQIPO_A_MarketShowView_basetableView::showData(const std::vector<ListedstocksModel>& rows) {
    auto& source = dataSource();
    source.clear();
    source.reserve(rows.size());
    for (const auto& row : rows)
        source.emplace_back(row);
    if (auto* table = tableView()) table->reloadData();
}

const ListedstocksModel* KQIPO_A_MarketShowView_basetableView::rowAt(int64_t row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    return std::any_cast<ListedstocksModel>(&dataSource()[static_cast<size_t>(row)]);
}

IpoListColumns::Cell KQIPO_A_MarketShowView_basetableView::cellAt(const std::string& identifier,
                                                                  int64_t row) const {
    const auto* model = rowAt(row);
    if (!model) return {};
    std::optional<std::string> englishName;
    if (identifier == "column3" && IpoTableTones::englishInterface()) {
        const auto found = StockBaseInfroManager::shareService().searchStockByCode(model->codeText());
        if (found && !found->stockName.empty()) englishName = found->stockName;
    }
    return AShareIpoColumns::cell(*model, identifier, static_cast<int>(row), englishName);
}

void KQIPO_A_MarketShowView_basetableView::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                                const std::string& identifier, int64_t row) {
    if (!rowAt(row)) return;
    const auto value = cellAt(identifier, row);
    cell.setAlignment(IpoTableTones::layerAlignment(value.align));
    cell.setString(QString::fromStdString(value.text));
    // Cells are reused per column: a column that colours its cells colours every one of them.
    if (identifier == "column2" || identifier == "column3" || identifier == "column8")
        cell.setColor(IpoTableTones::color(value.tone));
}

void KQIPO_A_MarketShowView_basetableView::tableViewSelectionDidChangeAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!model || !m_delegate) return;
    // A copy: the delegate may reload the tables.
    const ListedstocksModel picked = *model;
    m_delegate->returnSelectStock(picked, tag);
}

void KQIPO_A_MarketShowView_basetableView::tableViewDoubleActionAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!canSelect || !model || model->codeText().empty() || !openStock) return;
    openStock(model->codeText());
}

}  // namespace kq
