/*
 * Runs a watchlist grouped by market: the facade supplies the codes, a page snapshot request
 * fetches their records, the reply fills the groups of m_source, and pushes through m_feed then
 * update single rows. The selection is kept as a code in m_selectedCode, because row numbers shift
 * when groups collapse, sort or reload. Snapshot replies and pushes are heard only between
 * viewWillAppear and viewWillDisappear. Uploads and downloads of the list go through the facade,
 * with m_syncLock holding back timer uploads and manual syncs while a user's change is pending.
 */
#include "features/mainpane/core/GroupedWatchlist.h"

#include "foundation/AppUser.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/PageReplies.h"
#include "marketdata/quotes/QuoteRows.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <utility>

namespace kq {

// stockType and isKnownSecurity stay unset here; the constructor fills them from the port's
// securities.
GroupedWatchlist::Environment GroupedWatchlist::defaultEnvironment() {
    Environment environment;
    environment.localized = [](std::string_view key) { return LocalizedString(key); };
    environment.isLedrinox = [] { return AppUser::defaultUser().isLedrinox(); };
    return environment;
}

// Hooks missing from the environment get defaults in the body. addRecentlyBean and addRecentlyCode
// get none, so their callers must test them before the call.
GroupedWatchlist::GroupedWatchlist(GroupedWatchlistView* view, GroupedWatchlistFacade* facade,
                                   std::shared_ptr<MarketDataPort> port, int16_t sortID,
                                   Environment environment)
    : m_view(view),
      m_facade(facade),
      m_port(requirePort(std::move(port), "GroupedWatchlist")),
      m_environment(std::move(environment)),
      m_source(view, facade, m_environment.source),
      m_feed({kChannelType, {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType}},
             QuoteRowFeed::landingOn(
                 [this](const std::string& code) { return m_source.getPortfolioBeanWithStockCode(code); },
                 {.rise = QuotePushRules::Rise::kKeepPending},
                 [this](const PortfolioEntry& bean) { reloadDataForBean(bean); })) {
    m_feed.setPorts(QuoteRowFeed::portsOf(*m_port));
    if (!m_environment.stockType) {
        m_environment.stockType = [this](const std::string& code) -> std::optional<std::string> {
            const auto row = m_port->securities().searchStockByCode(code);
            return row ? std::optional<std::string>(row->SecurityType) : std::nullopt;
        };
    }
    if (!m_environment.isKnownSecurity) {
        m_environment.isKnownSecurity = [this](const std::string& code) {
            return static_cast<bool>(m_port->securities().searchStockByCode(code));
        };
    }
    if (!m_environment.localized) {
        m_environment.localized = [](std::string_view key) { return std::string(key); };
    }
    m_source.setSortID(sortID);
    const std::pair<int32_t, const char*> defaults[] = {{PortfolioEntry::kGroupHK, "港股"},
                                                        {PortfolioEntry::kGroupChina, "沪深"},
                                                        {PortfolioEntry::kGroupUS, "美股"}};
    const char* images[] = {"hk", "cn", "usa"};
    // The two arrays run in parallel: index 1 joins kGroupChina, its title and the image "cn". A
    // further market needs an entry in both and a higher count here.
    for (size_t i = 0; i < 3; ++i) {
        auto group = std::make_shared<PortfolioGroupBean>(defaults[i].first, text(defaults[i].second));
        group->setImageName(std::string(images[i]));
        m_source.addGroupToGroups(group);
    }
}

GroupedWatchlist::~GroupedWatchlist() = default;

// --- Loading

void GroupedWatchlist::viewWillAppear() {
    // Set before the request, because requestSnapshotWithStockCode listens for the reply only
    // while this is true.
    m_shown = true;
    requestFromServer();
    if (m_selectedCode) {
        const int64_t row = m_source.indexOfStockCode(*m_selectedCode);
        // This tells the delegate about the selection again; marking the table row is the separate
        // call below.
        selectRowForIndex(row);
        highlightRow(row);
    }
}

void GroupedWatchlist::viewWillDisappear() {
    // Channels, pushes and the pending page reply are all given up here; the next viewWillAppear
    // requests afresh and its reply opens them again.
    closeChannel();
    m_shown = false;
    m_feed.setListening(false);
    m_page.reset();
}

// The first call asks the facade to sync the codes and, without waiting for the answer, requests
// snapshots of the codes already held. Later calls only request snapshots, unless an unanswered
// sync has set m_first again.
void GroupedWatchlist::requestFromServer() {
    if (!m_first) {
        const Codes codes = m_facade ? m_facade->portfolioCodes() : Codes();
        if (!codes.empty()) {
            requestSnapshotWithStockCode(codes, true);
        }
        return;
    }
    // Cleared before the facade is called, so that a completion running at once can still set it
    // back to true.
    m_first = false;
    if (m_facade) {
        m_facade->updatePortfolioFromLocalWithCompletion(
            [weak = weak_from_this()](bool refresh, int16_t result) {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                if (refresh) {
                    self->firstSelectCode();
                    self->requestSnapShot();
                }
                // Tested apart from refresh: any answer ends the sync here, whether or not the
                // codes changed.
                if (result != kNoAnswer) {
                    self->showRecommandStockCodes();
                    return;
                }
                self->m_first = true;  // the next load tries the server again
                // Only a list without a stock row falls back to kFallbackCode and the prompt. If
                // local codes already gave rows, the failed sync stays silent.
                if (self->m_source.showPortfolioArry().empty() ||
                    self->m_source.firstPortfolioBeanIndex() == kNotFound) {
                    if (self->m_delegate) {
                        self->m_delegate->selectRowForStockCode(std::string(kFallbackCode));
                    }
                    if (self->m_view) {
                        self->m_view->showPromptLabel(self->text(kSyncFailedText));
                    }
                }
            });
    }
    firstSelectCode();
    requestSnapShot();
}

// Chooses a code to show before any snapshot has arrived. Hong Kong comes before mainland China
// and that before US, whatever the order in the list: US, mainland, Hong Kong picks the last one.
// Only the delegate is told; m_selectedCode is not written here.
void GroupedWatchlist::firstSelectCode() {
    const Codes codes = m_facade ? m_facade->portfolioCodes() : Codes();
    if (m_selectedCode || codes.empty()) {
        return;
    }
    std::optional<std::string> china;
    std::optional<std::string> us;
    std::optional<std::string> picked;
    for (const auto& code : codes) {
        if (ReportBase::isHK(code)) {
            picked = code;
            break;
        }
        if (!china && ReportBase::isChinaMarket(code)) {
            china = code;
        }
        if (!us && ReportBase::isUS(code)) {
            us = code;
        }
    }
    if (!picked) {
        // If neither market was found either, picked stays empty and the delegate is not called.
        picked = china ? china : us;
    }
    if (picked && m_delegate) {
        m_delegate->selectRowForStockCode(*picked);
    }
}

void GroupedWatchlist::requestSnapShot() {
    const Codes codes = m_facade ? m_facade->portfolioCodes() : Codes();
    if (!codes.empty()) {
        requestSnapshotWithStockCode(codes, true);
        return;
    }
    // Without codes no request goes out, so the loading mark is taken down here.
    m_loading = false;
    if (m_view) {
        m_view->setLoading(false);
    }
}

// Remembers the codes, the request and the rebuild flag together for the reply handler. A newer
// call overwrites all three, so a reply is then checked against the newer request.
void GroupedWatchlist::requestSnapshotWithStockCode(const Codes& codes, bool removeAll) {
    if (codes.empty()) {
        return;
    }
    m_removeAll = removeAll;
    m_stockCodes = codes;
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setByType(VEZQueryPageSnapShotRequest::kByBlock);
    request->setClassName(std::string(VEZQueryPageSnapShotRequest::kCustomClassName));
    request->setGroupName(std::string());
    // One page is to hold the whole list. The field has 16 bits, so the count stops at 32767:
    // 40000 codes would ask for a page of 32767.
    request->setPageCount(static_cast<int16_t>(std::min<size_t>(codes.size(), INT16_MAX)));
    request->setItemCodes(codes);
    m_request = request;
    if (!m_shown) {
        // Off screen the request is sent without a reply handler, and m_page is left alone.
        m_port->send(request, std::string(), weak_from_this());
        return;
    }
    // Only while on screen, as the pushes; the previous request's reply is no longer heard.
    m_page = m_port->request(request, std::string(), weak_from_this(),
                             [weak = weak_from_this()](const QuoteUpdate& update) {
                                 if (const auto self = weak.lock()) {
                                     self->onReceiveResponse(update.message);
                                 }
                             });
}

void GroupedWatchlist::updateVisibleCells() {
    if (!m_view) {
        return;
    }
    const auto range = m_view->visibleRowRange();
    // False updates the existing entries in place instead of rebuilding the groups. With no codes
    // in view nothing is sent.
    requestSnapshotWithStockCode(m_source.getVisibleCellsStockCode(range.location, range.length), false);
}

void GroupedWatchlist::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    takePageReply(
        response, VEZQueryPageSnapShotResponse::kTypePlain,
        [this](const VEZQueryPageSnapShotResponse& reply) { onReceiveVEZQueryPageSnapShotResponse(reply); });
}

void GroupedWatchlist::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response) {
    // A reply that fails a test leaves m_stockCodes in place, so the fitting one can still be
    // taken later.
    if (!m_stockCodes || !m_request || !response.snapShots() || !isReplyTo(*m_request, response)) {
        return;
    }
    // Only the first fitting reply to a request is taken.
    const Codes codes = std::exchange(m_stockCodes, std::nullopt).value();
    createPortfolioGroupsWithResponse(response, m_removeAll, codes);
}

// With removeAll the groups are emptied and rebuilt; otherwise the entries already there get new
// values. The order of codes, not that of the reply, decides the order of adding. A code without a
// record gets no row in a rebuild and keeps its old values in an update.
void GroupedWatchlist::createPortfolioGroupsWithResponse(const VEZQueryPageSnapShotResponse& response,
                                                         bool removeAll, const Codes& codes) {
    if (removeAll) {
        m_source.removeAllCustomGroup();
    }
    if (codes.empty()) {
        return;
    }
    if (m_view) {
        m_view->showPromptLabel(std::nullopt);
    }
    const auto& snapShots = *response.snapShots();
    for (const auto& code : codes) {
        const auto found = std::find_if(snapShots.begin(), snapShots.end(), [&code](const auto& record) {
            return record && record->itemCode() == code;
        });
        if (found == snapShots.end()) {
            continue;
        }
        if (removeAll) {
            const auto type = m_environment.stockType ? m_environment.stockType(code) : std::nullopt;
            m_source.addStockToGroupsWithPortfolio(PortfolioEntry::initWithSnapShot(
                *m_port, *found, type, GroupedWatchlistSource::groupTypeForStockCode(code)));
        } else if (const auto bean = m_source.getPortfolioBeanWithStockCode(code)) {
            // A direction still pending is kept. Otherwise the new price is compared with the
            // entry's: 10.2 against 10.0 gives 1, 9.8 gives -1, equal gives 0. This must come
            // before setBeanWithSnapShot, which hands the new record to the entry.
            if (bean->rise() == 0) {
                const float price = (*found)->nominal();
                bean->setRise(price > bean->nominal() ? 1 : price < bean->nominal() ? -1 : 0);
            }
            bean->setBeanWithSnapShot(*found);
        }
    }
    // The rows are rebuilt before the lookups below, which work on row numbers; the channels come
    // last so that they follow the new rows.
    m_source.reloadData();
    if (!m_selectedCode) {
        selectRowForIndex(m_source.firstPortfolioBeanIndex());
    }
    forceSelectRow();
    openChannel();
}

// --- Channels and pushes

void GroupedWatchlist::openChannel() {
    // Every row hears its pushes while on screen, as the replies; only the rows in view hold a channel.
    if (m_shown) {
        const auto rows = static_cast<int64_t>(m_source.showPortfolioArry().size());
        // The range from 0 to the row count covers the whole displayed list, not just the part in
        // view. The codes are set before listening is turned on.
        m_feed.setHeardCodes(m_source.getVisibleCellsStockCode(0, rows));
        m_feed.setListening(true);
    }
    if (!m_view) {
        return;
    }
    const auto range = m_view->visibleRowRange();
    // The channels match the view only as of this call, so it has to be repeated after each change
    // of rows or scroll position.
    m_feed.followVisibleCodes(m_source.getVisibleCellsStockCode(range.location, range.length));
}

void GroupedWatchlist::closeChannel() {
    m_feed.closeAllChannels();
}

void GroupedWatchlist::reloadDataForBean(const PortfolioEntry& bean) {
    // The feed calls this for an entry a push has changed. An entry without a displayed row is not
    // drawn.
    const int64_t row = m_source.indexOfStockCode(bean.stockCode());
    if (row == kNotFound || !m_view) {
        return;
    }
    m_view->reloadRow(row);
    if (m_selectedCode && *m_selectedCode == bean.stockCode()) {
        forceSelectRow();
    }
}

// --- Selection

bool GroupedWatchlist::isStockRow(int64_t row) const {
    const auto bean = m_source.portfolioBeanForIndex(row);
    // Callers rely on this test before they dereference the entry of the same row, since a row may
    // have none.
    return bean && !bean->isTips();
}

void GroupedWatchlist::tableViewAction(int64_t clickedRow) {
    if (clickedRow < 0 || !m_source.isGroupRow(clickedRow)) {
        return;
    }
    // Reached only for a group row, which is what allows the group pointer to be dereferenced.
    auto& group = *m_source.showPortfolioArry()[static_cast<size_t>(clickedRow)].group;
    showOrHideStockByGroupType(group);
}

void GroupedWatchlist::showOrHideStockByGroupType(PortfolioGroupBean& group) {
    group.setHiden(!group.isHiden());
    m_source.reloadData();
    // Collapsing or expanding moves other stocks into view, so the channels are set again after
    // the reload.
    openChannel();
}

// True means the user has picked another stock row; m_selectedCode is then empty until a call such
// as delaySelectedWithRow sets it. A highlight put on the code already selected gives false, so
// redrawing it does not count as a new choice.
bool GroupedWatchlist::tableViewSelectRowDidChanged() {
    if (!m_view) {
        return false;
    }
    const int64_t row = m_view->selectedRow();
    if (row < 0 || !isStockRow(row)) {
        return false;
    }
    if (m_selectedCode && m_source.indexOfStockCode(*m_selectedCode) == row) {
        return false;
    }
    m_selectedCode.reset();
    return true;
}

void GroupedWatchlist::delaySelectedWithRow(int64_t row) {
    selectRowForIndex(row);
    const auto count = static_cast<int64_t>(m_source.showPortfolioArry().size());
    // Row 0 and rows outside the list are not recorded as recent: with 5 rows, 1 to 4 pass.
    if (row > 0 && row < count) {
        if (m_environment.addRecentlyBean) {
            m_environment.addRecentlyBean(m_source.portfolioBeanForIndex(row));
        }
    }
}

// Makes the row's stock the selection and tells the delegate twice, first with the figures and
// then with the snapshot. Headers and tips change nothing. The table's highlight is left to
// highlightRow.
void GroupedWatchlist::selectRowForIndex(int64_t row) {
    if (!isStockRow(row)) {
        return;
    }
    const auto bean = m_source.portfolioBeanForIndex(row);
    m_selectedCode = bean->stockCode();
    if (m_delegate) {
        m_delegate->selectRowForStockCode(bean->stockCode(), bean->nominal(), bean->zdf(), bean->zde());
        m_delegate->selectRowForStockCode(bean->stockCode(), bean->snapShot());
    }
}

void GroupedWatchlist::highlightRow(int64_t row) {
    if (!m_view || m_view->numberOfSelectedRows() > 1) {
        return;  // a multiple selection is the user's; a push or reload never collapses it
    }
    const auto count = static_cast<int64_t>(m_source.showPortfolioArry().size());
    // With 5 rows, row 5 or a negative one becomes kNoRow.
    m_view->selectRow(row >= 0 && row < count ? row : GroupedWatchlistView::kNoRow);
}

void GroupedWatchlist::forceSelectRow() {
    // The row is looked up from the code each time, as a reload may have moved it.
    highlightRow(m_selectedCode ? m_source.indexOfStockCode(*m_selectedCode) : kNotFound);
}

void GroupedWatchlist::scrollIntoViewIfNeeded(int64_t row) {
    if (!m_view) {
        return;
    }
    const auto range = m_view->visibleRowRange();
    // Keeps a margin at both edges: with 20 rows in view from row 10, rows 12 to 28 stay put,
    // while 11 and 29 cause a scroll. The channels then follow the new range.
    if (row + 1 >= range.location + range.length || row <= range.location + 1) {
        m_view->scrollRowToVisible(row);
        openChannel();
    }
}

// Takes over a selection made elsewhere, so the delegate is not told. The code is kept even
// without a row, and forceSelectRow can mark it once its row appears. A known security outside the
// list goes to the recent ones instead.
void GroupedWatchlist::onItemChangeWithStockCode(const std::string& code) {
    const int64_t row = m_source.indexOfStockCode(code);
    m_selectedCode = code;
    highlightRow(row);
    if (row != kNotFound) {
        scrollIntoViewIfNeeded(row);
    } else if (m_environment.isKnownSecurity && m_environment.isKnownSecurity(code) &&
               m_environment.addRecentlyCode) {
        m_environment.addRecentlyCode(code);
    }
}

// Tells whether a stock lies further on in that direction. With stocks from row 1 to row 9, row 9
// refuses forward and row 1 refuses back. Without a selected row only forward is possible.
bool GroupedWatchlist::canScrollWheelNext(bool forward) {
    const int64_t row = m_selectedCode ? m_source.indexOfStockCode(*m_selectedCode) : kNotFound;
    if (row == kNotFound) {
        return forward;
    }
    if (forward) {
        const int64_t last = m_source.lastPortfolioBeanIndex();
        return last != kNotFound && last > row;
    }
    const int64_t first = m_source.firstPortfolioBeanIndex();
    return first != kNotFound && first < row;
}

void GroupedWatchlist::onScrollWheelNext(bool forward) {
    const int64_t first = m_source.firstPortfolioBeanIndex();
    if (first == kNotFound) {
        return;
    }
    const auto count = static_cast<int64_t>(m_source.showPortfolioArry().size());
    int64_t row = m_selectedCode ? m_source.indexOfStockCode(*m_selectedCode) : kNotFound;
    if (row == kNotFound) {
        // One before the first stock, so that a forward step lands on it: first 1 gives 0, then 1.
        row = first - 1;
    }
    const auto step = [&](int64_t from) {
        const int64_t next = from + (forward ? 1 : -1);
        // Leaving the list at either end leads to the first stock: with 12 rows, forward from 11
        // gives 12 and so first.
        return next < 0 || next >= count ? first : next;
    };
    row = step(row);
    // One header is stepped over: forward from row 5 onto header 6 goes on to 7. If 7 is another
    // header, as after a collapsed group, nothing moves.
    if (m_source.isGroupRow(row)) {
        row = step(row);
        if (!isStockRow(row)) {
            return;
        }
    }
    if (!isStockRow(row)) {
        return;  // a tip row
    }
    // m_selectedCode is not changed here, so tableViewSelectRowDidChanged can recognise the new
    // row as a fresh choice.
    highlightRow(row);
    scrollIntoViewIfNeeded(row);
}

void GroupedWatchlist::refreshViewController() {
    // A list that is off screen is skipped, as viewWillAppear requests anyway.
    if (m_view && m_view->isDisplayInScreen()) {
        requestFromServer();
    }
}

// --- Sync

bool GroupedWatchlist::updateStockCodeByUser(const std::optional<std::string>& /*code*/) {
    // True means the lock was taken, and the caller must see that delayUpdatePortfolio follows,
    // which releases it. Without a passport ID there is nothing to upload and no lock is taken.
    if (!m_facade || !m_facade->hasPassportID()) {
        return false;
    }
    m_syncLock = 1;
    return true;
}

void GroupedWatchlist::delayUpdatePortfolio() {
    if (!m_facade) {
        m_syncLock = 0;
        return;
    }
    m_facade->updatePortfolioWithCompletion([weak = weak_from_this()](bool ok) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Released on success and failure alike, or later syncs would stay blocked.
        self->m_syncLock = 0;
        if (!ok && self->m_view) {
            self->m_view->showError(self->text(kUploadFailedText), std::nullopt);
        }
    });
}

void GroupedWatchlist::onUpdatePortfolioTimer() {
    if (isLock() || !m_facade || !m_facade->needupdatePortfolio()) {
        return;
    }
    // The timer's upload runs quietly: it takes no lock and reports no failure.
    m_facade->updatePortfolioWithCompletion(nullptr);
}

// The common gate of upload and download. A missing passport ID refuses silently, a held lock with
// a message. After true m_facade is known to be set and the loading mark is up, which the caller's
// completion has to take down.
bool GroupedWatchlist::beginManualSync() {
    if (!m_facade || !m_facade->hasPassportID()) {
        return false;
    }
    if (isLock()) {
        if (m_view) {
            m_view->showError(text(kUploadBusyText), std::nullopt);
        }
        return false;
    }
    m_loading = true;
    if (m_view) {
        m_view->setLoading(true);
    }
    return true;
}

void GroupedWatchlist::uploadPortfolio() {
    if (!beginManualSync()) {
        return;
    }
    // Taken only after the gate, which would refuse a lock already held.
    m_syncLock = 1;
    m_facade->updatePortfolioWithCompletion([weak = weak_from_this()](bool ok) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_loading = false;
        self->m_syncLock = 0;
        if (self->m_view) {
            self->m_view->setLoading(false);
            if (!ok) {
                self->m_view->showError(self->text(kUploadFailedText), std::nullopt);
            }
        }
    });
}

void GroupedWatchlist::downloadPortfolio() {
    if (!beginManualSync()) {
        return;
    }
    m_facade->updatePortfolioFromLocalWithCompletion([weak = weak_from_this()](bool refresh, int16_t result) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Read before it is cleared: if requestSnapShot found no codes meanwhile and ended the
        // loading, a missing answer brings no error.
        const bool wasLoading = self->m_loading;
        self->m_loading = false;
        if (self->m_view) {
            self->m_view->setLoading(false);
            if (result == kNoAnswer && wasLoading) {
                self->m_view->showError(self->text(kDownloadFailedText), self->text(kDownloadFailedTitle));
            }
        }
        // A list without any stock row is requested even when the sync changed nothing.
        if (refresh || self->m_source.firstPortfolioBeanIndex() == kNotFound) {
            self->requestSnapShot();
        }
    });
}

bool GroupedWatchlist::addStockToPortfolio(const std::optional<std::string>& code, const Codes& codes) {
    bool schedule = false;
    const bool shown = m_view && m_view->isDisplayInScreen();
    if (code && !code->empty()) {
        schedule = updateStockCodeByUser(code);
        if (shown) {
            // Set before the request, so that the reply's forceSelectRow marks the added stock
            // instead of the first row being chosen.
            m_selectedCode = code;
            requestFromServer();
        }
    } else if (!codes.empty() && shown) {
        // Several codes at once only refresh the list; no lock is taken and the result stays
        // false.
        requestFromServer();
    }
    showRecommandStockCodes();
    return schedule;
}

bool GroupedWatchlist::removeStockFromPortfolio(const std::optional<std::string>& code, const Codes& codes) {
    bool schedule = false;
    if (code && !code->empty()) {
        m_source.removeStockFromPortfolioWithStockCode(*code);
        // The rows vanish at once without a new snapshot; the upload is left to the caller when
        // the result is true.
        m_source.reloadData();
        schedule = updateStockCodeByUser(code);
    } else {
        for (const auto& one : codes) {
            m_source.removeStockFromPortfolioWithStockCode(one);
        }
        m_source.reloadData();
        schedule = updateStockCodeByUser(std::nullopt);
    }
    showRecommandStockCodes();
    return schedule;
}

void GroupedWatchlist::showRecommandStockCodes() {
    if (!m_view) {
        return;
    }
    const size_t count = m_facade ? m_facade->portfolioCodes().size() : 0;
    // Offered with no code or a single one; without a facade the count is 0.
    m_view->showRecommendButton(count <= 1 && m_environment.isLedrinox && m_environment.isLedrinox());
}

// --- Row menu

void GroupedWatchlist::lookReportData(int64_t rightMenuAtRow) {
    if (isStockRow(rightMenuAtRow)) {
        highlightRow(rightMenuAtRow);
    }
}

void GroupedWatchlist::deletePortfolio(int64_t rightMenuAtRow) {
    if (!m_facade || !m_view) {
        return;
    }
    // With fewer than two rows selected, the row under the menu is removed without a question.
    // Otherwise the selection counts and that row is ignored.
    if (m_view->numberOfSelectedRows() < 2) {
        if (isStockRow(rightMenuAtRow)) {
            m_facade->removeStockFromPortfolioWithStockCode(
                m_source.portfolioBeanForIndex(rightMenuAtRow)->stockCode());
        }
        return;
    }
    Codes codes;
    auto rows = m_view->selectedRows();
    std::sort(rows.begin(), rows.end());
    for (int64_t row : rows) {
        // Headers and tips in the selection are dropped, so selecting header 0 and stocks 1 and 2
        // asks about 2 items.
        if (isStockRow(row)) {
            codes.push_back(m_source.portfolioBeanForIndex(row)->stockCode());
        }
    }
    const std::string message = text("确定删除这") + std::to_string(codes.size()) + text("项吗？");
    if (m_view->confirm(message, text("删除自选"), text("确定"), text("取消"))) {
        m_facade->removeStocksFromPortfolioWithStockCodes(codes);
    }
}

int16_t GroupedWatchlist::sortPortfolio(int64_t tag) {
    // Menu tags 1 to 4 become sort IDs 0 to 3, so tag 3 gives 2; any other tag falls back to 0.
    const int16_t sortID = tag >= 1 && tag <= 4 ? static_cast<int16_t>(tag - 1) : 0;
    m_source.setSortID(sortID);
    m_source.reloadData();
    // Sorting puts other stocks into view, so the channels follow after the reload.
    openChannel();
    return sortID;
}

void GroupedWatchlist::bringToTopPortfolio(int64_t rightMenuAtRow) {
    m_source.bringObjectToTopWithIndex(rightMenuAtRow);
}

}  // namespace kq
