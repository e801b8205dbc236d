#include "features/brokertrack/ui/KQBroketAlertViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "ui/TableHelpers.h"

namespace kq {
namespace {

using brokertrackui::Align;

struct AlertColumn {
    const char* identifier;
    const char* title;
    double width;
    double widthEnglish;
    Align align;
};

constexpr AlertColumn kAlertColumns[] = {
    {"column1", "序号", 50, 50, Align::Centre},         {"column2", "公布日期", 100, 100, Align::Centre},
    {"column3", "证券代码", 150, 150, Align::Left},     {"column4", "券商名称", 100, 100, Align::Centre},
    {"column5", "持股量", 100, 100, Align::Right},      {"column6", "持股量占比%", 100, 100, Align::Right},
    {"column7", "日变动数量", 100, 158, Align::Right},  {"column8", "日占比变动%", 120, 218, Align::Right},
    {"column9", "周变动数量", 130, 168, Align::Right},  {"column10", "周占比变动%", 150, 232, Align::Right},
    {"column11", "月变动数量", 130, 175, Align::Right}, {"column12", "月占比变动%", 150, 238, Align::Right},
};

const AlertColumn* alertColumn(std::string_view identifier) {
    for (const auto& column : kAlertColumns) {
        if (identifier == column.identifier) return &column;
    }
    return nullptr;
}

}  // namespace

KQBroketAlertViewController::KQBroketAlertViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : m_feed(manager) {
    setDataManager(std::move(manager));
}

void KQBroketAlertViewController::initialize() {
    fElasticity = kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : kAlertColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    sortable = true;
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBroketAlertViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    m_heard =
        m_feed.listen({RDSSD_QueryBrokerResponse::kHoldingChangesType}, [this](const QuoteUpdate& update) {
            if (const auto* reply = update.as<RDSSD_QueryBrokerResponse>()) {
                onReceiveHolders(reply->holderArray().value_or(RDSSD_QueryBrokerResponse::HolderArray{}));
            }
        });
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
    m_feed.requestHoldings(3, std::nullopt, std::nullopt, m_sender);
}

void KQBroketAlertViewController::onReceiveHolders(const std::vector<BrokerTrackSorting::Holder>& holders) {
    if (holders.empty()) {
        TableHelpers::showTipsWithString(tableView(), brokertrackui::text("暂无数据"));
        return;
    }
    TableHelpers::removeTips(tableView());
    m_rows.clear();
    for (const auto& holder : holders) {
        if (holder) m_rows.push_back(holder);
    }
    dataSource().assign(m_rows.size(), std::any());
    if (!m_sortColunm.empty()) {
        BrokerTrackSorting::sortHoldingChanges(m_rows, m_sortColunm, m_asc);
        tableView()->reloadData();
        return;
    }
    tableView()->reloadData();
    if (m_selectRow >= 0 && m_selectRow < static_cast<int64_t>(m_rows.size())) {
        tableView()->selectRow(static_cast<int>(m_selectRow));
    }
}

QString KQBroketAlertViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                     TableColumn& column) {
    const AlertColumn* spec = alertColumn(identifier);
    if (!spec) return {};
    const bool english = brokertrackui::isEnglish();
    column.width = english ? spec->widthEnglish : spec->width;
    column.headerAlignment = brokertrackui::headerAlignment(spec->align);
    if (identifier == "column3" && english) return QStringLiteral("Stock Code/Name");
    return brokertrackui::text(spec->title);
}

void KQBroketAlertViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_sortColunm = identifier;
    m_asc = asc;
    BrokerTrackSorting::sortHoldingChanges(m_rows, m_sortColunm, m_asc);
    tableView()->reloadData();
    tableView()->scrollToTop();
}

void KQBroketAlertViewController::tableViewDoubleActionAtRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    const auto& holder = m_rows[static_cast<size_t>(row)];
    m_stockCode = holder->ItemCode();
    m_brokerCode = holder->nameOF();
    if (onBrokerCode) onBrokerCode(m_stockCode, m_brokerCode);
}

void KQBroketAlertViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                       const std::string& identifier, int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    const VEZ_QueryBroker_BrokerHolder& holder = *m_rows[static_cast<size_t>(row)];
    const AlertColumn* spec = alertColumn(identifier);
    if (!spec) return;
    using brokertrackui::figure;
    using brokertrackui::fillCell;
    using brokertrackui::signColor;
    const Align align = spec->align;
    if (identifier == "column1") return fillCell(cell, std::to_string(row + 1), align);
    if (identifier == "column2") return fillCell(cell, std::to_string(holder.dwPublishDate()), align);
    if (identifier == "column3") {
        const std::string code = holder.ItemCode();
        const auto stock = StockBaseInfroManager::shareService().searchStockByCode(code);
        const std::string name = stock ? stock->stockName : std::string();
        return fillCell(cell, ReportBase::getRemovePrefixStockCode(code) + " " + name, align);
    }
    if (identifier == "column4") return fillCell(cell, holder.nameOF(), align);
    if (identifier == "column5") return fillCell(cell, figure(holder.fHoldShare()), align);
    if (identifier == "column6") return fillCell(cell, figure(holder.fHoldPer()), align);
    const float values[] = {holder.dayQty(),  holder.dayPer(),   holder.weekQty(),
                            holder.weekPer(), holder.monthQty(), holder.monthPer()};
    for (int i = 0; i < 6; ++i) {
        if (identifier == "column" + std::to_string(7 + i)) {
            return fillCell(cell, figure(values[i]), align, signColor(values[i]));
        }
    }
}

}  // namespace kq
