/*
 * Shows the broker ranking as a table whose content lives in m_rows. While the page is shown,
 * requestData asks for the ranking at once and on timer ticks, and the answers come back through
 * the feed subscription to onUpdate, which lets m_rows take them and reloads the table. Sorting,
 * painting and double clicks work on m_rows too, so a table row is an index into it.
 */
#include "features/brokertrack/ui/KQBrokerRankingViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "ui/TableHelpers.h"

namespace kq {

KQBrokerRankingViewController::KQBrokerRankingViewController(std::shared_ptr<MarketDataPort> port)
    : KQBaseTableViewController(port), m_feed(std::move(port)) {}

void KQBrokerRankingViewController::initialize() {
    fElasticity = kElasticity;
    sortable = true;
    columnIdentifyArray.clear();
    for (const auto& column : BrokerRankingRows::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    setDefaultSortableColumnWithIdentifier(m_rows.sortColunm());
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBrokerRankingViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    // Listening starts before the request goes out, so that its answer finds a listener.
    m_heard =
        m_feed.listen(BrokerRankingRows::kinds(), [this](const QuoteUpdate& update) { onUpdate(update); });
    requestData();
    startTimer();
}

void KQBrokerRankingViewController::viewWillDisappear() {
    stopTimer();
    m_heard.reset();
    KQBaseTableViewController::viewWillDisappear();
}

void KQBrokerRankingViewController::requestData() {
    m_feed.requestTurnoverRanking(m_sender);
}

void KQBrokerRankingViewController::onUpdate(const QuoteUpdate& update) {
    switch (m_rows.take(update)) {
    // An update that brings nothing for the ranking leaves the rows and a tip on show as they are.
    case BrokerRankingRows::Taken::Nothing:
        return;
    case BrokerRankingRows::Taken::Empty:
        reload();
        TableHelpers::showTipsWithString(tableView(), brokertrackui::text("暂无数据"));
        return;
    case BrokerRankingRows::Taken::Rows:
        TableHelpers::removeTips(tableView());
        reload();
        return;
    }
}

void KQBrokerRankingViewController::reload() {
    // The base table gets its row count from these empty placeholders, while the cells read
    // m_rows. The two sizes must agree, so changes to m_rows are followed by this call.
    dataSource().assign(m_rows.size(), std::any());
    tableView()->reloadDataKeepingSelection();
}

QString KQBrokerRankingViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                       TableColumn& column) {
    for (const auto& spec : BrokerRankingRows::columns()) {
        if (identifier != spec.identifier) continue;
        const bool english = brokertrackui::isEnglish();
        // In English this column has a width and a title of its own; the other columns keep the
        // width of their spec.
        const bool turnover = identifier == "column5";
        column.width = turnover && english ? BrokerRankingRows::kEnglishTurnoverWidth : spec.width;
        column.headerAlignment = brokertrackui::headerAlignment(spec.align);
        if (turnover && english) return QStringLiteral("Turnover(Buy+Sell)");
        return brokertrackui::text(spec.title);
    }
    return {};
}

void KQBrokerRankingViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_rows.sortBy(identifier, asc);
    reload();
    tableView()->scrollToTop();
}

void KQBrokerRankingViewController::tableViewDoubleActionAtRow(int64_t row) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return;
    // The broker is stored before the callback runs, so BrokerCode() already gives the clicked one
    // inside it.
    m_brokerCode = m_rows.brokerAt(static_cast<size_t>(row));
    if (onBrokerCode) onBrokerCode(m_brokerCode);
}

void KQBrokerRankingViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                         const std::string& identifier, int64_t row) {
    // A negative row would become a huge index in the cast below.
    if (row < 0) return;
    brokertrackui::paint(cell, m_rows.cell(identifier, static_cast<size_t>(row)));
}

}  // namespace kq
