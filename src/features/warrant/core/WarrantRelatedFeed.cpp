/*
 * Fills and refreshes the list of warrants related to one underlying. A search answer, or a list
 * of codes handed in, builds the rows; onUpdateCmd then requests the page in view, and onPageReply
 * puts the snapshots into the rows and calls openChannel. From there either pushes reach
 * applyQuote or a timer repeats the page request. m_request ties the two halves together, since a
 * page reply is dropped unless it answers that request. Timers and port subscriptions hold weak
 * references, so the object must be owned by a shared_ptr, as create does.
 */
#include "features/warrant/core/WarrantRelatedFeed.h"

#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/messages/quote/WarrantsAnlyOpt.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/quotes/PageReplies.h"
#include "marketdata/quotes/QuoteRows.h"
#include "marketdata/reference/CGroupFile.h"
#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <cmath>

namespace kq {

namespace {

using RelatedField = QuoteSnapshot::Field;

// The cells a single-field push changes, by the field it set; the fields of no column redraw nothing.
std::vector<std::string_view> relatedCellsOfFields(const QuoteUpdate& update) {
    std::vector<std::string_view> ids;
    if (update.sets(RelatedField::kPrevClose)) {
        ids.insert(ids.end(), {"nowprice", "spreadprice", "turnover"});
    }
    // Both volume fields feed the one column, so an update that sets both still names it once.
    if (update.sets(RelatedField::kVolume) || update.sets(RelatedField::kFloatVolume)) {
        ids.push_back("zl");
    }
    if (update.sets(RelatedField::kTurnover)) {
        ids.push_back("trademoney");
    }
    if (update.sets(RelatedField::kBestBid)) {
        ids.push_back("buyprice");
    }
    if (update.sets(RelatedField::kBestAsk)) {
        ids.push_back("sellprice");
    }
    return ids;
}

}  // namespace

std::shared_ptr<WarrantRelatedFeed> WarrantRelatedFeed::create(int type, std::shared_ptr<MarketDataPort> port,
                                                               std::shared_ptr<Clock> clock) {
    return std::make_shared<WarrantRelatedFeed>(type, std::move(port), std::move(clock));
}

// The callbacks given to m_feed capture this directly. What applyQuote uses (m_port, m_view,
// m_rows) is declared before m_feed and so is destroyed after it; keep that order when adding
// members.
WarrantRelatedFeed::WarrantRelatedFeed(int type, std::shared_ptr<MarketDataPort> port,
                                       std::shared_ptr<Clock> clock)
    : m_type(type),
      m_port(requirePort(std::move(port), "WarrantRelatedFeed")),
      m_clock(std::move(clock)),
      m_authority([] { return AppUser::defaultUser().hkAuthority(); }),
      m_rows(type),
      m_feed({QuoteChannel::kLevel10, quotePushTypes()},
             [this](const QuoteUpdate& update) { applyQuote(update); }) {
    QuoteRowFeed::Ports ports;
    // Holding a channel and hearing quotes are separate subscriptions: this one names a channel
    // and has no handler, the next names push kinds and has one.
    ports.holdChannel = [this](const std::string& code, int16_t channel) {
        return m_port ? m_port->subscribe({{code}, {}, {channel}}, nullptr) : KQSubscription();
    };
    ports.subscribeQuotes = [this](QuoteRowFeed::Codes codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) {
        return m_port ? m_port->subscribe({std::move(codes), std::move(kinds), {}}, std::move(handler))
                      : KQSubscription();
    };
    m_feed.setPorts(std::move(ports));
}

WarrantRelatedFeed::~WarrantRelatedFeed() = default;

// --- Life cycle

void WarrantRelatedFeed::play() {
    m_feed.setListening(true);
    // A second play keeps the existing subscription instead of hearing each reply twice. Nothing
    // is requested here; the caller still has to load a code or call onUpdateCmd.
    if (!m_port || m_pageReplies) {
        return;
    }
    // A page reply names no one security: heard under the empty code, taken when it answers the latest.
    m_pageReplies = m_port->subscribe(
        {{std::string()}, {VEZQueryPageSnapShotResponse::kTypeShareInMarket}, {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            if (const auto* reply = update.as<VEZQueryPageSnapShotResponse>(); self && reply) {
                self->onPageReply(*reply);
            }
        });
}

void WarrantRelatedFeed::stop() {
    closeChannel();
    // A scroll request still waiting would otherwise fire while the list is hidden. The rows and
    // m_request stay, but a search still unanswered is given up, and play does not subscribe to it
    // again.
    m_pending.reset();
    m_feed.setListening(false);
    m_pageReplies.reset();
    m_searchReplies.reset();
}

// --- Codes

std::shared_ptr<VQWarrantInfo> WarrantRelatedFeed::analyticsOf(const std::string& code) const {
    // Each row remembers texts in its terms: a copy of its own.
    const auto terms = m_port ? m_port->warrantTerms(code) : nullptr;
    return terms ? terms->copy() : nullptr;
}

void WarrantRelatedFeed::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty()) {
        return;
    }
    // The old list is taken down before the new search goes out. With m_request gone, a late page
    // reply for the previous underlying is ignored by onPageReply.
    closeAllChannel();
    m_rows.clean();
    m_request.reset();
    m_engine.setPageRequest(nullptr);
    // With neither kind chosen there is nothing to search for: the table is emptied, and the
    // cleared m_stockCode makes onSearchAnswer refuse an answer still under way.
    if ((m_rows.filter() & WarrantRelatedRows::kBoth) == 0) {
        m_stockCode.clear();
        m_searchReplies.reset();
        m_rows.buildRows({}, {});
        if (m_view.reloadData) m_view.reloadData();
        return;
    }
    m_stockCode = code;
    if (!m_port) {
        return;
    }
    auto request = VEZ_WarrantSearch_Request::requestWithStockCode(code);
    WarrantsAnlyOpt options;
    options.cWarrantType = m_type == VQWarrantColumns::kBullBearPage
                               ? VEZ_WarrantSearch_Request::kCTypeCBBC
                               : VEZ_WarrantSearch_Request::kCTypeWarrant;
    const int64_t filter = m_rows.filter() & WarrantRelatedRows::kBoth;
    // The filter bits become the server's flag: calls only give 1, puts only give 2, and both give
    // 0.
    options.flagCallPut = filter == WarrantRelatedRows::kCalls  ? 1
                          : filter == WarrantRelatedRows::kPuts ? 2
                                                                : 0;
    request->setWarrantsAnlyOpt(&options);
    // Subscribed before the request is sent, so the answer cannot arrive unheard. The assignment
    // also replaces the subscription of an earlier search.
    m_searchReplies = m_port->subscribe(
        {{code}, {VEZ_WarrantSearch_Request::kResponseType}, {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            if (const auto* answer = update.as<VEZ_WarrantSearch_Response>(); self && answer) {
                self->onSearchAnswer(answer->stockCode(), answer->warrantType(), answer->itemCodes());
            }
        });
    // Heard by the underlying it echoes, sent without a code: the send queue never merges it with the
    // search dialog's search of the same underlying under other conditions.
    m_port->send(std::move(request), std::string(), weak_from_this());
}

void WarrantRelatedFeed::onSearchAnswer(const std::string& stockCode, char warrantType,
                                        const std::vector<std::string>& itemCodes) {
    // The other page searches the same underlying for the other kind: its answer is not this list's.
    const char kind = m_type == VQWarrantColumns::kBullBearPage ? VEZ_WarrantSearch_Request::kCTypeCBBC
                                                                : VEZ_WarrantSearch_Request::kCTypeWarrant;
    if (m_stockCode.empty() || stockCode != m_stockCode || warrantType != kind) {
        return;
    }
    // The first matching answer ends the search, so a repeated one cannot rebuild the list under
    // the user.
    m_searchReplies.reset();
    if (!itemCodes.empty()) {
        onSearchResults(itemCodes);
        return;
    }
    std::vector<std::string> linked;
    // Reached only when the server found nothing. Without a group file, or without an entry in it,
    // the list stays empty and the table is cleared with no page request. Unlike onSearchResults,
    // this path leaves the filter as it is.
    if (const auto group = m_port ? m_port->groupFile() : nullptr) {
        linked =
            group->corrStockOfCode(stockCode, m_type == VQWarrantColumns::kBullBearPage).value_or(linked);
    }
    m_rows.buildRows(linked, [this](const std::string& code) { return analyticsOf(code); });
    if (m_view.reloadData) m_view.reloadData();
    if (!linked.empty()) {
        onUpdateCmd();
    }
}

void WarrantRelatedFeed::onSearchResults(const std::vector<std::string>& codes) {
    m_rows.setFilter(WarrantRelatedRows::kBoth);
    // Channels belong to the rows about to go, so they close first. The table is reloaded before
    // onUpdateCmd, because the page range is asked from the view and limited by the new row count.
    closeAllChannel();
    m_rows.clean();
    m_rows.buildRows(codes, [this](const std::string& code) { return analyticsOf(code); });
    if (m_view.reloadData) m_view.reloadData();
    if (!codes.empty()) {
        onUpdateCmd();
    }
}

void WarrantRelatedFeed::clickColumn(const std::string& identifier) {
    if (m_rows.clickColumn(identifier)) {
        onUpdateCmd();
    }
}

bool WarrantRelatedFeed::selectRow(int64_t row) {
    // Taken before the selection changes, so the row is compared with what was in view at the
    // click.
    const Range range = makeRequestRange();
    if (!m_rows.selectRow(row)) {
        return false;
    }
    // The first row of the range counts as outside too: with first 10 and count 20, rows 11 to 29
    // schedule nothing, while 10 and 30 do.
    if (row <= range.first || row >= range.first + range.count) {
        scheduleRequest(kScrollEndDelay);
    }
    return true;
}

// --- Pages

WarrantRelatedFeed::Range WarrantRelatedFeed::makeRequestRange() const {
    Range range = m_view.visibleRows ? m_view.visibleRows() : Range{};
    // The view's -1 for no visible row becomes 0, which lets the height estimate below take over
    // when the count is 0 as well.
    if (range.first < 0) {
        range.first = 0;
    }
    // Before the table has a layout, the page is estimated from the window: a height of 750 gives
    // (750 - 270) / 24 = 20 rows. Without a window the result is negative, -11, and the check on
    // the total turns it into the whole list. A height that is not finite is caught first, because
    // converting it to an integer is undefined.
    if (range.first == 0 && range.count == 0) {
        const double height = m_view.mainWindowHeight ? m_view.mainWindowHeight() : 0;
        const double rows = (height - kWindowChrome) / kRowHeight;
        range.count = std::isfinite(rows) ? static_cast<int64_t>(rows) : 0;
    }
    const auto total = static_cast<int64_t>(m_rows.rows().size());
    // Only the count is limited, not its sum with first: first 90 and count 20 in a list of 100
    // stay as they are, so users of the range must allow for an end past the last row.
    if (range.count > total || range.count < 0) {
        range.count = total;
    }
    return range;
}

void WarrantRelatedFeed::onUpdateCmd() {
    const Range range = makeRequestRange();
    // An empty range or an empty code list sends nothing, so the poll timer may tick harmlessly
    // while a search is still unanswered.
    if (range.first + range.count == 0 || m_rows.relatedStockCodes().empty() || !m_port) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(1);
    request->setSortID(m_rows.sortID());
    request->setIsASC(m_rows.isASC());
    request->setPageFirst(static_cast<int16_t>(range.first));
    request->setPageCount(static_cast<int16_t>(range.count));
    request->setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request->setCGroupCode(kHongKongGroup);
    request->setCSecurityType(m_type == VQWarrantColumns::kBullBearPage ? kBullBearSecurityType
                                                                        : kWarrantSecurityType);
    // The whole code list goes along, not just the page, since the server sorts all of it before
    // cutting out the range.
    request->setItemCodes(m_rows.relatedStockCodes());
    // Kept before sending: onPageReply checks replies against it, and a newer request takes the
    // place of an older one still unanswered.
    m_request = request;
    m_engine.setPageRequest(request);
    m_port->send(std::move(request), std::string(), weak_from_this());
}

void WarrantRelatedFeed::onPageReply(const VEZQueryPageSnapShotResponse& reply) {
    if (!m_request || !reply.snapShots() || !isReplyTo(*m_request, reply)) {
        return;
    }
    // Negative values are raised to 0 before the conversion, because -1 as a size_t would be a
    // huge index.
    const auto first = static_cast<size_t>(std::max<int16_t>(m_request->pageFirst(), 0));
    const auto count = static_cast<size_t>(std::max<int16_t>(m_request->pageCount(), 0));
    std::vector<WarrantRelatedRows::Model> models;
    for (const auto& snapshot : *reply.snapShots()) {
        if (!snapshot || snapshot->itemCode().empty()) {
            continue;
        }
        auto model = VQWarrantTableViewModel::objectWithStockCode(snapshot->itemCode());
        model->setSnapShot(snapshot);
        model->setWarrantInfo(analyticsOf(snapshot->itemCode()));
        // The terms may be null here when the port knows none for the code, so the filter has to
        // accept a null pointer.
        if (m_rows.passes(model->warrantInfo().get())) {
            models.push_back(std::move(model));
        }
    }
    // The range is the one requested, not the number of models, which can be smaller once empty
    // snapshots and filtered rows are left out.
    m_rows.replacePage(first, count, models);
    if (m_view.reloadData) m_view.reloadData();
    // Comes after the rows are replaced and the table reloaded, because updateChannel reads both
    // to find the codes in view. For a polling user this restarts the wait for the next request.
    openChannel();
}

// --- Channels

bool WarrantRelatedFeed::isPolling() const {
    // Asked anew at each call, so a change of rights takes effect at the next page reply. Without
    // an authority function the user counts as having push rights.
    return m_authority && m_authority() == kHkAuthorityNoPush;
}

void WarrantRelatedFeed::openChannel() {
    if (isPolling()) {
        startTimer();
    } else {
        updateChannel();
    }
}

void WarrantRelatedFeed::closeChannel() {
    // Both, whatever the rights say now: rights that changed meanwhile must leave neither running.
    stopTimer();
    closeAllChannel();
}

void WarrantRelatedFeed::updateChannel() {
    const Range range = makeRequestRange();
    // Only the codes of rows in view are handed on, so the number of open channels follows the
    // page and not the length of the list.
    auto visible = QuoteListEngine::codesInRange(
        m_rows.rows(), range.first, range.count,
        [](const WarrantRelatedRows::Model& model) -> const std::string& { return model->stockCode(); });
    m_feed.followVisibleCodes(std::move(visible));
}

// Leaves the poll timer running, unlike closeChannel; a change of list uses this one, hiding the
// list uses the other.
void WarrantRelatedFeed::closeAllChannel() {
    m_feed.closeAllChannels();
}

// --- Pushes

void WarrantRelatedFeed::applyQuote(const QuoteUpdate& update) {
    const auto model = m_rows.modelOfStockCode(update.code);
    const auto& snapshot = model ? model->snapShot() : nullptr;
    // A code outside the list, or a row whose page has not arrived yet, has no snapshot to write
    // into, and the push is dropped.
    if (!snapshot) {
        return;
    }
    // Order book pushes take their own path: the new book is copied in first, then the bid and ask
    // figures are worked out from it, and only the four cells that show them are redrawn.
    if (isLadderPushType(update.kind)) {
        if (update.snapshot && update.snapshot->book) {
            *snapshot->getItem() = *update.snapshot->book;
        }
        snapshot->recaculateBidAsk();
        redraw(update.code, {"buyprice", "sellprice", "bl", "sl"});
        return;
    }
    applyQuotePush(*snapshot, update);
    // A new last price redraws the whole row, so the fields set along with it need no check of
    // their own. Terms are fetched again only for a row that had some, and the old ones stay when
    // the port returns none.
    if (update.sets(RelatedField::kLast)) {
        if (model->warrantInfo()) {
            if (auto terms = analyticsOf(update.code)) {
                model->setWarrantInfo(std::move(terms));
            }
        }
        redraw(update.code, {});
        return;
    }
    const auto ids = relatedCellsOfFields(update);
    // This check matters: an empty list passed to redraw means the whole row, while here it means
    // that no column changed.
    if (!ids.empty()) {
        redraw(update.code, ids);
    }
}

void WarrantRelatedFeed::redraw(const std::string& code, const std::vector<std::string_view>& identifiers) {
    // The row is looked up at each redraw because sorting and page replies move codes; one no
    // longer listed is skipped.
    const auto row = m_rows.indexOfStockCode(code);
    if (row && m_view.reloadCells) {
        m_view.reloadCells(*row, identifiers);
    }
}

// --- Timers

void WarrantRelatedFeed::scheduleRequest(std::chrono::milliseconds delay) {
    // Replacing m_pending drops the timer before it, so a burst ends in one request: wheel steps
    // at 0, 200 and 400 ms with a delay of 600 ms ask once, at 1000 ms.
    m_pending = Timer::oneShot(
        DispatchQueue::main(), std::chrono::duration_cast<Timer::Duration>(delay),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->onUpdateCmd();
            }
        },
        m_clock);
}

bool WarrantRelatedFeed::isRequestScheduled() const {
    // m_pending still points to the timer after it has fired, so the pointer alone would not tell
    // whether a request is waiting.
    return m_pending && m_pending->isValid();
}

void WarrantRelatedFeed::scrollViewWillStartLiveScroll() {
    m_willScroll = true;
}

void WarrantRelatedFeed::scrollViewDidLiveScroll() {
    // Steps count only when no start was announced. Between a start and its end they are ignored,
    // and the end schedules the single request.
    if (!m_willScroll) {
        scheduleRequest(kWheelStepDelay);
    }
}

void WarrantRelatedFeed::scrollViewDidEndLiveScroll() {
    m_willScroll = false;
    scheduleRequest(kScrollEndDelay);
}

void WarrantRelatedFeed::startTimer() {
    // Each page reply restarts this timer, so a reply at 0.4 s puts the next request at 15.4 s. It
    // repeats, so polling goes on even when a reply is lost.
    m_timer = Timer::repeating(
        DispatchQueue::main(), std::chrono::duration_cast<Timer::Duration>(kPollInterval),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->onUpdateCmd();
            }
        },
        Timer::FirstTick::AfterInterval, m_clock);
}

void WarrantRelatedFeed::stopTimer() {
    m_timer.reset();
}

bool WarrantRelatedFeed::isTimerRunning() const {
    return m_timer && m_timer->isValid();
}

}  // namespace kq
