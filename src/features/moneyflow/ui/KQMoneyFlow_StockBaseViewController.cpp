/*
 * Connects a table to m_ranking, which holds the rows and makes the requests: table events become
 * calls on the ranking, and its two callbacks become redraws. A changed row list goes through
 * rowsChanged and reloads the whole table, while refreshed figures redraw only their own rows.
 * Identifiers, widths and sortable columns all come from StockMFRanking::columns(), so a column is
 * added or changed there. The timer is started when the view appears and stopped when it
 * disappears.
 */
#include "features/moneyflow/ui/KQMoneyFlow_StockBaseViewController.h"

#include "features/moneyflow/ui/MoneyFlowTableCells.h"

namespace kq {

KQMoneyFlow_StockBaseViewController::KQMoneyFlow_StockBaseViewController() {
    m_ranking.setRowsChanged([this] { rowsChanged(); });
    m_ranking.setRowsRefreshed([this](int first, int count) { tableView()->refreshRows(first, count); });
}

void KQMoneyFlow_StockBaseViewController::initialize() {
    fElasticity = moneyflowui::isEnglish() ? kElasticityEnglish : kElasticity;
    // Cleared before it is filled, so that a second run does not list the columns twice.
    columnIdentifyArray.clear();
    for (const auto& column : StockMFRanking::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    // Works on the columns the table already has, so it has to follow the base class's initialize.
    moneyflowui::widenToHoldFigures(*tableView(), StockMFRanking::columns(), kFontSize);
    sortable = true;
    exceptSortableArray.clear();
    for (const auto& column : StockMFRanking::columns()) {
        // A column without a sortId gives the server nothing to sort by, so its header is kept out
        // of sorting.
        if (!column.sortId) exceptSortableArray.emplace_back(column.identifier);
    }
    setDefaultSortableColumnWithIdentifier(std::string(StockMFRanking::kDefaultSortColumn));
    timeInterval = kRefreshInterval;
}

void KQMoneyFlow_StockBaseViewController::viewDidLoad() {
    KQBaseTableViewController::viewDidLoad();
    m_ranking.requestASnapshotData();
}

void KQMoneyFlow_StockBaseViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    startTimer();
    // Back on screen, the rows in view are brought up to date at once rather than an interval later.
    onTimer();
}

void KQMoneyFlow_StockBaseViewController::viewWillDisappear() {
    stopTimer();
    KQBaseTableViewController::viewWillDisappear();
}

QString KQMoneyFlow_StockBaseViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                             TableColumn& column) {
    return moneyflowui::configureColumn(StockMFRanking::columns(), identifier, column);
}

void KQMoneyFlow_StockBaseViewController::sortWithTableColumnIdentifier(const std::string& identifier,
                                                                        bool asc) {
    m_ranking.sortWithTableColumnIdentifier(identifier, asc);
    // After a new sort order the old scroll position would point at unrelated rows, so the view
    // returns to the first ones.
    tableView()->scrollToTop();
}

void KQMoneyFlow_StockBaseViewController::startRequest() {
    const RowRange visible = tableView()->rowsInVisibleRect();
    const int64_t first = visible.location == QuoteTableView::kNotFound ? 0 : visible.location;
    // Asks for more only when the rows in view reach the end of those loaded. With 60 rows loaded,
    // 20 visible from row 40 give 60 >= 60 and a request; from row 30 they give 50 and none. An
    // empty table also passes (0 >= 0), so a list that has no rows yet is asked for again.
    if (first + visible.length >= numberOfRows()) m_ranking.requestASnapshotData();
}

void KQMoneyFlow_StockBaseViewController::onTimer() {
    const RowRange visible = tableView()->rowsInVisibleRect();
    // With no rows in view there is nothing to bring up to date, so this tick sends no request.
    if (visible.location == QuoteTableView::kNotFound || visible.length <= 0) return;
    m_ranking.refreshRows(static_cast<int>(visible.location), static_cast<int>(visible.length));
}

void KQMoneyFlow_StockBaseViewController::tableViewDoubleActionAtRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_ranking.rows().size()) || !m_openStock) return;
    m_openStock(m_ranking.rows()[static_cast<size_t>(row)].Code);
}

void KQMoneyFlow_StockBaseViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                               const std::string& identifier, int64_t row) {
    // Checked before the cast below, which would turn -1 into a huge unsigned index.
    if (row < 0) return;
    moneyflowui::drawCell(cell, m_ranking.cell(identifier, static_cast<size_t>(row)), kFontSize);
}

void KQMoneyFlow_StockBaseViewController::rowsChanged() {
    // The rows live in the ranking; the base counts them through its data source.
    auto& source = dataSource();
    // The source carries only row numbers (0, 1, 2 for three rows), since the cells are drawn from
    // the ranking itself. Its size has to match before reloadData, or the table would work with
    // the old row count.
    source.resize(m_ranking.rows().size());
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = i;
    tableView()->reloadData();
}

}  // namespace kq
