/*
 * Fills the lists of today's orders, today's trades, one order's fills and history, and sends
 * cancel and modify requests over the trading broker's link. A list query copies the broker,
 * builds a request from that broker's account and gives the link a completion holding a weak alive
 * token and the request itself. The completion tests the token first, then whether the reply still
 * belongs to the trading broker and this request, and only then changes what is shown. Today's
 * orders are drawn from the link's store and not from the reply, so replies, pushes and filter
 * changes share the path through storedRecords and completeReloadData. Replaced rows and tips pass
 * through setRows and setTip, which notify the screen.
 */
#include "features/trade/orders/core/TradeListQueries.h"

#include <chrono>

#include "features/trade/orders/core/HistoryQueryRange.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqQueryHistoryOrder.h"
#include "trade/messages/ReqQueryHistoryTrade.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ReqQueryTodayTrade.h"

namespace kq {

namespace {

// Works for any request type with these four setters; dates, order ids and the like are left to
// the caller. The message number is not set here, so completions keep the shared request and read
// msgnum() from it when the reply arrives.
template <class Req>
std::shared_ptr<Req> requestFor(const UserTradeAccountInfor& account, const std::string& org) {
    auto request = std::make_shared<Req>();
    request->setAe_id(account.Ae_account());
    request->setUser_id(account.Tradeaccount());
    request->setPassword(account.Tradepassword());
    request->setCurrcompany(org);
    return request;
}

// Treats an absent text and an empty one alike.
bool isEmptyText(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// A steady clock does not jump when the wall clock is changed. Its origin is arbitrary, so only
// differences between two readings mean anything.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The sender travels as an address only. Cancel-all passes its list, which may be gone by the time
// a reply posts this, so the pointer serves for comparison and must not be dereferenced.
// Single-order actions pass null.
void postPlaceOrderSuccess(const void* sender) {
    NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationPlaceOrderSuccess), sender);
}

}  // namespace

// ---- the common part ----

TradeListController::TradeListController(TradeListKind kind, OrderListSession& session)
    : m_session(session), m_sort(kind) {}

// Destruction drops m_alive, the only strong reference behind aliveToken(). Completions still
// pending then find their weak copy expired and return before they touch the list.
TradeListController::~TradeListController() = default;

bool TradeListController::clickColumn(std::string_view column) {
    if (!m_sort.clickColumn(column)) {
        return false;
    }
    // The click has already updated the sort state, so this reorders the present rows, and later
    // setRows calls with sort set follow the same order.
    m_sort.sortRows(m_rows);
    if (onRowsChanged) {
        onRowsChanged();
    }
    return true;
}

// With sort false the rows keep the order they came in until a header click; trades and history
// use this. The callback runs last, when rows() is already final. Callers that also change the tip
// do so afterwards, so tip() still has its old value during onRowsChanged.
void TradeListController::setRows(TradeRecords rows, bool sort) {
    m_rows = std::move(rows);
    if (sort) {
        m_sort.sortRows(m_rows);
    }
    if (onRowsChanged) {
        onRowsChanged();
    }
}

// Notifies even when the key is unchanged, so listeners may hear the same tip twice. An absent key
// removes the tip.
void TradeListController::setTip(std::optional<std::string> key) {
    m_tip = std::move(key);
    if (onTipChanged) {
        onTipChanged(m_tip);
    }
}

void TradeListController::prompt(const std::string& message, bool isKey) {
    if (onPrompt) {
        onPrompt(message, isKey);
    }
}

void TradeListController::answered(bool accepted) {
    if (onAnswer) {
        onAnswer(accepted);
    }
}

// The link is asked for only once the account is found. The result holds a copy of the broker and
// shared pointers to the other two, so a query keeps working on one consistent set; completions
// later compare that copied broker with the current one.
std::optional<TradeListController::Target> TradeListController::target() const {
    Target found;
    found.org = m_session.currTradeOrg();
    found.account = m_session.tradeAccount(found.org);
    if (!found.account) {
        return std::nullopt;
    }
    found.link = m_session.link(found.org);
    if (!found.link) {
        return std::nullopt;
    }
    return found;
}

// `org` is the broker copied when the request was sent. For example, if request 7 went out for one
// broker and the user has switched to another, a reply numbered 7 is still refused, because the
// number alone does not show whose list is on screen.
bool TradeListController::accepts(const std::string& org, int32_t msgnum, const BaseRes& reply) const {
    return org == m_session.currTradeOrg() && TradeListCells::integerOf(reply.msgnum()) == msgnum;
}

// ---- today's orders ----

TodayOrderList::TodayOrderList(OrderListSession& session)
    : TradeListController(TradeListKind::TodayOrders, session), m_ShoworderStatus(TodayOrderRules::kShowAll) {
    clock = monotonicSeconds;
    // Newest first by order time until the user sorts otherwise.
    m_sort.clickColumn(TradeListColumns::kOrderTime);
    // Both handlers capture a bare `this` with no alive token, so they depend on the token members
    // ending the registration together with the list.
    m_reconciled = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeOrderLedger::kNotificationReconciled),
        [this](const Notification& notification) { onReconciled(notification); });
    m_pushes = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationPushTodayOrder),
        [this](const Notification& notification) { onPushedOrder(notification); });
}

void TodayOrderList::onPushedOrder(const Notification& notification) {
    // Only the trading broker's own link: another broker's push changes nothing shown here.
    const auto link = m_session.link(m_session.currTradeOrg());
    // The null test matters: without it, a missing link would match a notification that carries no
    // object.
    if (link && notification.object == link.get()) {
        tradetodayorderchangnotify();
    }
}

void TodayOrderList::onReconciled(const Notification& notification) {
    const auto& info = notification.userInfo;
    // An entry that is absent or not a string reads as empty text, so the type is tested before
    // the value is taken.
    const auto text = [&](std::string_view key) {
        const auto found = info.find(std::string(key));
        return found != info.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto accepted = info.find(std::string(TradeOrderLedger::kUserInfoAccepted));
    // Only a JSON boolean true counts as accepted; a number 1 or the text "true" is ignored, as is
    // an intent of another broker.
    if (text(TradeOrderLedger::kUserInfoOrg) != m_session.currTradeOrg() || accepted == info.end() ||
        !accepted->is_boolean() || !accepted->get<bool>()) {
        return;
    }
    if (auto orderId = text(TradeOrderLedger::kUserInfoOrderId); !orderId.empty()) {
        markOrder(std::move(orderId));
    }
}

// The mark is stored before the callback because markedRow() searches for it, so a row already
// listed is marked at once. The query's result is not needed: if the query is throttled or the
// account is not logged in, the mark stays and shows as soon as a later reload lists the order.
void TodayOrderList::markOrder(std::string orderId) {
    m_markedOrderId = std::move(orderId);
    if (onRowsChanged) onRowsChanged();
    QueryTodayOrder();
}

// The row is searched for on each call and no index is kept, so sorting, filtering and reloading
// cannot leave the mark on the wrong order. A marked order that the filter hides gives nothing,
// but its id is kept.
std::optional<size_t> TodayOrderList::markedRow() const {
    if (m_markedOrderId.empty()) return std::nullopt;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->order_id() == m_markedOrderId) return i;
    }
    return std::nullopt;
}

std::optional<TradeRecords> TodayOrderList::storedRecords() const {
    const auto link = m_session.link(m_session.currTradeOrg());
    if (!link) {
        return std::nullopt;
    }
    std::optional<TradeRecords> records;
    // The lambda writes to a local by reference, so this relies on readStore running it before
    // returning.
    link->readStore([&](const TradeUserData& store) { records = store.querytodayorderObj()->records(); });
    return records;
}

// A missing link or store content gives an empty list, so callers that must tell the two apart use
// storedRecords().
TradeRecords TodayOrderList::GetShowOrderArray(int32_t filter) const {
    const auto records = storedRecords();
    return records ? TodayOrderRules::GetShowOrderArray(*records, filter) : TradeRecords{};
}

void TodayOrderList::completeReloadData(TradeRecords rows) {
    // A filter that leaves nothing says so, as an empty reply does.
    const bool empty = rows.empty();
    // The rows are moved away here, which is why their emptiness was read beforehand.
    setRows(std::move(rows), true);
    setTip(empty ? std::optional<std::string>(kTipNoData) : std::nullopt);
}

// Needs a logged-in account, which target() does not check, so the lookup is done here step by
// step. The result tells whether the link took the request; what the reply brought is reported
// through onAnswer.
bool TodayOrderList::QueryTodayOrder() {
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    if (!account || !account->isTradeLogin()) {
        if (m_session.isTradeSimulate() && onNeedSimulatedLogin) {
            onNeedSimulatedLogin();
        }
        return false;
    }
    const auto link = m_session.link(org);
    if (!link) {
        return false;
    }
    const double now = clock();
    // Zero means that no wait applies. Otherwise the limit is inclusive: after a query at 100.0
    // seconds, one at 101.0 is refused and one at 101.1 goes out.
    if (m_timeThrottle != 0 && now - m_timeThrottle <= kThrottleSeconds) {
        return false;
    }
    // Recorded before the send, so the attempt itself starts the interval, whatever the reply.
    m_timeThrottle = now;
    // What the store held before this query: its reply may be stored by the time the query is out, and a
    // refused one would show as an empty list.
    const auto before = m_rows.empty() ? storedRecords() : std::nullopt;
    auto request = requestFor<ReqQueryTodayOrder>(*account, org);
    const auto stored = link->tradequeryTodayOrder(
        request, [this, alive = aliveToken(), org, request](std::shared_ptr<ResQueryTodayOrder> reply) {
            if (alive.expired()) {
                return;
            }
            if (!reply || !accepts(org, request->msgnum(), *reply)) {
                answered(false);
                return;
            }
            // A result other than 1 lifts the throttle so that a retry can go out at once. The
            // present rows stay and no prompt is shown, yet the reply counts as taken.
            if (reply->result() != 1) {
                m_timeThrottle = 0;
            } else if (reply->records() && !reply->records()->empty()) {
                // The reply's records only show that there is something to draw; the rows
                // themselves are rebuilt from the store. That path ignores an empty store, so an
                // empty reply has to clear the list in the branch below.
                tradetodayorderchangnotify();
            } else {
                setRows({}, false);
                setTip(std::string(kTipNoData));
            }
            answered(true);
        });
    if (!stored) {
        return false;
    }
    // Shows the earlier stored orders while the reply is on its way. `before` was read only if the
    // list was empty, and the rows are tested again because a completion may have filled them by
    // now. A list that already had rows is left as it is.
    if (m_rows.empty() && before) {
        completeReloadData(TodayOrderRules::GetShowOrderArray(*before, m_ShoworderStatus));
    }
    return true;
}

void TodayOrderList::tradetodayorderchangnotify() {
    // An empty or missing store leaves the present rows alone. A store with orders that the filter
    // rejects is different: it gives an empty list with the no-data tip.
    const auto records = storedRecords();
    if (!records || records->empty()) {
        return;
    }
    completeReloadData(TodayOrderRules::GetShowOrderArray(*records, m_ShoworderStatus));
}

void TodayOrderList::ChooseShowOrder(int32_t tag) {
    // A tag that isFilter rejects is not remembered. The list below is still built with it, but
    // the next reload returns to the remembered filter. No query is sent either way.
    if (TodayOrderRules::isFilter(tag)) {
        m_ShoworderStatus = tag;
    }
    const auto records = storedRecords();
    if (records && !records->empty()) {
        completeReloadData(TodayOrderRules::GetShowOrderArray(*records, tag));
    }
}

// The filter, the sort order and the throttle time survive, so a query within a second of the last
// one is still refused after cleaning.
void TodayOrderList::clean() {
    m_markedOrderId.clear();
    setRows({}, false);
    setTip(std::nullopt);
}

size_t TodayOrderList::TradeCancelAllOrder() {
    const auto found = target();
    if (!found) {
        return 0;
    }
    // Chosen from the rows on show, so an open order hidden by the current filter is not
    // cancelled. The targets are a separate list, so a reload that replaces m_rows during the loop
    // does not disturb it.
    const TradeRecords targets = TodayOrderRules::cancelAllTargets(m_rows);
    size_t sent = 0;
    for (const auto& order : targets) {
        auto request = requestFor<ReqCancelOrder>(*found->account, found->org);
        request->setOrder_id(order->order_id());
        request->setStock_code(order->stock_code());
        request->setMarket_code(order->market_code());
        // Tested for each order because the link can drop midway. With five targets and a link
        // lost after two, the loop stops and returns 2. The count is of requests handed over, not
        // of confirmed cancellations.
        if (!found->link->isConnected()) {
            break;
        }
        // Each completion stands alone: a refusal or a time-out is silent, a success asks for a refresh.
        found->link->tradeCancelOrder(
            request, [sender = static_cast<const void*>(this)](std::shared_ptr<ResCancelOrder> reply) {
                if (reply && reply->result() == 1 && !reply->timeout()) {
                    postPlaceOrderSuccess(sender);
                }
            });
        ++sent;
    }
    return sent;
}

// ---- today's trades ----

TodayTradeList::TodayTradeList(OrderListSession& session)
    : TradeListController(TradeListKind::TodayTrades, session) {}

// Rows can come twice: from the store right after sending, then from the reply. Both keep the
// order received, and there is no throttle here.
bool TodayTradeList::QueryTodayTrade() {
    const auto found = target();
    if (!found) {
        return false;
    }
    auto request = requestFor<ReqQueryTodayTrade>(*found->account, found->org);
    const auto stored = found->link->tradequeryTodayTrade(
        request,
        [this, alive = aliveToken(), org = found->org, request](std::shared_ptr<ResQueryTodayTrade> reply) {
            if (alive.expired()) {
                return;
            }
            const bool accepted = reply && accepts(org, request->msgnum(), *reply);
            // A taken reply with another result leaves the rows and tip as they were, without a
            // prompt, and is still reported as accepted. Absent records in a successful reply
            // count as an empty list.
            if (accepted && reply->result() == 1) {
                const TradeRecords records = reply->records().value_or(TradeRecords{});
                setRows(records, false);
                setTip(records.empty() ? std::optional<std::string>(kTipNoData) : std::nullopt);
            }
            answered(accepted);
        });
    if (!stored) {
        return false;
    }
    std::optional<TradeRecords> records;
    found->link->readStore(
        [&](const TradeUserData& store) { records = store.querytodaytradeObj()->records(); });
    // An empty store changes nothing, so the no-data tip can come only from a reply.
    if (records && !records->empty()) {
        setRows(*records, false);
        setTip(std::nullopt);
    }
    return true;
}

// Asks for one order's trade and hands only the first record to onDetail; the list's rows and tip
// are untouched and onAnswer is not called. A successful reply without records ends silently.
bool TodayTradeList::QueryTodayTradeWithOrder_id(const std::string& orderId) {
    const auto found = target();
    if (!found || orderId.empty()) {
        return false;
    }
    auto request = requestFor<ReqQueryTodayTrade>(*found->account, found->org);
    request->setOrder_id(orderId);
    return found->link->tradequeryTodayTrade(request, [this, alive = aliveToken(), org = found->org,
                                                       request](std::shared_ptr<ResQueryTodayTrade> reply) {
        if (alive.expired() || !reply || !accepts(org, request->msgnum(), *reply)) {
            return;
        }
        if (reply->result() == 1) {
            if (reply->records() && !reply->records()->empty() && onDetail) {
                onDetail(reply->records()->front());
            }
            return;
        }
        // The back office's own text is shown literally, while the fallback is a string-table key,
        // hence the differing flag.
        if (reply->err_msg()) {
            prompt(*reply->err_msg(), false);
        } else {
            prompt(std::string(kDetailFailed), true);
        }
    }) != nullptr;
}

void TodayTradeList::clean() {
    setRows({}, false);
    setTip(std::nullopt);
}

// ---- fills of one order ----

OrderFillsList::OrderFillsList(int16_t vcType, OrderListSession& session)
    : TradeListController(TradeListKind::OrderFills, session), m_vcType(vcType) {
    // Newest fill first until the user reverses it.
    m_sort.clickColumn(TradeListColumns::kFillTime);
}

bool OrderFillsList::QueryTodayTradeWithOrder_id(const std::optional<std::string>& orderId,
                                                 const std::optional<std::string>& market) {
    if (isEmptyText(orderId)) {
        return false;
    }
    // Stored before the screen test, so a query refused while the panel is hidden can be repeated
    // by viewDidAppear with the same order. When isDisplayInScreen is not set, the panel counts as
    // visible.
    m_order_id = orderId;
    m_market_code = market;
    if (isDisplayInScreen && !isDisplayInScreen()) {
        return false;
    }
    const auto found = target();
    if (!found) {
        return false;
    }
    auto request = requestFor<ReqQueryTodayTrade>(*found->account, found->org);
    request->setOrder_id(orderId);
    request->setMarket_code(market);
    found->link->tradequeryTodayOrderDetail(request, [this, alive = aliveToken(), org = found->org,
                                                      request](std::shared_ptr<ResQueryTodayTrade> reply) {
        if (alive.expired()) {
            return;
        }
        // A timed-out reply is taken whatever number it carries, so the user still gets a prompt
        // from showFills; accepts() would insist on the number. The broker must match in either
        // case.
        if (!reply || org != m_session.currTradeOrg() ||
            (!reply->timeout() && TradeListCells::integerOf(reply->msgnum()) != request->msgnum())) {
            answered(false);
            return;
        }
        showFills(reply->result(), reply->err_msg(), reply->records());
    });
    return true;
}

bool OrderFillsList::QueryHistoryTradeWithOrder_id(const std::optional<std::string>& orderId,
                                                   const std::optional<std::string>& date,
                                                   const std::string& begin, const std::string& end,
                                                   const std::optional<std::string>& market) {
    if (isEmptyText(orderId)) {
        return false;
    }
    // The order id is shared with today's query, but the market has its own field. `begin` and
    // `end` go into the request unconverted, whereas HistoryList passes its dates through Gettime,
    // so callers must supply them in the request's form.
    m_order_id = orderId;
    m_order_date = date;
    m_begainDate = begin;
    m_endDate = end;
    m_historymarket = market;
    if (isDisplayInScreen && !isDisplayInScreen()) {
        return false;
    }
    const auto found = target();
    if (!found) {
        return false;
    }
    auto request = requestFor<ReqQueryHistoryTrade>(*found->account, found->org);
    request->setBegin_date(begin);
    request->setEnd_date(end);
    request->setOrder_id(orderId);
    request->setEntrust_day(date);
    request->setMarket_code(market);
    return found->link->tradequeryHistoryTrade(
               request, [this, alive = aliveToken(), org = found->org,
                         request](std::shared_ptr<ResQueryHistoryTrade> reply) {
                   if (alive.expired()) {
                       return;
                   }
                   if (!reply || !accepts(org, request->msgnum(), *reply)) {
                       answered(false);
                       return;
                   }
                   showFills(reply->result(), reply->err_msg(), reply->records());
               }) != nullptr;
}

// Success without records empties the list; a failure keeps the old rows and only prompts. Both
// end in answered(true), which says the reply was taken, not that it succeeded.
void OrderFillsList::showFills(int32_t result, const std::optional<std::string>& message,
                               const std::optional<TradeRecords>& records) {
    if (result == 1) {
        setRows(records.value_or(TradeRecords{}), true);
    } else if (message) {
        prompt(*message, false);
    } else {
        prompt(std::string(kDetailFailed), true);
    }
    answered(true);
}

// The arguments refer to the very members that the query assigns, so there they are assigned to
// themselves. Resetting a member in those methods before its parameter is read would lose the
// stored value. Before any order is stored, the empty id stops the query.
void OrderFillsList::viewDidAppear() {
    if (m_vcType == 0) {
        QueryTodayTradeWithOrder_id(m_order_id, m_market_code);
    } else if (m_vcType == 1) {
        QueryHistoryTradeWithOrder_id(m_order_id, m_order_date, m_begainDate, m_endDate, m_historymarket);
    }
}

// The dates and the history market may stay behind: without an order id, viewDidAppear's query
// stops before using them.
void OrderFillsList::clean() {
    m_order_id.reset();
    m_market_code.reset();
    setRows({}, false);
}

// ---- history orders and trades ----

HistoryList::HistoryList(TradeListKind kind, OrderListSession& session)
    : TradeListController(kind, session) {}

void HistoryList::setQueryEnabled(bool enabled) {
    m_queryEnabled = enabled;
    if (onQueryEnabled) {
        onQueryEnabled(enabled);
    }
}

// Returns the key of the first problem reported by the range check. `limit` may be null and is
// written only when there is a problem, so callers should not read it after an empty result.
std::optional<std::string> HistoryList::checkRange(const std::string& begin, const std::string& end,
                                                   std::string_view today, int32_t* limit) const {
    const std::string org = m_session.currTradeOrg();
    const auto problem = HistoryQueryRange::check(m_session.tradeAccount(org) != nullptr,
                                                  m_session.link(org) != nullptr, begin, end, today, org);
    if (!problem) {
        return std::nullopt;
    }
    if (limit) {
        *limit = problem->limit;
    }
    return std::string(problem->key);
}

bool HistoryList::query(const std::string& begin, const std::string& end) {
    // Kept in the fields' own form, because viewWillAppear compares them with the fields, and kept
    // even if no request goes out.
    m_lastBeginDate = begin;
    m_lastEndDate = end;
    const auto found = target();
    if (!found) {
        return false;
    }
    // A date that Gettime cannot convert becomes an empty string in the request; query itself does
    // not check the range.
    const std::string beginDate = HistoryQueryRange::Gettime(begin).value_or("");
    const std::string endDate = HistoryQueryRange::Gettime(end).value_or("");
    // Loading is shown only over an empty list; otherwise the earlier rows stay visible until the
    // answer.
    if (m_rows.empty()) {
        setTip(std::string(kTipLoading));
    }
    setQueryEnabled(false);
    const bool orders = kind() == TradeListKind::HistoryOrders;
    // The answer, for either kind.
    auto answer = [this, alive = aliveToken(), org = found->org, orders](const BaseRes& reply, int32_t msgnum,
                                                                         const TradeRecords& records) {
        if (alive.expired()) {
            return;
        }
        // Done before the broker and number tests, so an answer that is then refused still frees
        // the query button.
        setQueryEnabled(true);
        if (org != m_session.currTradeOrg()) {
            // Another broker's answer: the list stays, but the bar is usable again.
            if (m_tip == kTipLoading) {
                setTip(std::nullopt);
            }
            answered(false);
            return;
        }
        // Tested before the number, so a time-out is reported whatever number the reply carries.
        // Existing rows remain under the tip.
        if (reply.timeout()) {
            setTip(std::string(kTipTimedOut));
            answered(true);
            return;
        }
        if (TradeListCells::integerOf(reply.msgnum()) != msgnum) {
            if (m_tip == kTipLoading) {
                setTip(std::nullopt);
            }
            answered(false);
            return;
        }
        // Listeners hear this before the new rows are set, so rows() still holds the old list
        // during onAnswer. Today's orders do it the other way round.
        answered(true);
        if (reply.result() == 1) {
            setRows(records, false);
            setTip(records.empty() ? std::optional<std::string>(kTipNoData) : std::nullopt);
            return;
        }
        setTip(std::nullopt);
        const auto& message = reply.err_msg();
        // The two kinds differ on an empty message: with "", history orders show the general
        // failure key, while history trades pass the empty text on. An absent message gives the
        // general key for both.
        const bool useOwn = orders ? !isEmptyText(message) : message.has_value();
        if (useOwn) {
            prompt(*message, false);
        } else {
            prompt(std::string(kTipFailed), true);
        }
    };
    bool sent = false;
    if (orders) {
        auto request = requestFor<ReqQueryHistoryOrder>(*found->account, found->org);
        request->setBegin_date(beginDate);
        request->setEnd_date(endDate);
        sent = found->link->tradequeryHistoryOrder(
                   request, [answer, request](std::shared_ptr<ResQueryHistoryOrder> r) {
                       if (r) {
                           answer(*r, request->msgnum(), r->records().value_or(TradeRecords{}));
                       }
                   }) != nullptr;
    } else {
        auto request = requestFor<ReqQueryHistoryTrade>(*found->account, found->org);
        request->setBegin_date(beginDate);
        request->setEnd_date(endDate);
        sent = found->link->tradequeryHistoryTrade(
                   request, [answer, request](std::shared_ptr<ResQueryHistoryTrade> r) {
                       if (r) {
                           answer(*r, request->msgnum(), r->records().value_or(TradeRecords{}));
                       }
                   }) != nullptr;
    }
    if (!sent) {
        // The link was down: it will not answer, so the bar must not wait for it.
        setQueryEnabled(true);
        // Only the loading tip is taken back; one left by an earlier answer stays.
        if (m_tip == kTipLoading) {
            setTip(std::nullopt);
        }
    }
    return sent;
}

bool HistoryList::viewWillAppear(const std::string& begin, const std::string& end, std::string_view today) {
    // After clean() no dates are remembered, so the comparison fails and the same range is queried
    // again. An unchanged range is not repeated here; the query button calls for that.
    if (m_lastBeginDate == begin && m_lastEndDate == end) {
        return false;
    }
    if (checkRange(begin, end, today, nullptr)) {
        return false;
    }
    return query(begin, end);
}

void HistoryList::clean() {
    m_lastBeginDate.reset();
    m_lastEndDate.reset();
    setRows({}, false);
    setTip(std::nullopt);
    setQueryEnabled(true);
}

// Narrows the date range to one order by its id and its own order date. It leaves the rows, the
// tip and the query button alone, and only the first record returned reaches onDetail.
bool HistoryList::QueryTradeDetail(const TradeStuctData& record, const std::string& begin,
                                   const std::string& end) {
    const auto found = target();
    if (!found || isEmptyText(record.order_id())) {
        return false;
    }
    auto request = requestFor<ReqQueryHistoryTrade>(*found->account, found->org);
    request->setBegin_date(HistoryQueryRange::Gettime(begin).value_or(""));
    request->setEnd_date(HistoryQueryRange::Gettime(end).value_or(""));
    request->setOrder_id(record.order_id());
    request->setEntrust_day(record.order_date());
    return found->link->tradequeryHistoryTrade(
               request, [this, alive = aliveToken(), org = found->org,
                         request](std::shared_ptr<ResQueryHistoryTrade> reply) {
                   if (alive.expired() || !reply || !accepts(org, request->msgnum(), *reply)) {
                       return;
                   }
                   if (reply->result() == 1) {
                       if (reply->records() && !reply->records()->empty() && onDetail) {
                           onDetail(reply->records()->front());
                       }
                   } else if (reply->err_msg()) {
                       prompt(*reply->err_msg(), false);
                   } else {
                       prompt(std::string(kDetailFailed), true);
                   }
               }) != nullptr;
}

// ---- single-order requests ----

bool OrderActions::cancelOrder(const TradeStuctData& order, Done done, OrderListSession& session) {
    const std::string org = session.currTradeOrg();
    const auto account = session.tradeAccount(org);
    // The link is looked up only when there is an account, so the single test below covers both
    // being missing as well as a link that is down.
    const auto link = account ? session.link(org) : nullptr;
    if (!link || !link->isConnected()) {
        return false;
    }
    auto request = requestFor<ReqCancelOrder>(*account, org);
    request->setOrder_id(order.order_id());
    request->setStock_code(order.stock_code());
    request->setMarket_code(order.market_code());
    // Side, quantity and price go along here, whereas cancel-all sends only the id, stock and
    // market.
    request->setOrder_side(order.order_side());
    request->setOrder_qty(order.order_qty());
    request->setOrder_price(order.order_price());
    link->tradeCancelOrder(request, [done](std::shared_ptr<ResCancelOrder> reply) {
        // Separates no answer from a refusal: a missing or timed-out reply gives kResultNoReply,
        // even if its result field says 1, so it posts no success.
        const int32_t result = reply && !reply->timeout() ? reply->result() : TradeProxy::kResultNoReply;
        // Observers are told before `done` runs. The completion holds only a copy of `done`, so it
        // needs neither the session nor a list to be alive.
        if (result == 1) {
            postPlaceOrderSuccess(nullptr);
        }
        if (done) {
            done(result, reply ? reply->err_msg().value_or("") : std::string());
        }
    });
    // True means the request was handed to the link; the outcome comes through `done`.
    return true;
}

bool OrderActions::modifyOrder(const TradeStuctData& order, const std::string& price,
                               const std::string& quantity, Done done, OrderListSession& session) {
    const std::string org = session.currTradeOrg();
    const auto account = session.tradeAccount(org);
    const auto link = account ? session.link(org) : nullptr;
    if (!link || !link->isConnected()) {
        return false;
    }
    auto request = requestFor<ReqModifyOrder>(*account, org);
    request->setOrder_id(order.order_id());
    request->setStock_code(order.stock_code());
    request->setMarket_code(order.market_code());
    request->setOrder_side(order.order_side());
    // The new price and quantity go out as the text given; the other fields, taken from the
    // existing order, say which one to change.
    request->setOrder_price(price);
    request->setOrder_qty(quantity);
    link->tradeModifyOrder(request, [done](std::shared_ptr<ResModifyOrder> reply) {
        // Same mapping as in cancelOrder, so callers can read both results alike; change the two
        // together.
        const int32_t result = reply && !reply->timeout() ? reply->result() : TradeProxy::kResultNoReply;
        if (result == 1) {
            postPlaceOrderSuccess(nullptr);
        }
        if (done) {
            done(result, reply ? reply->err_msg().value_or("") : std::string());
        }
    });
    return true;
}

}  // namespace kq
