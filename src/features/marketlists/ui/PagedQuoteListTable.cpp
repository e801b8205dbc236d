/*
 * Shows a paged quote list in a table and carries events both ways between them. Header clicks,
 * selection and scrolling go to the list; the list, having this widget as its view, calls back to
 * reload, flash, select and scroll rows. Cell values are computed on demand from the list's rows,
 * so the table keeps no copy of the data. While a row is being filled, m_rowFill holds what its
 * cells share, bracketed by willFillRow() and didFillRow(). A single pending timer delays the
 * request that follows scrolling.
 */
#include "features/marketlists/ui/PagedQuoteListTable.h"

#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/quotecolumns/QuoteColumnTable.h"
#include "ui/quotes/VQQuartzTableCellView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

namespace {

// Columns without a background key get no band. The catalogue's order is kept, and it becomes the
// painting order of the bands.
std::vector<MarketQuoteTableView::Band> bandsOf(const MarketColumnCatalogue& catalogue) {
    std::vector<MarketQuoteTableView::Band> bands;
    for (const auto& identifier : catalogue.defaultColumnsColors()) {
        if (const auto key = catalogue.tableViewBackgroundColorWithColumnIdentifier(identifier)) {
            bands.push_back({identifier, std::string(*key)});
        }
    }
    return bands;
}

// The security look-ups keep the list's port, whose security master they read.
QuoteCellValues::Context defaultContext(const AppUser& user, const MarketDataRights& rights,
                                        std::shared_ptr<const ReferencePort> port) {
    // The context stores the addresses of `user` and `rights`, so both must outlive it. The table
    // passes its own m_rights.
    QuoteCellValues::Context context;
    context.user = &user;
    context.rights = &rights;
    context.securityType = [port](const std::string& code) -> std::optional<std::string> {
        const auto row = port->securities().searchStockByCode(code);
        return row ? std::optional<std::string>(row->SecurityType) : std::nullopt;
    };
    // Reads the codes again on each call, so a change to the portfolio shows at the next fill
    // without rebuilding the context.
    context.isInPortfolio = [signedIn = &user](const std::string& code) {
        const auto codes = signedIn->portfolioCodes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // An empty name counts as no name, so the caller has one case to handle instead of two.
    context.securityMasterName = [port](const std::string& code) -> std::optional<std::string> {
        const auto row = port->securities().searchStockByCode(code);
        return row && !row->stockName.empty() ? std::optional<std::string>(row->stockName) : std::nullopt;
    };
    return context;
}

}  // namespace

// Registers with the list as its last step, so the list cannot call back into a table that has no
// columns or handlers yet.
PagedQuoteListTable::PagedQuoteListTable(std::shared_ptr<PagedQuoteList> list, const AppUser& user,
                                         std::shared_ptr<const MarketColumnRegistry> columns, QWidget* parent)
    : QWidget(parent),
      m_list(std::move(list)),
      m_columns(columns ? std::move(columns) : std::make_shared<const MarketColumnRegistry>()),
      m_cells(*m_columns),
      m_rights(user, m_list->port()) {
    m_context = defaultContext(user, m_rights, m_list->port());
    m_table = adoptByParent(std::make_unique<MarketQuoteTableView>(this), this);
    m_table->setBands(bandsOf(MarketColumnCatalogue(*m_columns)));
    auto* layout = new QVBoxLayout(this);  // owned by this widget
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    reloadColumns();
    m_table->onHeaderClicked = [this](int logical) {
        const std::string identifier = m_table->columnIdentifier(logical);
        // The list handles the click before the header is marked, because isASC() has to give the
        // direction that results from this click. A click on "id" still reaches the list but
        // leaves the sort mark where it was.
        m_list->tableViewDidClickTableColumn(
            identifier, MarketColumnCatalogue(*m_columns).sortIDOfColumnIdentifier(identifier));
        if (identifier == "id") {
            return;
        }
        markSortedColumn(*m_table, identifier, m_list->isASC());
    };
    m_table->onSelectionChanged = [this](int64_t row) {
        // A negative row means nothing is selected; the list then keeps its last selected index.
        if (row >= 0) {
            m_list->setSelectedIndex(row);
        }
    };
    watchScrolling();
    m_list->setView(this);
}

// The list is shared and may live longer than this widget, so its pointer back is cleared. Timers
// go first, as their callbacks use this object.
PagedQuoteListTable::~PagedQuoteListTable() {
    OwnerTimers::cancelAll(this);
    m_list->setView(nullptr);
}

// Rebuilds the columns from the registry and marks the profile's initial sort column as
// descending. The mark comes from the profile, not from the sort in force, so a sort chosen by a
// click is not carried over.
void PagedQuoteListTable::reloadColumns() {
    auto columns = quoteTableColumns(*m_columns);
    const auto sorted = m_list->profile().initialSortColumn;
    for (auto& column : columns) {
        if (sorted && column.identifier == *sorted) {
            column.ascending = false;
            column.indicator = TableColumn::Indicator::Descending;
        }
    }
    m_table->setColumns(std::move(columns));
}

// A drag gives a start, steps and an end, whereas a wheel turn gives steps alone. Passing `this`
// as the context ends the connections together with this widget.
void PagedQuoteListTable::watchScrolling() {
    QScrollBar* bar = m_table->verticalScrollBar();
    // A drag of the scroller is the live scroll; wheel and line steps come one by one.
    connect(bar, &QScrollBar::sliderPressed, this, [this] { m_list->scrollViewWillStartLiveScroll(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] { m_list->scrollViewDidEndLiveScroll(); });
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { m_list->scrollViewDidLiveScroll(); });
}

int64_t PagedQuoteListTable::numberOfRows() const {
    return static_cast<int64_t>(m_list->rows().size());
}

// Fills one cell in one of two ways. Inside a row fill for the same row and record, the answer on
// rights is worked out once and reused by the row's other cells; otherwise the cell works it out
// for itself. A row outside the list leaves the cell untouched.
void PagedQuoteListTable::updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                                               int64_t row) {
    const auto& rows = m_list->rows();
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) {
        return;
    }
    SnapShotInternet& record = *rows[static_cast<size_t>(row)];
    const int64_t marketType = m_list->cellMarketTypeOfRow(record);
    // The record is compared as well as the row number, because the list may have put another
    // record at that row since the fill began.
    if (!m_rowFill || m_rowFill->row != row || m_rowFill->record != &record) {
        const auto value = m_cells.updateQuartzCell(identifier, record, row, false, marketType, m_context);
        fillQuoteCell(cell, value, &m_table->cellColors());
        return;
    }
    // The rights are looked up at the first column that depends on them, so a row of columns shown
    // without rights never asks. Those columns may pass the false of value_or() below while the
    // answer is still open.
    if (!m_rowFill->showsValues && !QuoteCellValues::showsWithoutRights(identifier)) {
        m_rowFill->showsValues = QuoteCellValues::rowShowsValues(record, marketType, m_context);
    }
    const auto value = m_cells.updateQuartzCell(identifier, record, row, false, m_context,
                                                m_rowFill->showsValues.value_or(false));
    fillQuoteCell(cell, value, &m_table->cellColors());
}

// Drops the previous row's state first, so an invalid row leaves none. The record pointer does not
// own the record; it serves the fill until didFillRow() clears it.
void PagedQuoteListTable::willFillRow(int64_t row) {
    m_rowFill.reset();
    const auto& rows = m_list->rows();
    if (row >= 0 && row < static_cast<int64_t>(rows.size())) {
        m_rowFill = RowFill{row, rows[static_cast<size_t>(row)].get(), std::nullopt};
    }
}

void PagedQuoteListTable::didFillRow() {
    m_rowFill.reset();
}

PagedListView::RowRange PagedQuoteListTable::visibleRowRange() const {
    const auto range = m_table->rowsInVisibleRect();
    return {range.location, range.length};
}

double PagedQuoteListTable::mainWindowHeight() const {
    if (m_windowHeight) {
        return m_windowHeight();
    }
    // frameGeometry() counts the window's frame and title bar too, unlike height().
    // m_windowHeight, when set, takes precedence.
    const QWidget* top = window();
    return top ? top->frameGeometry().height() : 0;
}

void PagedQuoteListTable::reloadData() {
    m_table->reloadData();
}

void PagedQuoteListTable::reloadRows(int64_t first, int64_t count) {
    const auto& rows = m_list->rows();
    // Cuts the range to the rows there are: first 8 and count 5 in a list of 10 give end 10, so
    // rows 8 and 9 are handled.
    const int64_t end = std::min<int64_t>(first + count, static_cast<int64_t>(rows.size()));
    // The flash of a price move is taken when its row is reloaded, one step per flashing cell in the order
    // the cells stand, so a reload flashes last price, change and change per cent once each.
    const QHeaderView* header = m_table->horizontalHeader();
    for (int64_t row = std::max<int64_t>(first, 0); row < end; ++row) {
        SnapShotInternet& record = *rows[static_cast<size_t>(row)];
        // Walks the columns as displayed, since logicalIndex() maps a place on screen to its
        // column even after columns were moved. rise() is read again before each column, so the
        // walk stops once it is 0, and a row without a move is skipped at once.
        for (int visual = 0; visual < header->count() && record.rise() != 0; ++visual) {
            const std::string& identifier = m_table->columnIdentifier(header->logicalIndex(visual));
            if (!QuoteCellValues::isFlashColumn(identifier)) {
                continue;
            }
            if (const auto rise = QuoteCellValues::flashStep(record)) {
                m_table->flashCell(row, identifier, VQQuartzTableCellView::flashColor(*rise));
            }
        }
    }
    // Only the reloaded rows: a push must not repaint the rest of the list.
    m_table->refreshRows(first, count);
}

void PagedQuoteListTable::scrollRowToVisible(int64_t row) {
    // The list may have shrunk since the row was chosen, so a row past the end is ignored.
    if (row >= 0 && row < numberOfRows()) {
        m_table->scrollTo(m_table->model()->index(static_cast<int>(row), 0));
    }
}

int64_t PagedQuoteListTable::selectedRow() const {
    return m_table->selectedRow();
}

void PagedQuoteListTable::selectRow(int64_t row, bool /*extend*/) {
    // The table selects one row at a time, so extending a selection selects the row.
    TableHelpers::selectRow(m_table, row);
}

void PagedQuoteListTable::schedulePStartRequest(double delaySeconds) {
    // Each further scroll step starts the wait again.
    OwnerTimers::cancel(m_pendingRequest);
    // Steps at 0, 100 and 200 ms with a delay of 0.3 s lead to one request, at about 500 ms. The
    // id is cleared before the call, so an id stored while the request runs is not wiped
    // afterwards.
    m_pendingRequest = OwnerTimers::after(delaySeconds, this, [this] {
        m_pendingRequest = 0;
        m_list->p_startRequest();
    });
}

}  // namespace kq
