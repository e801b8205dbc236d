/*
 * Connects the recently viewed rows of a store with a view and the market data port. A page
 * request fetches the codes in view; its answer is turned into fresh entries, written into the
 * store and redrawn, and then opens the quote channels, whose pushed prices redraw single rows.
 * Store changes come back through an observer, which redraws and may ask again. The current
 * security is held as a code, not a row number, because rows move when a security is viewed again.
 * Choosing takes two steps: tableViewAction accepts a row, and selectRowForIndex later shows it.
 */
#include "features/mainpane/core/RecentlyViewedList.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kq {

namespace {

// The flash direction of a price move: 10.5 after 10.2 gives 1, 10.2 after 10.5 gives -1, equal
// prices give 0. A row still at its initial zero price counts its first real price as a rise. NaN
// compares false both ways and gives 0.
int16_t riseOf(float newPrice, float oldPrice) {
    if (newPrice > oldPrice) {
        return 1;
    }
    return newPrice < oldPrice ? -1 : 0;
}

}  // namespace

// A null store is replaced by one without a path, so the methods use m_store unchecked. The feed
// looks a pushed code up in m_store at the time of the push, so it follows along when followUser
// swaps the store.
RecentlyViewedList::RecentlyViewedList(
    std::shared_ptr<RecentlyViewedStore> store, std::shared_ptr<MarketDataPort> port,
    std::function<std::optional<std::string>(const std::string&)> stockType)
    : m_store(store ? std::move(store) : std::make_shared<RecentlyViewedStore>(std::nullopt)),
      m_port(requirePort(std::move(port), "RecentlyViewedList")),
      m_stockType(std::move(stockType)),
      m_feed({kChannelType, {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType}},
             QuoteRowFeed::landingOn(
                 [this](const std::string& code) { return m_store->getPortfolioBeanWithStockCode(code); },
                 {.rise = QuotePushRules::Rise::kOnPrice},
                 [this](const PortfolioEntry& entry) { reloadDataForBean(entry); })) {
    m_feed.setPorts(QuoteRowFeed::portsOf(*m_port));
    if (!m_stockType) {
        m_stockType = [this](const std::string& code) -> std::optional<std::string> {
            const auto row = m_port->securities().searchStockByCode(code);
            return row ? std::optional<std::string>(row->SecurityType) : std::nullopt;
        };
    }
    // A change made through another list of the same user redraws this one too.
    m_storeObservation = m_store->observeChanges([this] { storeChanged(); });
}

RecentlyViewedList::~RecentlyViewedList() = default;

// --- The list

void RecentlyViewedList::storeChanged() {
    // A list off screen skips both the redraw and the request; viewWillAppear asks afresh.
    if (m_view && m_view->isDisplayInScreen()) {
        reloadAndHighlight();
        // A security added while the list shows is asked for at once, as the rows were when it came on
        // screen; a change that leaves the rows in view as they were (another list's quotes) asks nothing.
        if (getValidCodes() != m_stockCodes) {
            // The comparison counts order too: viewing the third of A, B, C again gives C, A, B
            // and a new request.
            requestFromServer();
        }
    }
}

void RecentlyViewedList::reloadAndHighlight() {
    if (!m_view) {
        return;
    }
    m_view->reloadData();
    const int64_t index = indexOfStockCode(m_selectedCode);
    m_view->selectRow(index == kNotFound ? RecentlyViewedView::kNoRow : index);
}

void RecentlyViewedList::followUser() {
    auto store = m_storeProvider ? m_storeProvider() : nullptr;
    // No store from the provider, or the same one, leaves rows, channels and selection as they
    // are.
    if (!store || store == m_store) {
        return;
    }
    // The previous user's rows, channels and current security mean nothing to this one.
    closeChannel();
    // Ended before the swap, so that the previous user's store no longer redraws this list.
    m_storeObservation.reset();
    m_store = std::move(store);
    m_storeObservation = m_store->observeChanges([this] { storeChanged(); });
    m_selectedCode.reset();
    m_stockCodes.clear();
    if (m_view) {
        m_view->reloadData();
    }
}

void RecentlyViewedList::addPortpolioToRecentlyWithStockCode(const std::string& code) {
    followUser();
    // No redraw here: the store tells its observers, and storeChanged does the rest.
    m_store->addPortpolioToRecentlyWithStockCode(m_port->securities(), code, m_stockType);
}

void RecentlyViewedList::addPortpolioBean(const Entry& entry) {
    followUser();
    m_store->addPortpolioBean(entry);
}

void RecentlyViewedList::useRightsOf(const AppUser& user) {
    m_rights = std::make_shared<const MarketDataRights>(user, m_port);
}

bool RecentlyViewedList::mayShowQuote(const PortfolioEntry& entry) const {
    if (!m_rights) return true;
    const auto& code = entry.stockCode();
    // The entry's own type wins over the lookup. The result is kept in a local because the string
    // view below points into it.
    const auto type = entry.stockType() ? entry.stockType() : m_stockType(code);
    const std::string_view stockType = type ? std::string_view(*type) : std::string_view();
    return m_rights->hasPortfolioPermission(code, stockType) &&
           m_rights->hasChannelPermission(code, stockType);
}

int64_t RecentlyViewedList::indexOfStockCode(const std::optional<std::string>& code) const {
    return code ? m_store->indexOfStockCode(*code) : kNotFound;
}

RecentlyViewedList::Codes RecentlyViewedList::getVisibleCellsStockCode() const {
    if (!m_view) {
        return {};
    }
    const auto range = m_view->visibleRowRange();
    return QuoteListEngine::codesInRange(
        dataSource(), range.location, range.length,
        [](const Entry& entry) -> const std::string& { return entry->stockCode(); });
}

RecentlyViewedList::Codes RecentlyViewedList::getValidCodes() const {
    Codes codes = getVisibleCellsStockCode();
    return codes.empty() ? m_store->getAllStockCodes() : codes;
}

// --- Choosing and showing

void RecentlyViewedList::selectRowForIndex(int64_t index) {
    const auto& entries = dataSource();
    if (index < 0 || index >= static_cast<int64_t>(entries.size())) {
        return;
    }
    // Held: the delegate may change the list while it is told.
    const Entry entry = entries[static_cast<size_t>(index)];
    // Set before the delegate is told, so that a call back into this list already finds the new
    // current code.
    m_selectedCode = entry->stockCode();
    if (m_delegate) {
        m_delegate->selectRowForStockCode(entry->stockCode(), entry->nominal(), entry->zdf(), entry->zde());
        m_delegate->selectRowForStockCode(entry->stockCode(), entry->snapShot());
    }
}

bool RecentlyViewedList::tableViewAction(int64_t row) {
    const auto& entries = dataSource();
    if (row < 0 || row >= static_cast<int64_t>(entries.size())) {
        return false;
    }
    // The row already current needs no second showing. This also stops the echo when the list
    // itself moves the highlight to the current row.
    if (m_selectedCode && entries[static_cast<size_t>(row)]->stockCode() == *m_selectedCode) {
        return false;
    }
    // Cleared until the pause is over. With A current, a click on B clears it; a click back on A
    // within the pause is then accepted again instead of being taken for the current row, and A is
    // shown rather than B.
    m_selectedCode.reset();
    return true;
}

void RecentlyViewedList::onItemChangeWithStockCode(const std::string& code) {
    // Set before the view is touched, so that a selection change reported by selectRow meets the
    // current code and tableViewAction answers false.
    m_selectedCode = code;
    if (m_view) {
        const int64_t index = indexOfStockCode(m_selectedCode);
        m_view->selectRow(index == kNotFound ? RecentlyViewedView::kNoRow : index);
    }
}

bool RecentlyViewedList::canScrollWheelNext(bool forward) {
    const int64_t index = indexOfStockCode(m_selectedCode);
    if (!forward) {
        return index != 0;
    }
    const int64_t count = static_cast<int64_t>(dataSource().size());
    // With 5 rows, forward is possible from index 0 to 3, and not at all while the current code is
    // unlisted.
    return index != kNotFound && index < count - 1;
}

void RecentlyViewedList::onScrollWheelNext(bool forward) {
    const int64_t count = static_cast<int64_t>(dataSource().size());
    if (count == 0) {
        return;
    }
    const int64_t index = indexOfStockCode(m_selectedCode);
    int64_t next = (index == kNotFound ? 0 : index) + (forward ? 1 : -1);
    // With 5 rows, forward from index 4 gives 5 and wraps to 0; backward from index 0 gives -1 and
    // stays at 0.
    if (next < 0 || next > count - 1) {
        next = 0;
    }
    if (!m_view) {
        return;
    }
    // The selection change shows the row, as a click does.
    m_view->selectRow(next);
    const auto range = m_view->visibleRowRange();
    // Near an edge of the view the list scrolls along and the channels follow. With rows 10 to 17
    // in view (location 10, length 8), this holds for next at 17 or beyond, and at 11 or before.
    if (range.location >= 0 && range.length > 0 &&
        (next + 1 >= range.location + range.length || next <= range.location + 1)) {
        m_view->scrollRowToVisible(next);
        openChannel();
    }
}

// --- Life cycle

void RecentlyViewedList::viewWillAppear() {
    followUser();
    // On before the request, whose answer opens channels, so that their first pushes find the list
    // listening.
    m_feed.setListening(true);
    requestFromServer();
    // Without a current security the first row is chosen; otherwise the current one is found again
    // by code, wherever it has moved.
    const int64_t index = m_selectedCode ? indexOfStockCode(m_selectedCode) : 0;
    selectRowForIndex(index);
    if (m_view) {
        m_view->selectRow(index == kNotFound ? RecentlyViewedView::kNoRow : index);
    }
}

void RecentlyViewedList::viewWillDisappear() {
    // The closes go out before the list stops listening.
    closeChannel();
    m_feed.setListening(false);
    // A late answer would otherwise redraw and open channels again for a list that has left the
    // screen.
    m_pageReplies.reset();
}

void RecentlyViewedList::play() {
    // The channels closed by stop() are not reopened here; they come back when the answer to this
    // request arrives.
    if (m_view && m_view->isDisplayInScreen()) {
        requestFromServer();
    }
}

// --- Requests and replies

void RecentlyViewedList::requestFromServer() {
    const Codes codes = getValidCodes();
    if (codes.empty()) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setByType(VEZQueryPageSnapShotRequest::kByBlock);
    request->setClassName(std::string(VEZQueryPageSnapShotRequest::kCustomClassName));
    request->setGroupName(std::string());
    request->setSortID(VEZQueryPageSnapShotRequest::kNoSortID);
    request->setIsASC(true);
    request->setPageFirst(0);
    // The list holds at most 100 rows, well inside the 16-bit count.
    request->setPageCount(static_cast<int16_t>(codes.size()));
    request->setItemCodes(codes);
    // Remembered for storeChanged, which asks again once the codes differ from these.
    m_stockCodes = codes;
    // Registered before sending, because an answer is checked against this request and dropped if
    // it belongs to an earlier one.
    m_engine.setPageRequest(request);
    // The weak pointer lets the list be destroyed while an answer is due. It works only for a list
    // owned by a shared_ptr; otherwise the lock fails and the answer is ignored.
    m_pageReplies = m_port->request(request, std::string(), weak_from_this(),
                                    [weak = weak_from_this()](const QuoteUpdate& update) {
                                        const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                                        if (const auto self = weak.lock(); self && reply) {
                                            self->onReceiveVEZQueryPageSnapShotResponse(*reply);
                                        }
                                    });
}

void RecentlyViewedList::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response) {
    // Only the answer to the last request is taken.
    if (!m_engine.answersPageRequest(response)) {
        return;
    }
    const auto& snapShots = response.snapShots();
    if (!snapShots) {
        return;
    }
    // Taken again rather than from m_stockCodes, since the view may have scrolled after the
    // request went out.
    const Codes codes = getValidCodes();
    RecentlyViewedStore::Entries collected;
    for (const auto& code : codes) {
        const auto found = std::find_if(snapShots->begin(), snapShots->end(), [&code](const auto& record) {
            return record && record->itemCode() == code;
        });
        if (found == snapShots->end()) {
            continue;
        }
        auto entry = PortfolioEntry::initWithSnapShot(*m_port, *found, m_stockType((*found)->itemCode()),
                                                      PortfolioEntry::kGroupNone);
        if (const auto listed = m_store->getPortfolioBeanWithStockCode(code)) {
            // Worked out now, while the store still holds the entry with the previous price.
            entry->setRise(riseOf(entry->nominal(), listed->nominal()));
        }
        collected.push_back(std::move(entry));
    }
    if (collected.empty()) {
        return;
    }
    std::vector<int64_t> indexes;
    for (const auto& code : codes) {
        const int64_t index = m_store->indexOfStockCode(code);
        if (index != kNotFound) {
            indexes.push_back(index);
        }
    }
    // The store pairs by position, so ascending indexes must meet entries collected in list order.
    std::sort(indexes.begin(), indexes.end());
    // The store tells every list of the change; this one redraws once, below, so that the first drawing
    // does not spend the flashes the second one is to show.
    m_storeObservation.reset();
    // One missing record makes the pairing unsound: 10 codes with 9 records give 10 indexes and 9
    // entries. The store then keeps its rows, while the redraw and the channels below still
    // happen.
    if (indexes.size() == collected.size()) {
        m_store->replaceEntriesAtIndexes(indexes, collected);
    }
    m_storeObservation = m_store->observeChanges([this] { storeChanged(); });
    reloadAndHighlight();
    openChannel();
}

// --- Channels

void RecentlyViewedList::openChannel() {
    // Rows in view only, without the fallback of getValidCodes to the whole list, so a view with
    // no rows does not open a channel for all of them.
    m_feed.followVisibleCodes(getVisibleCellsStockCode());
}

void RecentlyViewedList::closeChannel() {
    m_feed.closeAllChannels();
}

// --- Pushes

void RecentlyViewedList::reloadDataForBean(const PortfolioEntry& entry) {
    // The row number is looked up at each push, because an added security shifts the rows below
    // it.
    const int64_t index = m_store->indexOfStockCode(entry.stockCode());
    if (index == kNotFound || !m_view) {
        return;
    }
    m_view->reloadRow(index);
    // The highlight is set again after the current row is redrawn.
    if (m_selectedCode && *m_selectedCode == entry.stockCode()) {
        m_view->selectRow(index);
    }
}

}  // namespace kq
