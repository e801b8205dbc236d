#pragma once

#include <functional>
#include <memory>
#include <string>

#include "features/trade/account/core/AccountTimerRules.h"

namespace kq {

class AppUser;
class OrderListSession;
class TradeInstancetype;
class TradeProxy;
class UserTradeAccountInfor;

// The account summary's traffic with the current broker's trade server: cash (on demand and on the cash
// timer), exchange rates, the per-currency balances of the broker that reports them, the account executive's
// sub-accounts after a login, and the log-out. A reply fills the panel only while its request's broker is
// still the current one and its message number is the request's, so a late reply of an old account or broker
// never reaches the panel. The screen lends its actions through the hooks. Main thread only.
class AccountSummaryQueries {
public:
    static constexpr std::string_view kNotLoggedIn = "未登录交易账户";
    static constexpr std::string_view kSubAccountFailureKey = "queryAEaccountFailure";
    static constexpr std::string_view kSubAccountTimeOutKey = "queryAEaccountTimeOut";
    static constexpr std::string_view kMultiCurrencyOrg = "WUE";
    static constexpr std::string_view kMarketOrg = "JQW";

    struct Hooks {
        std::function<void()> refillReal;       // the real panel's SetAccountMoneyData:
        std::function<void()> refillSimulated;  // the simulated panel's SetAccountMoneyData
        std::function<void()> refreshAccounts;  // the real panel's setAccountInfo
        std::function<void(const std::string& text)> showError;
        std::function<void(const std::string& text)> showAlert;
        std::function<void()> quitTrade;  // the real panel's log-out
        std::function<void()> startTimer;
        // The real panel's pop-up title (the market for the market broker) and the simulated panel's.
        std::function<std::string()> realPopUpTitle;
        std::function<std::string()> simulatedPopUpTitle;
        std::function<double()> clock;  // steady seconds
    };

    // The log-out takes the broker's session out of `sessions` and its account out of the signed-in `user`'s;
    // all outlive the queries.
    AccountSummaryQueries(OrderListSession& session, TradeInstancetype& sessions, AppUser& user, Hooks hooks);
    ~AccountSummaryQueries();

    void QueryTradeCash();
    // The timer's query: without `send` the link only hands back its cached reply.
    void QueryTimeTradeCash(bool send);
    void QueryTradeCashRate();
    void QueryCurrency();
    // After a login: the sub-account for brokers that want it, then `completion` (not called on failure).
    void TradeAccountInfor(const std::string& org, std::function<void()> completion);
    // A tick of the cash timer.
    void onUpdateStockTimer();
    // Logs the current broker out on the user's command: the local log-out happens at once and once; the
    // reply, whenever it comes, is only logged. False when nothing was logged out.
    bool quitTrade(const std::function<void()>& showLoggedOut);
    // The account pop-up's pick of sub-account `index`: true when the trade account changed.
    bool chooseSubAccount(size_t index);

    CashTickRule& cashRule() { return m_cashRule; }
    OrderListSession& session() { return m_session; }

private:
    void queryCash(bool manual, bool send);
    void error(const std::string& key) const;

    OrderListSession& m_session;
    TradeInstancetype& m_sessions;
    AppUser& m_user;
    Hooks m_hooks;
    CashTickRule m_cashRule;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
