#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "features/trade/account/core/AccountTimerRules.h"
#include "features/trade/account/core/HoldingsTable.h"
#include "features/trade/core/TradeNotifications.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteRowFeed.h"
#include "platform/NotificationCenter.h"

namespace kq {

class OrderListSession;
class QuotesPort;
class VEZBaseResponse;
class VEZQueryPageSnapShotRequest;

// The holdings table's data side: it queries the current broker's positions (on the refresh button, the
// refresh timer and trade pushes, all behind one 2-second throttle), merges each reply into the rows, prices
// them with one page snapshot of all held codes and the item channels of the held codes (opening only new
// codes and closing only gone ones), and posts the totals for the account summary. Main thread only.
class HoldingsController : public std::enable_shared_from_this<HoldingsController> {
public:
    static constexpr std::string_view kNotificationUpdateMarketValue = "tradeupdateMarketValue";
    static constexpr std::string_view kHoldingsKey = "持仓";
    static constexpr int16_t kChannelType = 6;
    // The broker whose timer never sends (its positions come by push), and the one whose order pushes ask
    // for positions.
    static constexpr std::string_view kPushOnlyOrg = "ZQK";
    static constexpr std::string_view kOrderPushOrg = "WUE";

    struct Hooks {
        // Rows changed: a full reload (sorted), or these rows redrawn in place.
        std::function<void(bool fullRefresh, const std::vector<size_t>& rows)> rowsChanged;
        std::function<void(const std::string& text)> showError;
        // The refresh timer: start (when not running), and its next fire this many seconds from now.
        std::function<void()> startTimer;
        std::function<void(double seconds)> postponeTimer;
        std::function<bool()> isShown;
        std::function<double()> clock;  // steady seconds
    };

    // Prices the rows through `port` (required).
    static std::shared_ptr<HoldingsController> create(OrderListSession& session,
                                                      std::shared_ptr<QuotesPort> port, Hooks hooks);
    ~HoldingsController();

    HoldingsTable& table() { return m_table; }
    const std::vector<std::string>& subscribeItemCodes() const { return m_channels.channelCodes(); }
    HoldingsThrottle& throttle() { return m_throttle; }
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& request() const { return m_request; }

    // The refresh button (send) and the container's update (send unless the push-only broker).
    void QueryHold(bool send);
    void TimeQueryHold();
    void tradeholdchangnotify();
    void ReLoadHoldData(const TradeRecords& records);
    void requestHoldSnapshotData();
    void updateChannel();
    void updateChannelWithStockCodes(const std::vector<std::string>& codes);
    void closeAllChannel();
    // Subscribes for the codes held and shown, when they changed.
    void listen();
    // Sums the rows and posts the totals; the market value.
    float CalculateMarketvalue();
    void appear();
    void disappear();
    void clean();

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

private:
    HoldingsController(OrderListSession& session, std::shared_ptr<QuotesPort> port, Hooks hooks);
    double now() const;
    // Sums the rows and posts the totals; `onlyWhenChanged`: not when they are the ones posted last. The
    // totals.
    const HoldingsTable::Totals& postTotals(bool onlyWhenChanged);
    void onQuote(const std::string& code, float nominal, float prevClose, bool zeroTestOnQuote);

    OrderListSession& m_session;
    const std::shared_ptr<QuotesPort> m_port;
    Hooks m_hooks;
    HoldingsTable m_table;
    // The totals last posted, and their notice, kept to be filled in again.
    std::optional<HoldingsTable::Totals> m_postedTotals;
    Notification m_totalsNotice;
    bool m_posting = false;
    HoldingsThrottle m_throttle;
    // The channels of the holdings' codes, opened and closed by difference.
    QuoteRowFeed m_channels;
    // The currencies the port told of, by code.
    std::map<std::string, std::string> m_currencies;
    // The same codes, for a push's look-up.
    std::unordered_set<std::string> m_subscribedCodes;
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    KQSubscription m_subscription;
    // The reply to the last snapshot page asked for while shown.
    KQSubscription m_page;
    bool m_listening = false;
    // The codes the subscription is for.
    std::vector<std::string> m_listened;
    std::vector<ObserverToken> m_observers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
