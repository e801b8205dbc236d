/*
 * Lets one table class serve every A-share list kind: modelType picks the column set in
 * initialize, and titles and cells are then looked up by column identifier in AShareIpoColumns. A
 * selected row goes to the delegate together with the table's tag.
 */
#include "features/ipo/ui/KQIPO_A_MarketShowView_basetableView.h"

#include "features/ipo/ui/IpoTableTones.h"
#include "ui/KQTableCellViewLayer.h"

namespace kq {

void KQIPO_A_MarketShowView_basetableView::initialize() {
    fElasticity = AShareIpoColumns::kElasticity;
    sortable = false;
    columnIdentifyArray.clear();
    for (const auto id : AShareIpoColumns::columnSet(modelType))
        columnIdentifyArray.emplace_back(id);
    // The base runs last, so it finds the columns, the elasticity and the sorting flag already
    // set.
    KQBaseTableViewController::initialize();
}

QString KQIPO_A_MarketShowView_basetableView::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                              TableColumn& column) {
    const auto* layout = AShareIpoColumns::column(identifier);
    // An identifier that has no layout gets an empty title and leaves the column untouched.
    if (!layout) return {};
    return columnTitle(column, layout->titleKey, layout->width, layout->headerAlign);
}

IpoListColumns::Cell KQIPO_A_MarketShowView_basetableView::cellAt(const std::string& identifier,
                                                                  int64_t row) const {
    const auto* model = rowAt(row);
    if (!model) return {};
    return AShareIpoColumns::cell(*model, identifier, static_cast<int>(row),
                                  englishName(identifier, model->codeText()));
}

void KQIPO_A_MarketShowView_basetableView::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                                const std::string& identifier, int64_t row) {
    // Without this check a row that is gone would be drawn as an empty cell, since cellAt returns
    // a default one for it.
    if (!rowAt(row)) return;
    const auto value = cellAt(identifier, row);
    // Filled before the colour is set, so that the tone has the last word in the coloured columns.
    fillCell(cell, value);
    // Cells are reused per column: a column that colours its cells colours every one of them.
    if (identifier == "column2" || identifier == "column3" || identifier == "column8")
        cell.setColor(IpoTableTones::color(value.tone));
}

void KQIPO_A_MarketShowView_basetableView::tableViewSelectionDidChangeAtRow(int64_t row) {
    const auto* model = rowAt(row);
    // A change to a row that holds no model is not reported.
    if (!model || !m_delegate) return;
    // A copy: the delegate may reload the tables.
    const ListedstocksModel picked = *model;
    m_delegate->returnSelectStock(picked, tag);
}

}  // namespace kq
