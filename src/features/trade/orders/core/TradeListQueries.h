#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TradeListSorting.h"
#include "platform/NotificationCenter.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

class BaseRes;

// The rows of one list and what the screen shows over them, with the queries that fill them through the
// trading broker's link. Every query follows one pattern: the trading broker, its account and its link (stop
// when one is missing); the link numbers the request; the completion, on the main queue, is dropped when
// the broker is no longer the trading broker or the reply answers another number. Main thread only; a
// completion that arrives after the list is gone does nothing.
class TradeListController {
public:
    // Keys of the string tables shown over a table.
    static constexpr std::string_view kTipNoData = "暂无数据";
    static constexpr std::string_view kTipLoading = "Network_jiazaizhong";
    static constexpr std::string_view kTipTimedOut = "Network_qqcs";
    static constexpr std::string_view kTipFailed = "Network_qqsb";
    static constexpr std::string_view kDetailFailed = "请求明细失败！";

    explicit TradeListController(TradeListKind kind, OrderListSession& session);
    virtual ~TradeListController();
    TradeListController(const TradeListController&) = delete;
    TradeListController& operator=(const TradeListController&) = delete;

    TradeListKind kind() const { return m_sort.kind(); }
    const TradeRecords& rows() const { return m_rows; }
    const std::optional<std::string>& tip() const { return m_tip; }
    TradeListSortState& sortState() { return m_sort; }
    OrderListSession& session() const { return m_session; }

    // A header click: sorts the rows in place and tells the screen. False when the column does not sort.
    bool clickColumn(std::string_view column);
    // The row the screen marks, when the list has one to point out.
    virtual std::optional<size_t> markedRow() const { return std::nullopt; }

    // What the screen hears: the rows were replaced or reordered; the tip over the table (nothing: no
    // tip); an error prompt (a localized-table key or the back office's own text).
    std::function<void()> onRowsChanged;
    std::function<void(const std::optional<std::string>& tipKey)> onTipChanged;
    std::function<void(const std::string& message, bool isKey)> onPrompt;
    // After every completion of a list query: whether its reply was taken (not stale, not another broker's).
    std::function<void(bool accepted)> onAnswer;

protected:
    void setRows(TradeRecords rows, bool sort);
    void setTip(std::optional<std::string> key);
    void prompt(const std::string& message, bool isKey);
    void answered(bool accepted);
    // The broker, its account and link; false when one is missing.
    struct Target {
        std::string org;
        std::shared_ptr<UserTradeAccountInfor> account;
        std::shared_ptr<TradeProxy> link;
    };
    std::optional<Target> target() const;
    // The reply still answers this request for the trading broker.
    bool accepts(const std::string& org, int32_t msgnum, const BaseRes& reply) const;
    std::weak_ptr<int> aliveToken() const { return m_alive; }

    OrderListSession& m_session;
    TradeRecords m_rows;
    TradeListSortState m_sort;
    std::optional<std::string> m_tip;

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Today's orders: rebuilt as a whole from the link's stored reply on every reply and push, filtered, in the
// chosen sort order. The list follows the trading broker's order pushes and the ledger's reconciled intents
// itself, through tokens it holds for as long as it lives: a push changes the rows with no query, as the
// link has stored the pushed order already; only a reconciled order the list does not show yet is asked
// for.
class TodayOrderList : public TradeListController {
public:
    static constexpr double kThrottleSeconds = 1;

    explicit TodayOrderList(OrderListSession& session);

    int32_t showOrderStatus() const { return m_ShoworderStatus; }
    // Seconds on a monotonic clock; tests put their own.
    std::function<double()> clock;
    // Asked when the simulated account is the trading one but not logged in.
    std::function<void()> onNeedSimulatedLogin;

    // Sends the query (at most one a second unless the last reply failed). True when a request went out.
    bool QueryTodayOrder();
    void tradetodayorderchangnotify();
    void ChooseShowOrder(int32_t tag);
    // The stored reply's records that the filter keeps, in reply order.
    TradeRecords GetShowOrderArray(int32_t filter) const;
    void completeReloadData(TradeRecords rows);
    void clean();
    double timeThrottle() const { return m_timeThrottle; }

    // Cancel-all over the listed rows: one cancellation per open order, each completion alone; a success
    // posts "tradeplaceordersucess". The number sent.
    size_t TradeCancelAllOrder();

    // The order today's orders showed to be the one of an intent whose outcome was unknown: its row stays
    // marked (also after a reload) until another is, or the list is cleaned. The list is queried again,
    // since the order may not be listed yet.
    void markOrder(std::string orderId);
    const std::string& markedOrderId() const { return m_markedOrderId; }
    std::optional<size_t> markedRow() const override;

private:
    std::optional<TradeRecords> storedRecords() const;
    void onReconciled(const Notification& notification);
    void onPushedOrder(const Notification& notification);

    std::string m_markedOrderId;
    ObserverToken m_reconciled;
    ObserverToken m_pushes;

    int32_t m_ShoworderStatus;
    double m_timeThrottle = 0;
};

// Today's trades: queried each time the tab shows and on the container's refresh.
class TodayTradeList : public TradeListController {
public:
    explicit TodayTradeList(OrderListSession& session);
    bool QueryTodayTrade();
    void clean();
    // The detail road of one trade: its record goes to `onDetail`.
    std::function<void(std::shared_ptr<TradeStuctData>)> onDetail;
    bool QueryTodayTradeWithOrder_id(const std::string& orderId);
};

// The fills of one order, of today (type 0) or of an earlier day (type 1); sorted by fill time.
class OrderFillsList : public TradeListController {
public:
    explicit OrderFillsList(int16_t vcType, OrderListSession& session);

    int16_t vcType() const { return m_vcType; }
    // Whether the panel is on screen; a query waits until it is.
    std::function<bool()> isDisplayInScreen;

    bool QueryTodayTradeWithOrder_id(const std::optional<std::string>& orderId,
                                     const std::optional<std::string>& market);
    bool QueryHistoryTradeWithOrder_id(const std::optional<std::string>& orderId,
                                       const std::optional<std::string>& date, const std::string& begin,
                                       const std::string& end, const std::optional<std::string>& market);
    // The panel came on screen: the stored order is queried again.
    void viewDidAppear();
    void clean();
    const std::optional<std::string>& orderId() const { return m_order_id; }

private:
    // A taken answer: the fills sorted by fill time, or the back office's message.
    void showFills(int32_t result, const std::optional<std::string>& message,
                   const std::optional<TradeRecords>& records);

    int16_t m_vcType;
    std::optional<std::string> m_order_id;
    std::optional<std::string> m_market_code;
    std::optional<std::string> m_order_date;
    std::string m_begainDate;
    std::string m_endDate;
    std::optional<std::string> m_historymarket;
};

// History orders or history trades over a date range in the fields' form.
class HistoryList : public TradeListController {
public:
    explicit HistoryList(TradeListKind kind, OrderListSession& session);

    // The query button: enabled at rest, disabled while a query runs.
    bool queryEnabled() const { return m_queryEnabled; }
    std::function<void(bool)> onQueryEnabled;
    const std::optional<std::string>& lastBeginDate() const { return m_lastBeginDate; }
    const std::optional<std::string>& lastEndDate() const { return m_lastEndDate; }

    // The checks of the range; nothing when it may be queried.
    std::optional<std::string> checkRange(const std::string& begin, const std::string& end,
                                          std::string_view today, int32_t* limit) const;
    // Sends the query for the range. True when a request went out.
    bool query(const std::string& begin, const std::string& end);
    // The history trades' query button empties the rows before it queries.
    void emptyRows() { setRows({}, false); }
    // The screen came on screen: queries when the range changed since the last query and passes the checks.
    bool viewWillAppear(const std::string& begin, const std::string& end, std::string_view today);
    void clean();
    // History trades' detail road.
    std::function<void(std::shared_ptr<TradeStuctData>)> onDetail;
    bool QueryTradeDetail(const TradeStuctData& record, const std::string& begin, const std::string& end);

private:
    void setQueryEnabled(bool enabled);

    bool m_queryEnabled = true;
    std::optional<std::string> m_lastBeginDate;
    std::optional<std::string> m_lastEndDate;
};

// The single-order requests behind the cancel and modify dialogs: built for the trading broker's account
// and sent over its link; `done` gets the reply (result 1 success) on the main queue. A success posts
// "tradeplaceordersucess". False (and no call of `done`) when the account or the link is missing.
class OrderActions {
public:
    OrderActions() = delete;
    using Done = std::function<void(int32_t result, const std::string& message)>;
    static bool cancelOrder(const TradeStuctData& order, Done done, OrderListSession& session);
    static bool modifyOrder(const TradeStuctData& order, const std::string& price,
                            const std::string& quantity, Done done, OrderListSession& session);
};

}  // namespace kq
