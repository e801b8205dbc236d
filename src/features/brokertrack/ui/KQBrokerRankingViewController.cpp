#include "features/brokertrack/ui/KQBrokerRankingViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "ui/TableHelpers.h"

namespace kq {
namespace {

using brokertrackui::Align;

struct RankingColumn {
    const char* identifier;
    const char* title;
    double width;
    Align align;
};

constexpr RankingColumn kRankingColumns[] = {
    {"column1", "序号", 50, Align::Centre},        {"column2", "券商名称", 100, Align::Centre},
    {"column3", "总买入金额", 100, Align::Right},  {"column4", "总卖出金额", 100, Align::Right},
    {"column5", "成交金额", 100, Align::Right},    {"column6", "净买入金额", 100, Align::Right},
    {"column7", "净买入占比%", 100, Align::Right}, {"column8", "净卖出金额", 100, Align::Right},
    {"column9", "净卖出占比%", 100, Align::Right},
};
constexpr double kEnglishTurnoverWidth = 117;

const RankingColumn* rankingColumn(std::string_view identifier) {
    for (const auto& column : kRankingColumns) {
        if (identifier == column.identifier) return &column;
    }
    return nullptr;
}

}  // namespace

KQBrokerRankingViewController::KQBrokerRankingViewController(
    std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : m_feed(manager) {
    setDataManager(std::move(manager));
}

void KQBrokerRankingViewController::initialize() {
    fElasticity = kElasticity;
    sortable = true;
    columnIdentifyArray.clear();
    for (const auto& column : kRankingColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    setDefaultSortableColumnWithIdentifier(m_sortColunm);
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBrokerRankingViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    m_heard =
        m_feed.listen({RDSSD_QueryBrokerAllItemsRequest::kReplyType}, [this](const QuoteUpdate& update) {
            if (const auto* reply = update.as<RDSSD_QueryBrokerAllItemsResponse>()) {
                onReceiveRanking(reply->items(), !reply->items().empty());
            }
        });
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

void KQBrokerRankingViewController::onReceiveRanking(
    const std::vector<BrokerTrackSorting::RankingItem>& items, bool replyHasRecords) {
    m_rows.clear();
    if (!replyHasRecords) {
        dataSource().clear();
        tableView()->reloadData();
        TableHelpers::showTipsWithString(tableView(), brokertrackui::text("暂无数据"));
        return;
    }
    TableHelpers::removeTips(tableView());
    for (const auto& item : items) {
        if (item) m_rows.push_back(item);
    }
    sortAndReload();
}

void KQBrokerRankingViewController::sortAndReload() {
    BrokerTrackSorting::sortRanking(m_rows, m_sortColunm, m_asc);
    dataSource().assign(m_rows.size(), std::any());
    tableView()->reloadDataKeepingSelection();
}

QString KQBrokerRankingViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                       TableColumn& column) {
    const RankingColumn* spec = rankingColumn(identifier);
    if (!spec) return {};
    const bool english = brokertrackui::isEnglish();
    const bool turnover = identifier == "column5";
    column.width = turnover && english ? kEnglishTurnoverWidth : spec->width;
    column.headerAlignment = brokertrackui::headerAlignment(spec->align);
    if (turnover && english) return QStringLiteral("Turnover(Buy+Sell)");
    return brokertrackui::text(spec->title);
}

void KQBrokerRankingViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_sortColunm = identifier;
    m_asc = asc;
    sortAndReload();
    tableView()->scrollToTop();
}

void KQBrokerRankingViewController::tableViewDoubleActionAtRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    m_brokerCode = m_rows[static_cast<size_t>(row)]->fNmabeOF();
    if (onBrokerCode) onBrokerCode(m_brokerCode);
}

void KQBrokerRankingViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                         const std::string& identifier, int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    const RDSSD_QueryBrokerAllItems_Item& item = *m_rows[static_cast<size_t>(row)];
    const RankingColumn* spec = rankingColumn(identifier);
    if (!spec) return;
    using brokertrackui::figure;
    using brokertrackui::fillCell;
    using brokertrackui::signColor;
    if (identifier == "column1") fillCell(cell, std::to_string(row + 1), spec->align);
    if (identifier == "column2") fillCell(cell, item.fNmabeOF(), spec->align);
    if (identifier == "column3") fillCell(cell, figure(item.fAllBuy()), spec->align);
    if (identifier == "column4") fillCell(cell, figure(item.fAllSell()), spec->align);
    if (identifier == "column5") fillCell(cell, figure(item.fTotal()), spec->align);
    if (identifier == "column6")
        fillCell(cell, figure(item.fNetBuy()), spec->align, signColor(item.fNetBuy()));
    if (identifier == "column7")
        fillCell(cell, figure(item.fNetBuyPer() * 100.0), spec->align, signColor(item.fNetBuyPer()));
    if (identifier == "column8")
        fillCell(cell, figure(item.fNetSell()), spec->align, signColor(item.fNetSell()));
    if (identifier == "column9")
        fillCell(cell, figure(item.fNetSellPer() * 100.0), spec->align, signColor(item.fNetSellPer()));
}

}  // namespace kq
