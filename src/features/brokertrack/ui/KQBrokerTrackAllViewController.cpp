/*
 * Shows one of three holdings lists in the upper table, with two sum rows under it for the brokers
 * of a stock. A search enters through onItemChangedWithStockCode, which sets the mode in m_rows,
 * fits layout and columns to it and sends the query. The answer comes through the listener set in
 * play(), and onReply hands it to m_rows and redraws. Both tables paint their cells from m_rows,
 * so it is the one store of what is shown. The timer merely sends the current query again.
 */
#include "features/brokertrack/ui/KQBrokerTrackAllViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace kq {
namespace {

constexpr int16_t kTradeSharesKind = 2;
constexpr int64_t kByBrokerKind = 0;
constexpr int64_t kByStockKind = 1;
constexpr int64_t kBrokerInStockKind = 2;

}  // namespace

// The two summary rows under the brokers of a stock.
class KQBrokerTrackAllViewController::Summary : public QuoteTableDataSource {
public:
    explicit Summary(const BrokerHoldingsRows& rows) : m_rows(rows) {}
    int64_t numberOfRows() const override { return 2; }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        if (row >= 0) brokertrackui::paint(cell, m_rows.summaryCell(identifier, static_cast<size_t>(row)));
    }

private:
    // A reference, not a copy, so the rows must outlive this source; the controller declares
    // m_rows before m_summary and therefore destroys it after.
    const BrokerHoldingsRows& m_rows;
};

// The base is built before m_feed, so it takes a copy of the port and m_feed may then move the
// pointer away.
KQBrokerTrackAllViewController::KQBrokerTrackAllViewController(std::shared_ptr<MarketDataPort> port)
    : KQBaseTableViewController(port), m_feed(std::move(port)), m_summary(std::make_unique<Summary>(m_rows)) {
    m_rows.setSummaryNames(brokertrackui::textUtf8("前20大券商"), brokertrackui::textUtf8("所有券商"));
}

KQBrokerTrackAllViewController::~KQBrokerTrackAllViewController() = default;

void KQBrokerTrackAllViewController::initialize() {
    fElasticity = kElasticity;
    columnSortable = false;
    columnIdentifyArray.clear();
    for (const auto& column : BrokerHoldingsRows::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    sortable = true;
    exceptSortableArray = {"column1"};
    KQBaseTableViewController::initialize();
    // This uses m_bottomTable and the upper table's columns, so addSubViews() must have run and
    // the upper columns must be set by now.
    setSummaryColumns();
    timeInterval = BrokerTrackFeed::kRefreshSeconds;
}

void KQBrokerTrackAllViewController::addSubViews() {
    KQBaseTableViewController::addSubViews();
    m_bottomTable = adoptByParent(std::make_unique<QuoteTableView>(m_summary.get()), view());
    m_bottomTable->horizontalHeader()->hide();
    m_bottomTable->setSelectionMode(QAbstractItemView::NoSelection);
    // The two sums never scroll on their own, where a bar would cover the second: they follow the brokers'
    // table sideways, so each figure stays under its column.
    m_bottomTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bottomTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This link and the next form a loop, which ends because a scroll bar sends valueChanged only
    // when its value really changes.
    QObject::connect(tableView()->horizontalScrollBar(), &QScrollBar::valueChanged,
                     m_bottomTable->horizontalScrollBar(), &QScrollBar::setValue);
    // A drag across the sums scrolls them: the brokers follow, the two stay one table.
    QObject::connect(m_bottomTable->horizontalScrollBar(), &QScrollBar::valueChanged,
                     tableView()->horizontalScrollBar(), &QScrollBar::setValue);
    // And each sum keeps its column's width, as the English titles widen the columns or the user drags them.
    QObject::connect(tableView()->horizontalHeader(), &QHeaderView::sectionResized, m_bottomTable,
                     [table = m_bottomTable](int column, int, int width) {
                         if (table) table->setColumnWidth(column, width);
                     });
    m_bottomLine = adoptByParent(std::make_unique<KQLineView>(), view());
    // The sums end where the brokers' columns end, short of the brokers' scroll bar, so that both scroll
    // equally far sideways.
    BrokerTrackResize::watch(tableView()->viewport(), [this] { relayout(); });
}

void KQBrokerTrackAllViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

// Stacks the brokers' table, a line and the sums. The table starts at -1 and gets one more pixel
// of height to make up for it, so it ends where the line begins. With a root height of 400 and the
// sums shown, bottom is 51: the table is 350 high and ends at 349, the line lies at 349 and the
// sums fill 350 to 400. With the sums hidden, the table runs to 399.
void KQBrokerTrackAllViewController::relayout() {
    QWidget* root = view();
    const int width = root->width();
    const int bottom = m_summaryShown ? kSummaryHeight + 1 : 1;
    tableView()->setGeometry(0, -1, width, std::max(0, root->height() - bottom + 1));
    lineView()->setGeometry(0, root->height() - bottom, width, kLineHeight);
    m_bottomLine->setGeometry(0, root->height() - bottom, width, kLineHeight);
    // The viewport leaves out the vertical scroll bar, so adding the frame on both sides gives the
    // table's width without that bar; the cap keeps the sums inside the root.
    const int sumsWidth = std::min(width, tableView()->viewport()->width() + 2 * tableView()->frameWidth());
    m_bottomTable->setGeometry(0, root->height() - kSummaryHeight, sumsWidth, kSummaryHeight);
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
    m_heard =
        m_feed.listen(BrokerHoldingsRows::kinds(), [this](const QuoteUpdate& update) { onReply(update); });
}

void KQBrokerTrackAllViewController::stop() {
    m_heard.reset();
}

void KQBrokerTrackAllViewController::onItemChangedWithStockCode(const std::optional<std::string>& code,
                                                                const std::optional<std::string>& broker,
                                                                bool all) {
    view();
    TableHelpers::removeTips(tableView());
    m_anpan = code && !code->empty() && m_feed.isAnpan(*code);
    const BrokerTrackMode mode = m_rows.setSearch(code, broker, all);
    reloadData();
    // Without a search the list is redrawn from the rows as setSearch() left them, while columns,
    // sums and layout stay as they were and nothing is sent.
    if (mode == BrokerTrackMode::None) return;
    m_summaryShown = mode == BrokerTrackMode::BrokersOfStock;
    relayout();
    updateColumns(mode);
    request();
}

void KQBrokerTrackAllViewController::updateColumns(BrokerTrackMode mode) {
    std::vector<TableColumn> columns;
    for (const auto& identifier : BrokerHoldingsRows::columnsOf(mode)) {
        columns.push_back(m_tableColumnWithIdentifier(identifier));
    }
    // The name column's title follows what it lists (brokers, or a broker's securities) as the columns do.
    const auto& shown = tableView()->columns();
    // This form of std::equal also compares lengths, so a list that is merely the beginning of the
    // other counts as different.
    const bool same = std::equal(columns.begin(), columns.end(), shown.begin(), shown.end(),
                                 [](const TableColumn& a, const TableColumn& b) {
                                     return a.identifier == b.identifier && a.title == b.title;
                                 });
    if (same) return;
    tableView()->setColumns(std::move(columns));
    setSummaryColumns();
}

void KQBrokerTrackAllViewController::setSummaryColumns() {
    // The sums stand one for one under the brokers' columns, so none is left past the last of them: the
    // identifier list has a twelfth that the list modes do not show.
    const size_t count = std::min(columnIdentifyArray.size(), tableView()->columns().size());
    std::vector<TableColumn> bottom;
    for (size_t i = 0; i < count; ++i)
        bottom.push_back(m_tableColumnWithIdentifier(columnIdentifyArray[i]));
    m_bottomTable->setColumns(std::move(bottom));
    // The widths are copied from the upper table rather than from the column specification, so
    // columns the user has dragged stay aligned.
    for (int column = 0; column < m_bottomTable->model()->columnCount(); ++column)
        m_bottomTable->setColumnWidth(column, tableView()->columnWidth(column));
}

// Sends just the keys the list is chosen by: the stock, the broker, or both. The reply is not
// awaited here but arrives in onReply().
void KQBrokerTrackAllViewController::request() {
    const auto& code = m_rows.stockCode();
    const auto& broker = m_rows.brokerCode();
    switch (m_rows.mode()) {
    case BrokerTrackMode::BrokersOfStock:
        m_feed.requestHoldings(kByStockKind, code, std::nullopt, m_sender);
        break;
    case BrokerTrackMode::StocksOfBroker:
        m_feed.requestHoldings(kByBrokerKind, std::nullopt, broker, m_sender);
        break;
    case BrokerTrackMode::BrokerInStock:
        m_feed.requestHoldings(kBrokerInStockKind, code, broker, m_sender);
        break;
    case BrokerTrackMode::None:
        break;
    }
}

void KQBrokerTrackAllViewController::onTimer() {
    // Only the repeats depend on trading hours; the first query of a search goes out at any time.
    if (m_rows.mode() != BrokerTrackMode::None && m_feed.hongKongTrading()) request();
}

// A broker's securities take two steps: the holdings are shown at once, then the broker's trading
// of the day is requested, and that second reply redraws the rows without touching the tips. The
// brokers of a stock go through the estimate first. A reply that m_rows does not take changes
// nothing on screen.
void KQBrokerTrackAllViewController::onReply(const QuoteUpdate& update) {
    switch (m_rows.take(update)) {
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
    case BrokerHoldingsRows::Taken::TradeToday:
        reloadData();
        return;
    case BrokerHoldingsRows::Taken::Nothing:
        return;
    }
    showTips();
}

void KQBrokerTrackAllViewController::getNotificationChangeTableView() {
    if (m_rows.mode() != BrokerTrackMode::BrokersOfStock) return;
    m_rows.estimateFromTicks(m_feed.port().get(), m_anpan);
    reloadData();
    m_bottomTable->reloadData();
}

void KQBrokerTrackAllViewController::reloadData() {
    // The base's data source gets one empty entry per row; the contents are painted from m_rows in
    // updateQuartzCellView().
    dataSource().assign(m_rows.rows().size(), std::any());
    tableView()->reloadData();
    // A selection beyond the new end is skipped: row 7 of a list that now has 5 rows selects
    // nothing.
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
    for (const auto& spec : BrokerHoldingsRows::columns()) {
        if (identifier != spec.identifier) continue;
        const bool english = brokertrackui::isEnglish();
        column.width = english ? spec.widthEnglish : spec.width;
        column.headerAlignment = brokertrackui::headerAlignment(spec.align);
        // A broker's securities are headed by the plain name's title.
        if (identifier == "column2" && english && m_rows.mode() != BrokerTrackMode::StocksOfBroker)
            return QStringLiteral("Broker Name");
        return brokertrackui::text(spec.title);
    }
    // An identifier that is not among the columns gets an empty title and leaves the column's
    // width and alignment as they came.
    return {};
}

void KQBrokerTrackAllViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    // m_selectRow is a position, so after a sort the same line is selected again, whichever entry
    // now stands there.
    m_rows.sortBy(identifier, asc);
    reloadData();
    tableView()->scrollToTop();
}

void KQBrokerTrackAllViewController::tableViewDoubleActionAtRow(int64_t row) {
    // A negative row is ruled out before the cast, which would turn it into a huge index.
    const auto picked = row < 0 ? std::nullopt : m_rows.doubleSelectAt(static_cast<size_t>(row));
    if (picked && onDoubleSelect) onDoubleSelect(picked->first, picked->second);
}

void KQBrokerTrackAllViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                          const std::string& identifier, int64_t row) {
    if (row >= 0) brokertrackui::paint(cell, m_rows.cell(identifier, static_cast<size_t>(row)));
}

}  // namespace kq
