#include "features/brokertrack/ui/KQBrokerTrackAllViewController.h"

#include "features/brokertrack/core/BrokerTrackSorting.h"
#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"

#include <QHeaderView>

namespace kq {
namespace {

using brokertrackui::Align;

struct HoldingColumn {
    const char* identifier;
    const char* title;
    double width;
    double widthEnglish;
    Align align;
    Align cellAlign;
};

// In the order of the identifier list; "column12" (the publish date) stands third.
constexpr HoldingColumn kHoldingColumns[] = {
    {"column1", "序号", 50, 50, Align::Centre, Align::Centre},
    {"column2", "名称", 120, 120, Align::Left, Align::Left},
    {"column12", "公布日期", 100, 100, Align::Centre, Align::Centre},
    {"column3", "今日变动(估算)", 100, 150, Align::Right, Align::Right},
    {"column4", "持股量", 100, 100, Align::Right, Align::Right},
    {"column5", "持股量占比%", 100, 100, Align::Right, Align::Right},
    {"column6", "日变动数量", 100, 158, Align::Right, Align::Right},
    {"column7", "日占比变动%", 100, 218, Align::Right, Align::Right},
    {"column8", "周变动数量", 100, 168, Align::Right, Align::Right},
    {"column9", "周占比变动%", 100, 232, Align::Right, Align::Right},
    {"column10", "月变动数量", 100, 175, Align::Right, Align::Right},
    {"column11", "月占比变动%", 100, 238, Align::Right, Align::Right},
};
constexpr int16_t kNetEstimate = 2;
constexpr int16_t kNetEstimateAnpan = 6;
constexpr int16_t kTradeSharesKind = 2;

const HoldingColumn* holdingColumn(std::string_view identifier) {
    for (const auto& column : kHoldingColumns) {
        if (identifier == column.identifier) return &column;
    }
    return nullptr;
}

// The figure a column shows of a holder, and whether it takes the sign colour.
std::optional<std::pair<float, bool>> holdingFigure(std::string_view identifier,
                                                    const VEZ_QueryBroker_BrokerHolder& row) {
    if (identifier == "column3") return std::pair{row.fTodayHoldShare(), true};
    if (identifier == "column4") return std::pair{row.fHoldShare(), false};
    if (identifier == "column5") return std::pair{row.fHoldPer(), false};
    if (identifier == "column6") return std::pair{row.dayQty(), true};
    if (identifier == "column7") return std::pair{row.dayPer(), true};
    if (identifier == "column8") return std::pair{row.weekQty(), true};
    if (identifier == "column9") return std::pair{row.weekPer(), true};
    if (identifier == "column10") return std::pair{row.monthQty(), true};
    if (identifier == "column11") return std::pair{row.monthPer(), true};
    return std::nullopt;
}

}  // namespace

// The two summary rows under the brokers of a stock. Position by position they stand under the main
// table's columns of that mode: number, name, today's change, holding and so on.
class KQBrokerTrackAllViewController::Summary : public QuoteTableDataSource {
public:
    explicit Summary(const BrokerHoldingsRows& rows) : m_rows(rows) {}
    int64_t numberOfRows() const override { return 2; }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        const auto& summary = m_rows.summary();
        if (row < 0 || static_cast<size_t>(row) >= summary.size()) return;
        const VEZ_QueryBroker_BrokerHolder& sums = *summary[static_cast<size_t>(row)];
        using brokertrackui::fillCell;
        using brokertrackui::signColor;
        using brokertrackui::sumFigure;
        if (identifier == "column1") return fillCell(cell, std::to_string(row + 1), Align::Centre);
        if (identifier == "column2") return fillCell(cell, sums.nameOF(), Align::Left);
        // Shifted one to the left of the main table's figure columns.
        static constexpr const char* kUnder[][2] = {
            {"column12", "column3"}, {"column3", "column4"},  {"column4", "column5"},
            {"column5", "column6"},  {"column6", "column7"},  {"column7", "column8"},
            {"column8", "column9"},  {"column9", "column10"}, {"column10", "column11"},
        };
        for (const auto& [own, figureOf] : kUnder) {
            if (identifier != own) continue;
            const auto value = holdingFigure(figureOf, sums);
            if (!value) return;
            return fillCell(cell, sumFigure(value->first), Align::Right,
                            value->second ? signColor(value->first) : QColor());
        }
    }

private:
    const BrokerHoldingsRows& m_rows;
};

KQBrokerTrackAllViewController::KQBrokerTrackAllViewController(
    std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : m_feed(manager), m_summary(std::make_unique<Summary>(m_rows)) {
    setDataManager(std::move(manager));
    m_rows.setSummaryNames(brokertrackui::textUtf8("前20大券商"), brokertrackui::textUtf8("所有券商"));
}

KQBrokerTrackAllViewController::~KQBrokerTrackAllViewController() = default;

void KQBrokerTrackAllViewController::initialize() {
    fElasticity = kElasticity;
    columnSortable = false;
    columnIdentifyArray.clear();
    for (const auto& column : kHoldingColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    sortable = true;
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    std::vector<TableColumn> bottom;
    for (const auto& identifier : columnIdentifyArray)
        bottom.push_back(m_tableColumnWithIdentifier(identifier));
    m_bottomTable->setColumns(std::move(bottom));
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBrokerTrackAllViewController::addSubViews() {
    KQBaseTableViewController::addSubViews();
    m_bottomTable = adoptByParent(std::make_unique<QuoteTableView>(m_summary.get()), view());
    m_bottomTable->horizontalHeader()->hide();
    m_bottomTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_bottomLine = adoptByParent(std::make_unique<KQLineView>(), view());
}

void KQBrokerTrackAllViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

void KQBrokerTrackAllViewController::relayout() {
    QWidget* root = view();
    const int width = root->width();
    const int bottom = m_summaryShown ? kSummaryHeight + 1 : 1;
    tableView()->setGeometry(0, -1, width, std::max(0, root->height() - bottom + 1));
    lineView()->setGeometry(0, root->height() - bottom, width, kLineHeight);
    m_bottomLine->setGeometry(0, root->height() - bottom, width, kLineHeight);
    m_bottomTable->setGeometry(0, root->height() - kSummaryHeight, width, kSummaryHeight);
    m_bottomTable->setVisible(m_summaryShown);
    m_bottomLine->setVisible(m_summaryShown);
}

void KQBrokerTrackAllViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    m_selectRow = 0;
    startTimer();
}

void KQBrokerTrackAllViewController::viewWillDisappear() {
    stopTimer();
    KQBaseTableViewController::viewWillDisappear();
}

void KQBrokerTrackAllViewController::play() {
    m_heard = m_feed.listen(
        {RDSSD_QueryBrokerResponse::kByBrokerType, RDSSD_QueryBrokerResponse::kByStockType,
         RDSSD_QueryBrokerResponse::kBrokerInStockType, VEZBrokerTradeTodayResponse::kSharesType},
        [this](const QuoteUpdate& update) { onReply(update); });
}

void KQBrokerTrackAllViewController::stop() {
    m_heard.reset();
}

void KQBrokerTrackAllViewController::onItemChangedWithStockCode(const std::optional<std::string>& code,
                                                                const std::optional<std::string>& broker,
                                                                bool all) {
    view();
    TableHelpers::removeTips(tableView());
    const auto cache = m_feed.manager() ? m_feed.manager()->cache() : nullptr;
    m_anpan = cache && code && !code->empty() && cache->isAnpanForStockCode(*code);
    const BrokerTrackMode mode = m_rows.setSearch(code, broker, all);
    reloadData();
    if (mode == BrokerTrackMode::None) return;
    m_summaryShown = mode == BrokerTrackMode::BrokersOfStock;
    relayout();
    updateColumns(mode);
    request();
}

void KQBrokerTrackAllViewController::updateColumns(BrokerTrackMode mode) {
    const bool lists = mode != BrokerTrackMode::BrokerInStock;
    std::vector<TableColumn> columns;
    for (const auto& column : kHoldingColumns) {
        const std::string_view id = column.identifier;
        if (lists ? id == "column12" : (id == "column2" || id == "column3")) continue;
        columns.push_back(m_tableColumnWithIdentifier(column.identifier));
    }
    if (columns.size() != tableView()->columns().size()) tableView()->setColumns(std::move(columns));
}

void KQBrokerTrackAllViewController::request() {
    const auto& code = m_rows.stockCode();
    const auto& broker = m_rows.brokerCode();
    switch (m_rows.mode()) {
    case BrokerTrackMode::BrokersOfStock:
        m_feed.requestHoldings(1, code, std::nullopt, m_sender);
        break;
    case BrokerTrackMode::StocksOfBroker:
        m_feed.requestHoldings(0, std::nullopt, broker, m_sender);
        break;
    case BrokerTrackMode::BrokerInStock:
        m_feed.requestHoldings(2, code, broker, m_sender);
        break;
    case BrokerTrackMode::None:
        break;
    }
}

void KQBrokerTrackAllViewController::onTimer() {
    if (m_rows.mode() != BrokerTrackMode::None && m_feed.hongKongTrading()) request();
}

void KQBrokerTrackAllViewController::onReply(const QuoteUpdate& update) {
    if (const auto* holdings = update.as<RDSSD_QueryBrokerResponse>()) {
        switch (m_rows.takeHoldingReply(*holdings)) {
        case BrokerHoldingsRows::Taken::BrokersOfStock:
            getNotificationChangeTableView();
            break;
        case BrokerHoldingsRows::Taken::StocksOfBroker:
            reloadData();
            m_feed.requestTradeToday(kTradeSharesKind, m_rows.brokerCode().value_or(""), m_sender);
            break;
        case BrokerHoldingsRows::Taken::BrokerInStock:
            reloadData();
            break;
        case BrokerHoldingsRows::Taken::Nothing:
            return;
        }
        showTips();
        return;
    }
    if (const auto* today = update.as<VEZBrokerTradeTodayResponse>();
        today && m_rows.takeTradeToday(*today)) {
        reloadData();
    }
}

void KQBrokerTrackAllViewController::getNotificationChangeTableView() {
    if (m_rows.mode() != BrokerTrackMode::BrokersOfStock) return;
    CStockBrokerSums::BrokerList buy;
    CStockBrokerSums::BrokerList sell;
    const auto cache = m_feed.manager() ? m_feed.manager()->cache() : nullptr;
    if (cache) {
        double accuracy = 0;
        const auto sums = cache->getAllBrokerWithStockCode(
            m_rows.stockCode().value_or(""), m_anpan ? kNetEstimateAnpan : kNetEstimate, &accuracy);
        if (sums) {
            if (const auto found = sums->find(CStockBrokerSums::kBuyBroker); found != sums->end())
                buy = found->second;
            if (const auto found = sums->find(CStockBrokerSums::kSellBroker); found != sums->end())
                sell = found->second;
        }
    }
    m_rows.applyTickEstimate(buy, sell);
    reloadData();
    m_bottomTable->reloadData();
}

void KQBrokerTrackAllViewController::reloadData() {
    if (!m_sortColunm.empty()) BrokerTrackSorting::sortHoldings(m_rows.mutableRows(), m_sortColunm, m_asc);
    dataSource().assign(m_rows.rows().size(), std::any());
    tableView()->reloadData();
    if (m_selectRow >= 0 && m_selectRow < static_cast<int64_t>(m_rows.rows().size())) {
        tableView()->selectRow(static_cast<int>(m_selectRow));
    }
}

void KQBrokerTrackAllViewController::showTips() {
    if (m_rows.rows().empty()) {
        TableHelpers::showTipsWithString(tableView(), brokertrackui::text("暂无数据"));
    } else {
        TableHelpers::removeTips(tableView());
    }
}

QString KQBrokerTrackAllViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                        TableColumn& column) {
    const HoldingColumn* spec = holdingColumn(identifier);
    if (!spec) return {};
    const bool english = brokertrackui::isEnglish();
    column.width = english ? spec->widthEnglish : spec->width;
    column.headerAlignment = brokertrackui::headerAlignment(spec->align);
    if (identifier == "column2" && english) return QStringLiteral("Broker Name");
    return brokertrackui::text(spec->title);
}

void KQBrokerTrackAllViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_sortColunm = identifier;
    m_asc = asc;
    reloadData();
    tableView()->scrollToTop();
}

void KQBrokerTrackAllViewController::tableViewDoubleActionAtRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.rows().size()) || !onDoubleSelect) return;
    const auto& holder = m_rows.rows()[static_cast<size_t>(row)];
    if (m_rows.mode() == BrokerTrackMode::BrokersOfStock) {
        onDoubleSelect(m_rows.stockCode().value_or(""), holder->nameOF());
    } else if (m_rows.mode() == BrokerTrackMode::StocksOfBroker) {
        onDoubleSelect(holder->ItemCode(), m_rows.brokerCode().value_or(""));
    }
}

void KQBrokerTrackAllViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                          const std::string& identifier, int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.rows().size())) return;
    const VEZ_QueryBroker_BrokerHolder& holder = *m_rows.rows()[static_cast<size_t>(row)];
    const HoldingColumn* spec = holdingColumn(identifier);
    if (!spec) return;
    using brokertrackui::fillCell;
    if (identifier == "column1") return fillCell(cell, std::to_string(row + 1), spec->cellAlign);
    if (identifier == "column2") return fillCell(cell, holder.nameOF(), spec->cellAlign);
    if (identifier == "column12")
        return fillCell(cell, std::to_string(holder.dwPublishDate()), spec->cellAlign);
    if (const auto value = holdingFigure(identifier, holder)) {
        fillCell(cell, brokertrackui::figure(value->first), spec->cellAlign,
                 value->second ? brokertrackui::signColor(value->first) : QColor());
    }
}

}  // namespace kq
