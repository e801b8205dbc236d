/*
 * Feeds broker positions and market prices into a HoldingsTable and tells listeners the resulting
 * totals. Position lists come from query replies, the cached copy or a hold-change notification,
 * and all pass through ReLoadHoldData, which then asks for a page of prices and, on a full
 * refresh, realigns the channels. Prices return through onReceiveResponse, as that page or as
 * single-item pushes, and end in postTotals. m_request ties the steps together: it names the codes
 * to listen for and identifies the page reply that is accepted. Rows and m_request outlive
 * disappear, so appear can resume from them.
 */
#include "features/trade/account/core/HoldingsController.h"

#include <algorithm>
#include <cstdio>

#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqQueryHolding.h"

namespace kq {

// Observers are added here rather than in the constructor because a weak_ptr to the controller
// exists only once a shared_ptr owns it. They hold it weakly, so a registration does not keep the
// controller alive.
std::shared_ptr<HoldingsController> HoldingsController::create(OrderListSession& session,
                                                               std::shared_ptr<QuotesPort> port,
                                                               Hooks hooks) {
    auto controller = std::shared_ptr<HoldingsController>(
        new HoldingsController(session, std::move(port), std::move(hooks)));
    std::weak_ptr<HoldingsController> weak = controller;
    auto& center = NotificationCenter::defaultCenter();
    controller->m_observers.push_back(
        center.addObserver(std::string(TradeProxy::kNotificationHoldChange), [weak](const Notification&) {
            if (auto self = weak.lock()) self->tradeholdchangnotify();
        }));
    // The broker is read once, at creation, to decide whether order pushes also lead to a position
    // query.
    if (session.currTradeOrg() == kOrderPushOrg) {
        controller->m_observers.push_back(center.addObserver(
            std::string(TradeProxy::kNotificationPushTodayOrder), [weak](const Notification&) {
                if (auto self = weak.lock()) self->TimeQueryHold();
            }));
    }
    return controller;
}

HoldingsController::HoldingsController(OrderListSession& session, std::shared_ptr<QuotesPort> port,
                                       Hooks hooks)
    : m_session(session),
      m_port(requirePort(std::move(port), "HoldingsController")),
      m_hooks(std::move(hooks)),
      m_channels(QuoteRowFeed::Interest{kChannelType, {}}, nullptr) {
    // The feed is built without ports and gets them here. m_port is dereferenced unchecked because
    // it has already gone through requirePort.
    m_channels.setPorts(QuoteRowFeed::portsOf(*m_port));
}

HoldingsController::~HoldingsController() {
    *m_alive = false;
}

// Without a clock hook every throttle check is made at time 0.
double HoldingsController::now() const {
    return m_hooks.clock ? m_hooks.clock() : 0;
}

void HoldingsController::QueryHold(bool send) {
    if (!m_throttle.pass(now())) return;
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) return;
    if (m_hooks.postponeTimer) m_hooks.postponeTimer(HoldingsThrottle::kManualPostpone);
    const auto account = m_session.tradeAccount(org);
    if (!account || account->isTradeLock()) return;
    auto request = std::make_shared<ReqQueryHolding>();
    request->setAe_id(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    request->setIsReqData(send);
    // The reply handler captures a raw this. m_alive is owned by the controller alone, so the weak
    // pointer expires with it and a late reply returns before touching a member.
    std::weak_ptr<bool> alive = m_alive;
    const auto cached = link->tradequeryHolding(
        request, [this, alive, org, request](std::shared_ptr<ResQueryHoldingStock> reply) {
            if (alive.expired() || !reply) return;
            // The user may have switched brokers while the query was under way; positions of the
            // old broker must not be merged into the new one's table.
            if (org != m_session.currTradeOrg()) return;
            // Matches the reply to this request by message number. A timeout is let through
            // without the match, so it still reaches the result check and the error path below.
            if (!reply->timeout() && TradeListCells::integerOf(reply->msgnum()) != request->msgnum()) return;
            if (m_hooks.isShown && m_hooks.isShown() && TraderTools::isNeedTimeRefesh(org) &&
                m_hooks.startTimer) {
                // Runs before the result is looked at, so a failed query also gets the refresh
                // timer going while the table is shown.
                m_hooks.startTimer();
            }
            if (reply->result() == 1) {
                // A successful reply without records counts as an empty list, which clears the
                // table.
                ReLoadHoldData(reply->records().value_or(TradeRecords{}));
                NotificationCenter::defaultCenter().post(std::string(kNotificationMaxBuyOrMaxSell), this,
                                                         nlohmann::json{{"order_side", "2"}});
                if (m_hooks.postponeTimer) m_hooks.postponeTimer(TraderTools::SetRefeshTime(org));
                return;
            }
            // Success has returned above, so the throttle is reset just for a result other than 1.
            m_throttle.reset();
            if (m_hooks.showError) {
                m_hooks.showError(LocalizedString(kHoldingsKey) + ":" + reply->err_msg().value_or(""));
            }
        });
    std::optional<TradeRecords> shown;
    // The records are copied out inside readStore and merged after it returns, so the hooks and
    // port calls made by ReLoadHoldData run outside the store's read callback. The cached rows
    // show until the reply arrives.
    if (cached) link->readStore([&](const TradeUserData&) { shown = cached->records(); });
    if (shown) ReLoadHoldData(*shown);
}

void HoldingsController::TimeQueryHold() {
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) return;
    const auto account = m_session.tradeAccount(org);
    // The throttle is asked last, after the link, the account and its login are known to be there.
    if (!account || !account->isTradeLogin() || !m_throttle.pass(now())) return;
    auto request = std::make_shared<ReqQueryHolding>();
    request->setAe_id(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    // For the push-only broker the request is still made, but with the data flag off.
    request->setIsReqData(org != kPushOnlyOrg);
    std::weak_ptr<bool> alive = m_alive;
    link->tradequeryHolding(
        request, [this, alive, org, request](std::shared_ptr<ResQueryHoldingStock> reply) {
            if (alive.expired() || !reply) return;
            if (org != m_session.currTradeOrg()) return;
            if (!reply->timeout() && TradeListCells::integerOf(reply->msgnum()) != request->msgnum()) return;
            if (reply->result() == 1) {
                ReLoadHoldData(reply->records().value_or(TradeRecords{}));
                return;
            }
            // Unlike QueryHold, a failure here is logged and not shown, since no user action
            // started the query.
            m_throttle.reset();
            KQ_LOG_ERROR("CMS+: 定时查询持仓失败:{}", reply->err_msg().value_or(""));
        });
    // Sums the rows as they stand now, without waiting for the reply.
    CalculateMarketvalue();
}

void HoldingsController::tradeholdchangnotify() {
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) return;
    std::optional<TradeRecords> records;
    link->readStore([&](const TradeUserData& store) { records = store.queryholdingstockObj()->records(); });
    if (org == kPushOnlyOrg) {
        // For this broker an empty or absent list leaves the table alone, whereas for the others
        // below an empty list clears it.
        if (records && !records->empty()) ReLoadHoldData(*records);
        return;
    }
    // The push carries the positions in full (an empty list when the last one was sold): merged at once,
    // outside the query throttle, so a fill never waits for the refresh timer.
    if (!records) {
        TimeQueryHold();
        return;
    }
    ReLoadHoldData(*records);
    // ReLoadHoldData itself posts no totals; without this call they would wait for the price page.
    CalculateMarketvalue();
}

void HoldingsController::ReLoadHoldData(const TradeRecords& records) {
    const HoldingsTable::MergeResult result = m_table.ReLoadHoldData(records);
    if (m_hooks.rowsChanged) m_hooks.rowsChanged(result.fullRefresh, result.redraw);
    // Must come before updateChannel, which takes its codes from the m_request set here. In the
    // other order the channels would follow the previous holdings.
    requestHoldSnapshotData();
    if (result.fullRefresh) updateChannel();
}

void HoldingsController::requestHoldSnapshotData() {
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    const std::vector<std::string> codes = m_table.stockCodesOfHoldings();
    request->setReqType(0);
    request->setSortID(-1);
    // The count is capped before the cast so it cannot wrap: 40000 codes would give 32767.
    request->setPageCount(static_cast<int16_t>(std::min<size_t>(codes.size(), INT16_MAX)));
    request->setItemCodes(codes);
    // Stored before listen, which reads its codes, and before the reply, which onReceiveResponse
    // compares with it.
    m_request = request;
    if (m_listening) listen();
    // While the table is hidden the request goes out with no reply handler here.
    if (!m_listening) {
        m_port->send(request, std::string(), weak_from_this());
        return;
    }
    // The previous request's reply is no longer heard.
    m_page = m_port->request(request, std::string(), weak_from_this(),
                             [weak = weak_from_this()](const QuoteUpdate& update) {
                                 if (const auto self = weak.lock()) self->onReceiveResponse(update.message);
                             });
}

void HoldingsController::updateChannel() {
    // Before the first merge, and after clean, there is no request and so no codes to follow.
    if (!m_session.link(m_session.currTradeOrg()) || !m_request) return;
    updateChannelWithStockCodes(m_request->itemCodes());
}

void HoldingsController::updateChannelWithStockCodes(const std::vector<std::string>& codes) {
    if (codes.empty()) return;
    m_channels.followVisibleCodes(codes);
    // onQuote looks codes up in this set, so it has to be rebuilt whenever the feed's channels
    // change. The subscription covers the channel codes too and is renewed next if the table is
    // shown.
    m_subscribedCodes = {m_channels.channelCodes().begin(), m_channels.channelCodes().end()};
    if (m_listening) listen();
}

void HoldingsController::closeAllChannel() {
    m_channels.closeAllChannels();
    m_subscribedCodes.clear();
}

float HoldingsController::CalculateMarketvalue() {
    return static_cast<float>(postTotals(false).market.toDouble());
}

const HoldingsTable::Totals& HoldingsController::postTotals(bool onlyWhenChanged) {
    // Stays empty when the current broker has no link; the table then gets no rate map.
    std::optional<ResQueryFundingcurrency::RateMap> rates;
    if (const auto link = m_session.link(m_session.currTradeOrg())) {
        link->readStore(
            [&](const TradeUserData& store) { rates = store.queryFundingcurrencyObj()->ccyMap(); });
    }
    const HoldingsTable::Totals& totals = m_table.totals(rates, [this](const std::string& code) {
        // A security keeps its currency: asked of the port once it knows it, not at every push.
        if (const auto known = m_currencies.find(code); known != m_currencies.end()) return known->second;
        const auto report = m_port->quoteReport(code);
        std::string currency = report ? report->currencyCode() : std::string();
        // An empty answer is not kept, so the port is asked again at the next sum. Until it knows,
        // the table falls back to the currency of the row's market code.
        if (!currency.empty()) m_currencies.emplace(code, currency);
        return currency;
    });
    // On a push the notice goes out only when a total moved (a trade at the last price leaves them as they
    // were), and its user info is filled in place: building it afresh was most of a push's cost.
    if (onlyWhenChanged && m_postedTotals && m_postedTotals->market == totals.market &&
        m_postedTotals->profit == totals.profit && m_postedTotals->today == totals.today) {
        return totals;
    }
    // A copy is needed, because totals refers to the table's own sums and would change along with
    // them. It is set before posting, so a quote handled during the notice compares with these
    // figures.
    m_postedTotals = totals;
    // m_totalsNotice is still being delivered at this point; filling it again would change the
    // figures under listeners that have yet to read them.
    if (m_posting) {
        // A listener that sums again while it hears the notice: it gets a notice of its own.
        NotificationCenter::defaultCenter().post(std::string(kNotificationUpdateMarketValue), this,
                                                 nlohmann::json{{"market", totals.market.toFixed(2)},
                                                                {"profit", totals.profit.toFixed(2)},
                                                                {"todayProfit", totals.today.toFixed(2)}});
        return totals;
    }
    if (m_totalsNotice.name.empty()) {
        // The three values start as strings because get_ref<std::string&> below throws on a value
        // of another type.
        m_totalsNotice = Notification{std::string(kNotificationUpdateMarketValue), this,
                                      nlohmann::json{{"market", ""}, {"profit", ""}, {"todayProfit", ""}}};
    }
    m_totalsNotice.userInfo["market"].get_ref<std::string&>() = totals.market.toFixed(2);
    m_totalsNotice.userInfo["profit"].get_ref<std::string&>() = totals.profit.toFixed(2);
    m_totalsNotice.userInfo["todayProfit"].get_ref<std::string&>() = totals.today.toFixed(2);
    m_posting = true;
    NotificationCenter::defaultCenter().post(m_totalsNotice);
    m_posting = false;
    return totals;
}

// Builds one sorted list without duplicates: a request for A and B with channels for B and C gives
// A, B, C. Sorting also makes the comparison with m_listened independent of row order, so a
// re-sorted table does not subscribe again.
void HoldingsController::listen() {
    std::vector<std::string> codes;
    if (m_request) codes.insert(codes.end(), m_request->itemCodes().begin(), m_request->itemCodes().end());
    codes.insert(codes.end(), m_channels.channelCodes().begin(), m_channels.channelCodes().end());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // After disappear the subscription is empty, so the same codes are still subscribed again on
    // the next appear.
    if (m_subscription && codes == m_listened) return;
    m_listened = codes;
    m_subscription = m_port->subscribe(
        {std::move(codes),
         {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType,
          VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType},
         {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) self->onReceiveResponse(update.message);
        });
}

// m_listening is set first because updateChannel checks it before listening for the reopened
// channel codes. Those codes come from the last m_request, so channels closed by disappear return
// without a new query.
void HoldingsController::appear() {
    m_listening = true;
    listen();
    if (m_hooks.startTimer) m_hooks.startTimer();
    updateChannel();
}

void HoldingsController::disappear() {
    closeAllChannel();
    m_listening = false;
    m_subscription = KQSubscription();
    // Dropping m_page as well means a page reply that arrives while hidden is not handled.
    m_page = KQSubscription();
}

void HoldingsController::clean() {
    m_table.clear();
    if (m_hooks.rowsChanged) m_hooks.rowsChanged(true, {});
    closeAllChannel();
    // With no request left, a page reply still on its way fails the check in onReceiveResponse and
    // cannot price the emptied table.
    m_request.reset();
}

void HoldingsController::onQuote(const std::string& code, float nominal, float prevClose,
                                 bool zeroTestOnQuote) {
    // The subscription also covers codes of the page request, so a push can arrive for a code that
    // has no open channel; it is ignored.
    if (!m_subscribedCodes.contains(code)) return;
    const size_t row = m_table.applyQuote(code, nominal, prevClose, zeroTestOnQuote);
    if (row == HoldingsTable::npos) return;
    if (m_hooks.rowsChanged) m_hooks.rowsChanged(false, {row});
    postTotals(true);
}

void HoldingsController::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response) return;
    const int16_t type = response->type();
    if (type == VEZQueryPageSnapShotResponse::kTypePlain) {
        const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
        // A page is accepted only if its head matches the latest request; an answer to an earlier
        // one could carry codes that are no longer held.
        if (!page || page->itemCodes().empty() || !m_request || !m_request->isEqualToHead(page->getHead()))
            return;
        std::vector<HoldingsTable::Snapshot> snapshots;
        for (const auto& snap :
             page->snapShots().value_or(std::vector<std::shared_ptr<SnapShotInternet>>{})) {
            // Skipping a null entry shifts the later ones by one place. LoadHoldViewStock copes,
            // as it looks a code up when the position does not match.
            if (snap) snapshots.push_back({snap->itemCode(), snap->nominal(), snap->prvClose()});
        }
        m_table.LoadHoldViewStock(snapshots);
        if (m_hooks.rowsChanged) m_hooks.rowsChanged(false, {});
        CalculateMarketvalue();
        return;
    }
    if (type != VEZ_TTFRAME_DATA_FLOAT_Response::kType &&
        type != VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType &&
        type != VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType) {
        return;
    }
    const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
    if (!item || !item->itemCode()) return;
    const std::string code = *item->itemCode();
    const auto quote = m_port->quote(code);
    // Without a quote the previous close is 0, which leaves today's profit unpriced.
    const float prevClose = quote ? quote->value(QuoteSnapshot::kPrevClose) : 0;
    if (type == VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType) {
        const auto push = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_LASTSNAPSHOT>(response);
        // This push carries its own price, so it works even before the port has a quote. The other
        // two types take the last price from the port's quote and are dropped without one.
        if (push) onQuote(code, push->nominal(), prevClose, false);
        return;
    }
    if (quote) onQuote(code, quote->value(QuoteSnapshot::kLast), prevClose, true);
}

}  // namespace kq
