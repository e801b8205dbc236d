/*
 * Fills a table of broker holding changes from updates heard while the view is on screen.
 * viewWillAppear() subscribes, sends a first request and starts the timer; viewWillDisappear()
 * stops the timer and drops the subscription. Answers arrive separately from the requests, through
 * onUpdate(), which feeds them to m_rows and redraws the table. Sorting, cell painting and double
 * clicks go to m_rows too, so its current order decides which record a row number means.
 */
#include "features/brokertrack/ui/KQBroketAlertViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/TableHelpers.h"

namespace kq {
namespace {

constexpr int64_t kChangesKind = 3;

}  // namespace

KQBroketAlertViewController::KQBroketAlertViewController(std::shared_ptr<MarketDataPort> port)
    : KQBaseTableViewController(port), m_feed(std::move(port)) {}

void KQBroketAlertViewController::initialize() {
    fElasticity = kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : BrokerHoldingChangeRows::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    sortable = true;
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    // Assigned after the base call, so this interval stands whatever the base set there.
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBroketAlertViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    // Subscribed before the request goes out, so that an answer cannot arrive unheard. The handler
    // captures this and is dropped again in viewWillDisappear().
    m_heard = m_feed.listen(BrokerHoldingChangeRows::kinds(),
                            [this](const QuoteUpdate& update) { onUpdate(update); });
    requestData();
    m_selectRow = 0;
    startTimer();
}

void KQBroketAlertViewController::viewWillDisappear() {
    stopTimer();
    m_heard.reset();
    KQBaseTableViewController::viewWillDisappear();
}

void KQBroketAlertViewController::onTimer() {
    if (m_feed.hongKongTrading()) requestData();
}

void KQBroketAlertViewController::requestData() {
    m_feed.requestHoldings(kChangesKind, std::nullopt, std::nullopt, m_sender);
}

void KQBroketAlertViewController::onUpdate(const QuoteUpdate& update) {
    switch (m_rows.take(update)) {
    case BrokerHoldingChangeRows::Taken::Nothing:
        return;
    case BrokerHoldingChangeRows::Taken::Empty:
        TableHelpers::showTipsWithString(tableView(), brokertrackui::text("暂无数据"));
        return;
    case BrokerHoldingChangeRows::Taken::Rows:
        break;
    }
    TableHelpers::removeTips(tableView());
    // The entries are empty placeholders that give the table its row count; updateQuartzCellView()
    // takes the contents from m_rows.
    dataSource().assign(m_rows.size(), std::any());
    tableView()->reloadData();
    // The selection is kept as a position, not as a record, so it is put back only while the rows
    // are unsorted. A remembered row 4 is not selected when just 3 rows came.
    if (!m_rows.sorted() && m_selectRow >= 0 && static_cast<size_t>(m_selectRow) < m_rows.size()) {
        tableView()->selectRow(static_cast<int>(m_selectRow));
    }
}

QString KQBroketAlertViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                     TableColumn& column) {
    for (const auto& spec : BrokerHoldingChangeRows::columns()) {
        if (identifier != spec.identifier) continue;
        const bool english = brokertrackui::isEnglish();
        column.width = english ? spec.widthEnglish : spec.width;
        column.headerAlignment = brokertrackui::headerAlignment(spec.align);
        if (identifier == "column3" && english) return QStringLiteral("Stock Code/Name");
        return brokertrackui::text(spec.title);
    }
    return {};
}

void KQBroketAlertViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_rows.sortBy(identifier, asc);
    tableView()->reloadData();
    tableView()->scrollToTop();
}

void KQBroketAlertViewController::tableViewDoubleActionAtRow(int64_t row) {
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    const auto picked = row < 0 ? std::nullopt : m_rows.stockAndBrokerAt(static_cast<size_t>(row));
    if (!picked) return;
    m_stockCode = picked->first;
    m_brokerCode = picked->second;
    if (onBrokerCode) onBrokerCode(m_stockCode, m_brokerCode);
}

void KQBroketAlertViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                       const std::string& identifier, int64_t row) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return;
    std::optional<std::string> name;
    // Only this column needs the stock's name; a code that is not found leaves the name unset.
    if (identifier == "column3") {
        if (const auto stock =
                m_feed.port()->securities().searchStockByCode(m_rows.codeAt(static_cast<size_t>(row)))) {
            name = stock->stockName;
        }
    }
    brokertrackui::paint(cell, m_rows.cell(identifier, static_cast<size_t>(row), name));
}

}  // namespace kq
