/*
 * Turns the watchlist's codes into table rows in two steps: a filter or sort choice lays out one
 * placeholder per code, then a page request has the server fill the rows in view. m_currBlockStock
 * holds the codes sent with the request and m_dataSource the rows shown; a rebuild gives both the
 * same length, but their order differs because the server sorts. Pushes find their row by its
 * code, so they reach only rows that a page has filled. Page replies are ignored while the tab is
 * hidden, and the view may be absent.
 */
#include "features/watchlist/core/PortfolioMarketList.h"

#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteRows.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace kq {

namespace {

// Ties a filter's title to the value kept in m_cMarket and to the group its codes must belong to.
// Without a group, codes of kGroupOther pass too, which none of the other filters shows.
struct FilterEntry {
    std::string_view title;
    uint8_t market;
    std::optional<int32_t> group;  // none: every code
};

constexpr std::array<FilterEntry, 4> kFilters = {{
    {PortfolioMarketList::kTitleAll, PortfolioMarketList::kMarketAll, std::nullopt},
    {PortfolioMarketList::kTitleHongKong, PortfolioMarketList::kMarketHongKong,
     PortfolioMarketList::kGroupHongKong},
    {PortfolioMarketList::kTitleUS, PortfolioMarketList::kMarketUS, PortfolioMarketList::kGroupUS},
    {PortfolioMarketList::kTitleMainland, PortfolioMarketList::kMarketMainland,
     PortfolioMarketList::kGroupMainland},
}};

// Upper bound for a page's first row and its count, applied before both are narrowed to int16_t
// for the request.
constexpr int64_t kMaxPageField = QuoteListEngine::kMaxPageField;

}  // namespace

PortfolioMarketList::Environment PortfolioMarketList::defaultEnvironment(
    std::shared_ptr<MarketDataPort> port, std::weak_ptr<JZVFavorContractService> store, const AppUser& user) {
    Environment environment;
    environment.port = port;
    environment.contractsCode = [store] {
        const auto held = store.lock();
        return held ? held->contractsCode() : Codes{};
    };
    environment.downloadPortfolio = [store](std::function<void(bool)> completion) {
        const auto held = store.lock();
        // The completion is called even when the store is gone, so the caller always learns that
        // nothing was refreshed.
        if (!held) {
            completion(false);
            return;
        }
        held->downloadPortfolioWithCompletion(
            [completion = std::move(completion)](bool refresh, const std::optional<std::string>&) {
                completion(refresh);
            });
    };
    environment.localized = [](std::string_view key) { return LocalizedString(std::string(key)); };
    // A port that no longer exists counts as a closed market, which keeps the refresh timer from
    // asking for pages.
    environment.isOpenMarket = [port = std::weak_ptr<MarketDataPort>(port)](const std::string& code) {
        const auto held = port.lock();
        return held && held->isMarketOpen(code);
    };
    // Keeps the user's address and reads the rights at each call, so a change of rights takes
    // effect without building a new environment.
    environment.hasUSRealTime = [signedIn = &user] {
        return !signedIn->isUSBMP() && signedIn->isUSCompliance();
    };
    // The facade is made for this one call; the locked pointer keeps the store alive until the
    // removal returns.
    environment.removeStocksFromPortfolio = [store](const Codes& codes) {
        const auto held = store.lock();
        return held && PortfolioLogic(held).removeStocksFromPortfolioWithStockCodes(codes);
    };
    return environment;
}

std::shared_ptr<PortfolioMarketList> PortfolioMarketList::create(Environment environment) {
    // The list has to live in a shared_ptr: the download and page replies reach it through
    // weak_from_this, which would be empty for an object made any other way, and each reply would
    // then be dropped.
    return std::make_shared<PortfolioMarketList>(std::move(environment));
}

PortfolioMarketList::PortfolioMarketList(Environment environment)
    : m_environment(std::move(environment)),
      m_feed({kChannelType, rowAndLadderPushTypes()},
             [this](const QuoteUpdate& update) { onQuote(update); }) {
    // Comes before portsOf, which is handed the dereferenced port.
    requirePort(m_environment.port, "PortfolioMarketList");
    m_engine.resetSort(true);
    m_feed.setPorts(QuoteRowFeed::portsOf(*m_environment.port));
}

PortfolioMarketList::~PortfolioMarketList() = default;

// The first test that matches decides, in the order mainland, Hong Kong, US; a code that matches
// none falls into kGroupOther.
int32_t PortfolioMarketList::groupTypeForStockCode(std::string_view code) {
    if (ReportBase::isChinaMarket(code)) {
        return kGroupMainland;
    }
    if (ReportBase::isHK(code)) {
        return kGroupHongKong;
    }
    if (ReportBase::isUS(code)) {
        return kGroupUS;
    }
    return kGroupOther;
}

std::optional<std::string_view> PortfolioMarketList::titleOfMarket(uint8_t market) {
    for (const auto& filter : kFilters) {
        if (filter.market == market) {
            return filter.title;
        }
    }
    return std::nullopt;
}

// Both ends must lie outside columns 0 to 2: a move from 3 to 5 is allowed, one from 5 to 2 is
// refused. A target of -1 is not fixed, so a drag without a target yet can go on.
bool PortfolioMarketList::shouldReorderColumn(int64_t column, int64_t toColumn) {
    const auto fixed = [](int64_t index) { return index >= 0 && index < kFixedColumns; };
    return !fixed(column) && !fixed(toColumn);
}

// --- Life cycle

void PortfolioMarketList::viewWillAppear() {
    m_shown = true;
    m_feed.setListening(true);
}

void PortfolioMarketList::viewWillDisappear() {
    // Hiding the tab stops channels, pushes and page replies but keeps rows, filter and sort.
    // Showing it again only resumes listening; a fresh page has to be asked for separately.
    closeAllChannel();
    m_feed.setListening(false);
    m_shown = false;
    m_pageReplies.reset();
}

// --- Rows of a filter

bool PortfolioMarketList::titleIs(const std::string& title, std::string_view key) const {
    // Accepts the key itself as well as its localized text, so the key that startRequest passes
    // matches whatever the language.
    return title == key || (m_environment.localized && title == m_environment.localized(key));
}

// Rebuilds codes and rows for one filter title. With codes of groups 101, 102 and 100, the Hong
// Kong title keeps only the first. A title that matches no filter leaves m_cMarket alone and ends
// with no rows.
void PortfolioMarketList::GetMarkSockInfor(const std::string& title) {
    m_currBlockStock.clear();
    m_dataSource.clear();
    const Codes codes = m_environment.contractsCode ? m_environment.contractsCode() : Codes();
    // With no codes the table is redrawn empty and a download is tried. updatePortfolio comes back
    // here only once there are codes, so the two don't call each other in circles.
    if (codes.empty()) {
        if (m_view) {
            m_view->reloadData();
        }
        updatePortfolio();
        return;
    }
    const auto filter = std::find_if(kFilters.begin(), kFilters.end(),
                                     [&](const FilterEntry& entry) { return titleIs(title, entry.title); });
    if (filter != kFilters.end()) {
        m_cMarket = filter->market;
        for (const auto& code : codes) {
            if (!filter->group || groupTypeForStockCode(code) == *filter->group) {
                m_currBlockStock.push_back(code);
            }
        }
    }
    if (m_view) {
        m_view->setRemindTextValue(kRemindWatchlistTwenty);
    }
    resetPlaceholders();
    // The scroll to the top comes before the request, because the request takes its range from the
    // rows then visible.
    if (m_view) {
        m_view->scrollRowToVisible(0);
        m_view->reloadData();
    }
    if (!m_currBlockStock.empty()) {
        // The selection waits for the first accepted page, since a placeholder has not been given
        // a code to announce.
        m_isSelectFirst = true;
        requestTestSnapshotData();
    }
}

void PortfolioMarketList::updatePortfolio() {
    if (m_environment.contractsCode && !m_environment.contractsCode().empty()) {
        startRequest();
        return;
    }
    if (!m_environment.downloadPortfolio) {
        return;
    }
    // The download may finish after the tab is gone; with only a weak pointer held, the completion
    // then does nothing.
    std::weak_ptr<PortfolioMarketList> weak = weak_from_this();
    m_environment.downloadPortfolio([weak](bool refreshed) {
        const auto self = weak.lock();
        // A download that brings no codes ends here: asking again would download again, without end.
        if (self && refreshed && self->m_environment.contractsCode &&
            !self->m_environment.contractsCode().empty()) {
            self->startRequest();
        }
    });
}

void PortfolioMarketList::startRequest() {
    if (const auto title = titleOfMarket(m_cMarket)) {
        GetMarkSockInfor(std::string(*title));
    }
}

// Makes one new row per code but does not put the code into it: which security belongs on which
// row is known only when the server's sorted page arrives. Fresh objects also keep values of the
// old order from lingering.
void PortfolioMarketList::resetPlaceholders() {
    m_dataSource.clear();
    m_dataSource.reserve(m_currBlockStock.size());
    for (size_t i = 0; i < m_currBlockStock.size(); ++i) {
        auto row = std::make_shared<SnapShotInternet>();
        row->setId(1);
        row->setRise(0);
        m_dataSource.push_back(std::move(row));
    }
}

void PortfolioMarketList::removeStockFromPortfolio(const std::optional<std::string>& code,
                                                   const Codes& codes) {
    if (code && !code->empty()) {
        // A code without a row here, such as one of another market, leaves table and selection as
        // they are.
        const int64_t index = indexOfStockCode(*code);
        if (index == kNotFound) {
            return;
        }
        m_dataSource.erase(m_dataSource.begin() + index);
        std::erase(m_currBlockStock, *code);
        // After the erase the index names the row that moved up. With five rows, removing row 2
        // selects the new row 2, while removing row 4 leaves nothing at that place and no
        // selection is made.
        const bool rowTakesPlace = index < static_cast<int64_t>(m_dataSource.size());
        if (m_view) {
            if (rowTakesPlace) {
                m_view->delaySelectedWithRow(index);
            }
            m_view->reloadData();
            if (rowTakesPlace) {
                m_view->selectRow(index);
            }
        }
        return;
    }
    // Rows of codes removed elsewhere stay until the next rebuild.
    if (!codes.empty() && m_view) {
        m_view->reloadData();
    }
}

void PortfolioMarketList::logoutAction() {
    m_dataSource.clear();
    if (m_view) {
        m_view->reloadData();
    }
}

// --- Requests and replies

void PortfolioMarketList::requestTestSnapshotData() {
    requestTestSnapshotDataWithRange(m_view ? m_view->visibleRows() : RowRange{});
}

void PortfolioMarketList::requestTestSnapshotDataWithRange(RowRange range) {
    // A first row beyond the limit is refused, not clamped, since a clamped one would fetch
    // different rows. The count is clamped further down, which only shortens the page.
    if (m_currBlockStock.empty() || range.location < 0 || range.location > kMaxPageField) {
        return;
    }
    int64_t count = range.length;
    // With no visible rows the count is estimated from the window. A height of 725 gives (725 -
    // 100) / 25 = 25 rows, cut to 8 if there are only 8 codes. Any height under 125 gives 0, as
    // does a missing view, and no request is sent.
    if (count <= 0) {
        const double height = m_view ? m_view->mainWindowHeight() : 0;
        const double rows = std::trunc((height - kWindowChrome) / kRowHeight);
        count = std::min(rows > 0 ? static_cast<int64_t>(rows) : 0,
                         static_cast<int64_t>(m_currBlockStock.size()));
    }
    if (count <= 0) {
        return;  // no window to fill yet
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(kPageReqType);
    request->setSortID(m_sortID);
    request->setIsASC(m_engine.isASC());
    request->setByType(kClassification);
    request->setClassName(std::string(kClassName));
    request->setGroupName(std::string());
    request->setPageFirst(static_cast<int16_t>(range.location));
    request->setPageCount(static_cast<int16_t>(std::min(count, kMaxPageField)));
    request->setItemCodes(m_currBlockStock);
    // Recorded before the request goes out, so that acceptsReply has it to compare with however
    // soon the reply comes.
    m_engine.setPageRequest(request);
    // The new subscription takes the place of the previous page's. Its handler holds the list
    // weakly and drops replies of another type or those that come while the tab is hidden.
    m_pageReplies = m_environment.port->request(
        request, std::string(), weak_from_this(), [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
            if (const auto self = weak.lock(); self && self->isShown() && reply) {
                self->onReceiveVEZQueryPageSnapShotResponse(*reply);
            }
        });
}

void PortfolioMarketList::onUpdateStockTimer() {
    // Under the US filter, a user without real-time rights gets no timed refresh. An environment
    // that supplies no rights function does not block it.
    if (m_cMarket == kMarketUS && m_environment.hasUSRealTime && !m_environment.hasUSRealTime()) {
        return;
    }
    if (!m_environment.isOpenMarket) {
        return;
    }
    // One open market is enough, whichever filter is in force. The two codes stand in for their
    // markets and need not be in the watchlist.
    if (m_environment.isOpenMarket(std::string(kHongKongMarketCode)) ||
        m_environment.isOpenMarket(std::string(kUSMarketCode))) {
        requestTestSnapshotData();
    }
}

bool PortfolioMarketList::acceptsReply(const VEZQueryPageSnapShotResponse& response) const {
    // Must pass first: the lines below dereference the page request in force.
    if (!m_engine.answersPageRequest(response)) {
        return false;
    }
    const int64_t first = m_engine.pageRequest()->pageFirst();
    const int64_t count = m_engine.pageRequest()->pageCount();
    // Codes may have been removed since the request was sent. A page of 10 from row 10 needs 20
    // codes; if only 18 are left, its slice no longer fits the list and the reply is dropped.
    if (static_cast<int64_t>(m_currBlockStock.size()) < first + count) {
        return false;
    }
    // Only the number of codes is compared: the server sorts the slice, so the codes come in its order.
    const size_t replied = response.snapShots() ? response.snapShots()->size() : 0;
    // A reply without snapshots counts as 0 and is refused, because a request asks for at least
    // one row. The receiver relies on this when it dereferences the snapshots.
    return static_cast<int64_t>(replied) == count;
}

void PortfolioMarketList::onReceiveVEZQueryPageSnapShotResponse(
    const VEZQueryPageSnapShotResponse& response) {
    if (!acceptsReply(response)) {
        return;
    }
    // The grid waits for its row's code: once the page brings it, the grid shows it.
    const bool gridRowWithoutCode =
        m_view && m_view->isGridShown() && QuoteListEngine::rowAwaitsCode(m_dataSource, m_selectedIndex);
    // Filling has to follow the grid check above; once the page has written its codes, a grid row
    // that had been waiting could no longer be told apart.
    LoadViewBlockStock(*response.snapShots(), m_engine.pageRequest()->pageFirst());
    // Follows the fill, since the codes to follow are read from the rows themselves.
    updateChannel();
    // Done once per rebuild or sort, not on timed refreshes, which would otherwise move the user's
    // selection. A row already selected is announced again, because it may now hold another
    // security.
    if (m_isSelectFirst) {
        m_isSelectFirst = false;
        if (m_view) {
            const int64_t selected = m_view->selectedRow();
            if (selected < 0) {
                m_view->selectRow(0);
            } else {
                m_view->delaySelectedWithRow(selected);
            }
        }
    }
    if (gridRowWithoutCode && m_view) {
        m_view->selectRow(m_selectedIndex);
        m_view->changeToMultipleColumnsViewController();
    }
}

void PortfolioMarketList::LoadViewBlockStock(const Rows& snapShots, int64_t pageFirst) {
    if (snapShots.empty() || pageFirst < 0) {
        return;
    }
    // The rows take the new values even during a live scroll; only the redraw is held back.
    const bool filled = QuoteListEngine::fillPage(m_dataSource, snapShots, pageFirst);
    // A page that ran past the rows redraws nothing; its rows show at the next redraw.
    if (filled && m_view && !m_view->isScrolling()) {
        m_view->reloadRows(pageFirst, static_cast<int64_t>(snapShots.size()));
    }
}

// --- Sorting

void PortfolioMarketList::tableViewDidClickTableColumn(const std::string& identifier,
                                                       std::optional<int32_t> sortID) {
    if (!m_engine.clickColumn(identifier)) {
        return;
    }
    if (sortID) {
        m_sortID = *sortID;
    }
    // The codes stay the same and only their order changes, so the rows go back to placeholders
    // until the server returns the newly sorted page.
    resetPlaceholders();
    // Without rows there is nothing to sort: the table is redrawn and no request goes out.
    if (m_dataSource.empty()) {
        if (m_view) {
            m_view->reloadData();
        }
        return;
    }
    m_isSelectFirst = true;
    if (m_view) {
        m_view->scrollRowToVisible(0);
        m_view->reloadData();
    }
    requestTestSnapshotData();
}

// --- Channels and pushes

PortfolioMarketList::Codes PortfolioMarketList::getVisibleCellsStockCode() const {
    if (!m_view) {
        return {};
    }
    // Reads the visible range afresh at each call, so updateChannel has to be called again after a
    // scroll or a change of rows.
    const RowRange visible = m_view->visibleRows();
    return QuoteListEngine::codesInRange(m_dataSource, visible.location, visible.length);
}

void PortfolioMarketList::updateChannel() {
    m_feed.followVisibleCodes(getVisibleCellsStockCode());
}

void PortfolioMarketList::closeAllChannel() {
    m_feed.closeAllChannels();
}

int64_t PortfolioMarketList::indexOfStockCode(const std::string& code) const {
    // Placeholders have not been given a code, so an empty one could match the first of them and
    // send a push to the wrong row.
    if (code.empty()) {
        return kNotFound;
    }
    const auto found = std::find_if(m_dataSource.begin(), m_dataSource.end(),
                                    [&code](const Row& row) { return row->itemCode() == code; });
    return found == m_dataSource.end() ? kNotFound : found - m_dataSource.begin();
}

void PortfolioMarketList::reloadDataForshotData(const SnapShotInternet& row) {
    // During a live scroll the row object keeps its new values and shows them at the next redraw.
    if (!m_view || m_view->isScrolling()) {
        return;
    }
    const int64_t index = indexOfStockCode(row.itemCode());
    if (index != kNotFound) {
        m_view->reloadRows(index, 1);
    }
}

void PortfolioMarketList::onQuote(const QuoteUpdate& update) {
    // A push can arrive for a code whose row has been removed or reset to a placeholder; it is
    // dropped here.
    const int64_t index = indexOfStockCode(update.code);
    if (index == kNotFound) {
        return;
    }
    SnapShotInternet& row = *m_dataSource[static_cast<size_t>(index)];
    // Price pushes are applied to the row directly. Order-book pushes are not read themselves: the
    // row copies the merged book from the snapshot that comes with the update.
    if (!isLadderPushType(update.kind)) {
        applyQuotePush(row, update);
    } else if (update.snapshot && update.snapshot->book) {
        // One, five or ten levels all end in the full book the cache merged from them.
        *row.getItem() = *update.snapshot->book;
        row.caculateWeiBi();
    }
    // Also reached by a book push that brings no book; the row is then redrawn with the values it
    // had.
    reloadDataForshotData(row);
}

// --- Deleting from the context menu

PortfolioMarketList::Codes PortfolioMarketList::codesOfRows(const std::vector<int64_t>& rows) const {
    // Works on a sorted copy without repeats: rows 4, 1, 4 give the codes of rows 1 and 4, once
    // each.
    std::vector<int64_t> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    Codes codes;
    for (const int64_t row : sorted) {
        if (row < 0 || row >= static_cast<int64_t>(m_dataSource.size())) {
            continue;
        }
        const std::string& code = m_dataSource[static_cast<size_t>(row)]->itemCode();
        if (!code.empty()) {
            codes.push_back(code);
        }
    }
    return codes;
}

void PortfolioMarketList::deleteRows(const std::vector<int64_t>& rows) {
    // The codes are read before any row is erased, because afterwards the same indexes would name
    // other rows.
    const Codes codes = codesOfRows(rows);
    std::vector<int64_t> sorted = rows;
    std::erase_if(
        sorted, [this](int64_t row) { return row < 0 || row >= static_cast<int64_t>(m_dataSource.size()); });
    // The test is on rows, not on codes: a selected placeholder is dropped from the table even
    // though it has no code to remove from the watchlist.
    if (sorted.empty()) {
        return;
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the last row up, so the indexes still to go stay valid.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        m_dataSource.erase(m_dataSource.begin() + *it);
    }
    const std::unordered_set<std::string> removed(codes.begin(), codes.end());
    std::erase_if(m_currBlockStock, [&removed](const std::string& code) { return removed.contains(code); });
    if (m_view) {
        m_view->reloadData();
    }
    // The store announces the removal, which redraws the table once more; no code, no announcement.
    if (!codes.empty() && m_environment.removeStocksFromPortfolio) {
        // Comes last, so the store's announcement finds these rows already gone and doesn't erase
        // or select a second time.
        m_environment.removeStocksFromPortfolio(codes);
    }
}

// --- The multi-column grid

void PortfolioMarketList::setSelectedIndex(int64_t index) {
    // The index is stored unchecked; codesOfGridPage bounds it when it is used.
    m_selectedIndex = index;
    if (m_view) {
        m_view->selectedIndexDidChange();
    }
}

PortfolioMarketList::Codes PortfolioMarketList::codesOfGridPage() const {
    Codes codes;
    const int64_t count = static_cast<int64_t>(m_dataSource.size());
    // Starts at row 0 at the earliest and stops at the end of the rows: with 10 rows and grid row
    // 8, it covers rows 8 and 9 only.
    for (int64_t row = std::max<int64_t>(m_selectedIndex, 0);
         row < std::min(m_selectedIndex + kGridPageStep, count); ++row) {
        const std::string& code = m_dataSource[static_cast<size_t>(row)]->itemCode();
        if (!code.empty()) {
            codes.push_back(code);
        }
    }
    return codes;
}

void PortfolioMarketList::flipPages(bool next) {
    const int64_t last = static_cast<int64_t>(m_dataSource.size()) - 1;
    if (last < 0) {
        return;
    }
    // With 10 rows, going on from 4 leads to 8, then to 9, the last row, and stops there. Going
    // back from 9 leads to 5, so the grid row need not be a multiple of four.
    const int64_t index = next ? std::min(m_selectedIndex + kGridPageStep, last)
                               : std::max<int64_t>(m_selectedIndex - kGridPageStep, 0);
    // At either end the index doesn't change, and the table, the grid and the server are left
    // alone.
    if (index == m_selectedIndex) {
        return;
    }
    setSelectedIndex(index);
    if (!m_view) {
        return;
    }
    m_view->selectRow(m_selectedIndex);
    if (const auto row =
            QuoteListEngine::gridScrollRow(m_selectedIndex, m_view->visibleRows(), last + 1, kGridPageStep)) {
        // Never above the first row.
        m_view->scrollRowToVisible(std::max<int64_t>(*row, 0));
        // Asked for after the scroll, so that the page covers the rows now in view.
        requestTestSnapshotData();
    }
    // Shows at once whatever the rows hold. If the grid row is still a placeholder, the page reply
    // calls this again once the code is there.
    m_view->changeToMultipleColumnsViewController();
}

void PortfolioMarketList::returnNowSelectStockCode(const std::string& code) {
    const int64_t row = indexOfStockCode(code);
    if (row == kNotFound) {
        return;
    }
    // The grid row is set before the table's selection, as in flipPages, so whatever reacts to the
    // selection already finds the new index.
    setSelectedIndex(row);
    if (m_view) {
        m_view->selectRow(row);
    }
}

}  // namespace kq
