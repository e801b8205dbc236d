/*
 * Holds what the trading window's panels share (broker, security, last picked quote, last depth
 * quote, level count) and relays changes and requests between them over a notification center of
 * its own. Setters and requests post under a name, and the matching observe method wraps a typed
 * callback around that name. Data reaches the callback either through members stored before the
 * post or through the notification's userInfo.
 */
#include "features/trade/core/TradeWindowSelection.h"

namespace kq {

namespace {
// Each name is one channel: the posting method and its observe method have to use the same
// constant.
constexpr const char* kChanged = "changed";
constexpr const char* kPicked = "picked";
constexpr const char* kHoldingPicked = "holdingPicked";
constexpr const char* kDepthQuote = "depthQuote";
constexpr const char* kClean = "clean";
constexpr const char* kRefresh = "refresh";
constexpr const char* kLevels = "levels";
constexpr const char* kCashRate = "cashRate";
}  // namespace

TradeWindowSelection::TradeWindowSelection() : m_center(NotificationCenter::create()) {}

void TradeWindowSelection::setBroker(std::string org, bool simulated) {
    // Broker and simulated flag count as one value, so switching only the flag for the same broker
    // still notifies. An unchanged pair posts nothing, so an observer that sets the same values
    // again starts no new round.
    if (org == m_org && simulated == m_simulated) return;
    m_org = std::move(org);
    m_simulated = simulated;
    changed();
}

void TradeWindowSelection::setStockCode(std::string code) {
    if (code == m_stockCode) return;
    m_stockCode = std::move(code);
    changed();
}

ObserverToken TradeWindowSelection::observe(std::function<void()> onChange) {
    return m_center->addObserver(kChanged,
                                 [onChange = std::move(onChange)](const Notification&) { onChange(); });
}

void TradeWindowSelection::pickQuote(const QuotePick& pick) {
    // Stored before the post because observers read the member, not the notification. There is no
    // equality check, so picking the same quote twice is reported twice.
    m_lastPick = pick;
    m_center->post(kPicked);
}

ObserverToken TradeWindowSelection::observePicks(std::function<void(const QuotePick&)> onPick) {
    return m_center->addObserver(
        kPicked, [this, onPick = std::move(onPick)](const Notification&) { onPick(m_lastPick); });
}

void TradeWindowSelection::showDepthQuote(std::shared_ptr<const QuoteSnapshot> quote, bool fromSnapshot) {
    // Both members are written before the post, so observers get a quote together with its own
    // snapshot flag.
    m_lastDepthQuote = std::move(quote);
    m_lastDepthFromSnapshot = fromSnapshot;
    m_center->post(kDepthQuote);
}

ObserverToken TradeWindowSelection::observeDepthQuotes(
    std::function<void(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot)> onQuote) {
    return m_center->addObserver(kDepthQuote, [this, onQuote = std::move(onQuote)](const Notification&) {
        onQuote(m_lastDepthQuote, m_lastDepthFromSnapshot);
    });
}

void TradeWindowSelection::pickHolding(const std::string& code) {
    // The code is set first, so it is already current when the holding pick is posted. Picking the
    // holding that is already selected posts no change, only the pick.
    setStockCode(code);
    m_center->post(kHoldingPicked);
}

ObserverToken TradeWindowSelection::observeHoldingPicks(std::function<void()> onPick) {
    return m_center->addObserver(kHoldingPicked,
                                 [onPick = std::move(onPick)](const Notification&) { onPick(); });
}

void TradeWindowSelection::changed() {
    m_center->post(kChanged);
}

void TradeWindowSelection::requestClean(bool includeAccount) {
    // The key "all" has to match the one observeClean reads.
    m_center->post(kClean, this, {{"all", includeAccount}});
}

ObserverToken TradeWindowSelection::observeClean(std::function<void(bool includeAccount)> onClean) {
    return m_center->addObserver(kClean, [onClean = std::move(onClean)](const Notification& notification) {
        // A notification without the flag counts as a full clean, account included.
        onClean(notification.userInfo.value("all", true));
    });
}

void TradeWindowSelection::requestRefresh(bool afterLogin) {
    m_center->post(kRefresh, this, {{"login", afterLogin}});
}

ObserverToken TradeWindowSelection::observeRefresh(std::function<void()> onRefresh) {
    // Listens on the same channel as observeRefreshWithCause and drops the cause, so one request
    // reaches both kinds of observer.
    return m_center->addObserver(kRefresh,
                                 [onRefresh = std::move(onRefresh)](const Notification&) { onRefresh(); });
}

ObserverToken TradeWindowSelection::observeRefreshWithCause(std::function<void(bool afterLogin)> onRefresh) {
    return m_center->addObserver(kRefresh,
                                 [onRefresh = std::move(onRefresh)](const Notification& notification) {
                                     // Without the flag, the refresh is taken as not caused by a
                                     // login.
                                     onRefresh(notification.userInfo.value("login", false));
                                 });
}

void TradeWindowSelection::requestCashRate() {
    // Carries no data: the request itself is the whole message.
    m_center->post(kCashRate);
}

ObserverToken TradeWindowSelection::observeCashRateRequests(std::function<void()> onRequest) {
    return m_center->addObserver(kCashRate,
                                 [onRequest = std::move(onRequest)](const Notification&) { onRequest(); });
}

void TradeWindowSelection::setTenLevels(bool ten) {
    m_tenLevels = ten;
    // Every report reaches the windows, also a repeated one: they apply it idempotently.
    m_center->post(kLevels, this, {{"ten", ten}});
}

ObserverToken TradeWindowSelection::observeTenLevels(std::function<void(bool ten)> onLevels) {
    return m_center->addObserver(kLevels, [onLevels = std::move(onLevels)](const Notification& notification) {
        // Without the flag, observers are told ten levels are off.
        onLevels(notification.userInfo.value("ten", false));
    });
}

}  // namespace kq
