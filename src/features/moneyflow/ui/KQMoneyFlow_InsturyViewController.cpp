#include "features/moneyflow/ui/KQMoneyFlow_InsturyViewController.h"

#include "features/moneyflow/ui/MoneyFlowTableCells.h"

namespace kq {

KQMoneyFlow_InsturyViewController::KQMoneyFlow_InsturyViewController() {
    m_ranking.setRowsChanged([this] { rowsChanged(); });
    m_ranking.setSelectRow([this](int row) { selectRow(row); });
    m_ranking.setDelegate([this](const std::string& code) {
        if (m_delegate) m_delegate->returnInstyryCode(code);
    });
}

void KQMoneyFlow_InsturyViewController::initialize() {
    fElasticity = moneyflowui::isEnglish() ? kElasticityEnglish : kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : IndustryMFRanking::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    moneyflowui::widenToHoldFigures(*tableView(), IndustryMFRanking::columns(), kFontSize);
    sortable = true;
    // "名称" has no sort id: an arrow on it would show an order the server does not use.
    exceptSortableArray.clear();
    for (const auto& column : IndustryMFRanking::columns()) {
        if (!column.sortId) exceptSortableArray.emplace_back(column.identifier);
    }
    setDefaultSortableColumnWithIdentifier(std::string(IndustryMFRanking::kDefaultSortColumn));
    timeInterval = kRefreshInterval;
}

void KQMoneyFlow_InsturyViewController::viewDidLoad() {
    KQBaseTableViewController::viewDidLoad();
    m_ranking.requestASnapshotData();
}

void KQMoneyFlow_InsturyViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    startTimer();
}

void KQMoneyFlow_InsturyViewController::viewWillDisappear() {
    stopTimer();
    KQBaseTableViewController::viewWillDisappear();
}

QString KQMoneyFlow_InsturyViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                           TableColumn& column) {
    return moneyflowui::configureColumn(IndustryMFRanking::columns(), identifier, column);
}

void KQMoneyFlow_InsturyViewController::sortWithTableColumnIdentifier(const std::string& identifier,
                                                                      bool asc) {
    m_ranking.sortWithTableColumnIdentifier(identifier, asc);
}

void KQMoneyFlow_InsturyViewController::startRequest() {
    const RowRange visible = tableView()->rowsInVisibleRect();
    const int64_t first = visible.location == QuoteTableView::kNotFound ? 0 : visible.location;
    if (first + visible.length >= numberOfRows()) m_ranking.requestASnapshotData();
}

void KQMoneyFlow_InsturyViewController::tableViewSelectionDidChangeAtRow(int64_t row) {
    m_ranking.tableViewSelectionDidChange(static_cast<int>(row));
}

void KQMoneyFlow_InsturyViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                             const std::string& identifier, int64_t row) {
    if (row < 0) return;
    moneyflowui::drawCell(cell, m_ranking.cell(identifier, static_cast<size_t>(row)), kFontSize);
}

void KQMoneyFlow_InsturyViewController::selectRow(int row) {
    tableView()->scrollTo(tableView()->model()->index(row, 0));
    tableView()->selectRow(row);
}

void KQMoneyFlow_InsturyViewController::rowsChanged() {
    auto& source = dataSource();
    source.resize(m_ranking.rows().size());
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = i;
    tableView()->reloadData();
}

}  // namespace kq
