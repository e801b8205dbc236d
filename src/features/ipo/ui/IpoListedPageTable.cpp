/*
 * Fills a table of listed new stocks page by page. loadData() and requestMoreData() get a ticket
 * from the pager, ask() sends the request for that ticket's page, and both reply callbacks end in
 * take(). There the pager decides whether the rows replace the old ones, follow them or are
 * dropped, and applyRows() carries that out. The rows sit type-erased in the base class's data
 * source, and rowAt() is the checked way to read one back for the cells.
 */
#include "features/ipo/ui/IpoListedPageTable.h"

#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/ui/IpoTableTones.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"

#include <QScrollBar>

namespace kq {

namespace {
// How far the last row may reach below the visible area and still count as scrolled to.
constexpr int kBottomSlack = 5;
}  // namespace

IpoListedPageTable::IpoListedPageTable(const StockBaseInfroManager& securities, List list)
    : m_securities(securities), m_list(list) {
    // The scroll bar's moves reach startRequest() once scrolling has rested.
    incrementalRequest = true;
}

IpoListedPageTable::~IpoListedPageTable() = default;

void IpoListedPageTable::initialize() {
    // Set first, because the elasticity on the next line and the column widths later both read the
    // layout.
    m_layout.english = IpoTableTones::englishInterface();
    fElasticity = ListedIpoColumns::elasticity(m_list, m_layout);
    sortable = false;
    // Emptied before filling, so a second initialize() does not double the columns.
    columnIdentifyArray.clear();
    for (const auto id : ListedIpoColumns::columnSet(m_list))
        columnIdentifyArray.emplace_back(id);
    KQBaseTableViewController::initialize();
}

QString IpoListedPageTable::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                            TableColumn& column) {
    const auto key = ListedIpoColumns::titleKey(m_list, identifier);
    // An identifier this list has no title for gives an empty title and leaves `column` as it
    // came.
    if (!key) return {};
    column.width = ListedIpoColumns::width(m_list, identifier, m_layout);
    column.headerAlignment = IpoTableTones::headerAlignment(ListedIpoColumns::align(m_list, identifier));
    return localizedText(*key);
}

void IpoListedPageTable::initMarket() {
    // Any list that is neither Hong Kong nor A shares gets the US code.
    m_market = std::string(m_list == List::HongKong  ? NewStockTongViewModel::kMarketHongKong
                           : m_list == List::AShares ? NewStockTongViewModel::kMarketAShares
                                                     : NewStockTongViewModel::kMarketUS);
}

void IpoListedPageTable::loadData() {
    view();
    willLoadFirstPage();
    ask(m_pager.reload());
}

void IpoListedPageTable::requestMoreData() {
    // Without a ticket nothing is sent, so resting at the bottom again and again does not pile up
    // requests.
    if (const auto ticket = m_pager.nextPage()) ask(*ticket);
}

void IpoListedPageTable::ask(const ListedPager::Ticket& ticket) {
    initMarket();
    // The callbacks hold a bare `this` and may run after the table is gone, so each tests this
    // token first. The ticket is copied into them, which lets the pager match a reply to its own
    // request even after a reload.
    std::weak_ptr<int> alive = m_alive;
    NewStockTongViewModel::acquireListedStock(
        m_market, std::string(NewStockTongViewModel::kTypeAll), ticket.pageText(),
        [this, alive, ticket](std::shared_ptr<ResponseListedStocks> reply) {
            if (!alive.expired()) take(ticket, reply, true);
        },
        [this, alive, ticket](std::shared_ptr<ResponseListedStocks> reply) {
            if (!alive.expired()) take(ticket, reply, false);
        });
}

void IpoListedPageTable::take(const ListedPager::Ticket& ticket,
                              const std::shared_ptr<ResponseListedStocks>& reply, bool succeeded) {
    ++m_pageAnswers;
    using Outcome = ListedPager::Outcome;
    // A missing reply counts as 0 rows, so a success without a body reaches the pager as an empty
    // page.
    const size_t rows = reply ? reply->data().size() : 0;
    const Outcome outcome = succeeded ? m_pager.take(ticket, rows) : m_pager.fail(ticket);
    if (outcome == Outcome::Drop) return;
    // `reply` is dereferenced here, which relies on the pager giving these two outcomes only for
    // more than 0 rows.
    if (outcome == Outcome::Replace || outcome == Outcome::Append) applyRows(outcome, reply->data());
    if (ticket.page != 1) return;
    // The hooks run for page 1 alone, after its rows are in the table. didFailFirstPage() needs a
    // reply to hand on, so a failure without one is told as a first page of 0 rows.
    if (!succeeded && reply)
        didFailFirstPage(*reply);
    else
        didLoadFirstPage(rows);
}

void IpoListedPageTable::applyRows(ListedPager::Outcome outcome,
                                   const std::vector<ListedStocksDataModel>& rows) {
    auto& source = dataSource();
    if (outcome == ListedPager::Outcome::Replace) {
        source.clear();
        source.reserve(rows.size());
    }
    for (const auto& row : rows)
        source.emplace_back(row);
    // An appended page keeps the selection where it was.
    if (outcome == ListedPager::Outcome::Replace)
        tableView()->reloadData();
    else
        tableView()->reloadDataKeepingSelection();
}

const ListedStocksDataModel* IpoListedPageTable::rowAt(int64_t row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    // The pointer leads into the data source: do not keep it past the next applyRows(). A row
    // holding another type gives null, as a row out of range does.
    return std::any_cast<ListedStocksDataModel>(&dataSource()[static_cast<size_t>(row)]);
}

IpoListColumns::Cell IpoListedPageTable::cellAt(const std::string& identifier, int64_t row) const {
    const auto* model = rowAt(row);
    if (!model) return {};
    // The reply's own figures are the market's: without the right to the code's quotes they are not shown.
    if (m_list == List::US && (identifier == "column6" || identifier == "column7") &&
        m_hasChannelPermission && model->code && !m_hasChannelPermission(*model->code)) {
        // Reached only for a row that has a code and a permission callback that refuses it; with
        // no callback set, or no code, the figures are shown.
        IpoListColumns::Cell withheld;
        withheld.text = "--";
        withheld.align = ListedIpoColumns::align(m_list, identifier);
        withheld.withheld = true;
        return withheld;
    }
    std::optional<std::string> englishName;
    if (identifier == "column3" && m_layout.english && model->code) {
        const auto found = m_securities.searchStockByCode(*model->code);
        // An unknown code or an empty name leaves the name unset, so cell() is never handed an
        // empty one.
        if (found && !found->stockName.empty()) englishName = found->stockName;
    }
    return ListedIpoColumns::cell(m_list, *model, identifier, static_cast<int>(row), englishName);
}

void IpoListedPageTable::updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                                              int64_t row) {
    if (!rowAt(row)) return;
    const auto value = cellAt(identifier, row);
    cell.setAlignment(IpoTableTones::layerAlignment(value.align));
    cell.setString(QString::fromStdString(value.text));
    // Cells are reused per column: a column that colours its cells colours every one of them.
    const bool coloured = identifier == "column2" || identifier == "column3" ||
                          (m_list == List::HongKong && identifier != "column1" && identifier != "column5" &&
                           identifier != "column6" && identifier != "column10") ||
                          (m_list == List::AShares && (identifier == "column4" || identifier == "column6"));
    // Skipping the call leaves whatever colour the cell has. Column4, for example, is coloured for
    // Hong Kong and A shares but not for the US.
    if (coloured) cell.setColor(IpoTableTones::color(value.tone));
}

bool IpoListedPageTable::isScrolledToEnd() {
    auto* table = tableView();
    const int64_t rows = numberOfRows();
    // An empty table is never at its end, so scrolling before page 1 has come asks for nothing.
    if (!table || rows == 0) return false;
    const int last = static_cast<int>(rows - 1);
    // Measured from the top of the visible area, so it shrinks as the table scrolls down. In a
    // viewport 400 high, a last row at 372 that is 32 high ends at 404, within 405, and counts as
    // reached.
    const int bottom = table->rowViewportPosition(last) + table->rowHeight(last);
    return bottom <= table->viewport()->height() + kBottomSlack;
}

void IpoListedPageTable::startRequest() {
    if (isScrolledToEnd()) requestMoreData();
}

}  // namespace kq
