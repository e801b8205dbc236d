#pragma once

#include "features/trade/core/TradeWindowSelection.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/UserNotification.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeLoginNotifications.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class ReferencePort;
class TradeInstancetype;

// What the trading window's rules ask of its screen. Main thread only.
class TradeWindowScreen {
public:
    virtual ~TradeWindowScreen() = default;
    // Hides the trading panels behind the lock view, or shows them again.
    virtual void showLock(bool locked) = 0;
    // A confirmation titled "提示" with `message`; confirming opens the trade login of the current broker.
    virtual void askTradeLogin(const std::string& message) = 0;
    virtual void showToast(const std::string& text) = 0;
    virtual void showAlert(const std::string& text) = 0;
    virtual void showError(const std::string& text) = 0;
    // The lower tab container back on its holdings tab.
    virtual void selectHoldingsTab() = 0;
    // The account column's fold arrow: true unfolded.
    virtual void foldAccount(bool up) = 0;
    // The trading window or the quick-trade window is in front of an active application.
    virtual bool isUserLooking() const = 0;
    virtual void deliverNotice(const UserNotification& notice) = 0;
    // The current broker's link stopped answering (true): what the window shows may be out of date, and the
    // window says so until the link answers again, the broker is lost or logged in again (false).
    virtual void showStale(bool stale) = 0;
};

// The trading window's rules over the trade link's events: it follows the current broker into the window's
// selection, refreshes the children after a login, an order or a broker switch, logs the simulated account
// in off the main thread, and on a clean, disconnect or kick-off wipes the broker's passwords, empties the
// children and says so once. Order pushes become desktop notices while the user is not looking. Main thread
// only; observes the default notification centre for its whole life. The brokers' sessions are those of
// `sessions` and the broker is the signed-in `user`'s; the simulated account logs in in the language of
// `settings`. All three outlive it.
class TradeWindowSession {
public:
    // Order notices name the security from `reference`'s security master (required).
    TradeWindowSession(TradeWindowScreen& screen, TradeWindowSelection& selection,
                       std::shared_ptr<const ReferencePort> reference, TradeInstancetype& sessions,
                       AppUser& user, const AppSetting& settings);
    ~TradeWindowSession();
    TradeWindowSession(const TradeWindowSession&) = delete;
    TradeWindowSession& operator=(const TradeWindowSession&) = delete;

    // The window's first build: a live session of the current broker counts as a login.
    void start();

    // The account column's mode buttons: the simulated account, or back to the broker it shows.
    void simatelortrueTrade(bool simulated, const std::string& brokerOrg);
    // Logs the simulated account in; the reply is dropped when the user left simulated mode meanwhile.
    void loginSimulatetrade();
    // Sends the window's children to the broker `org` (the account column or the quick-trade window picked
    // it): a logged-in broker becomes current and the children refresh; otherwise the login is asked for.
    void switchToBroker(const std::string& org);
    // Copies the user's current broker into the selection.
    void syncSelection();
    void clean(bool includeAccount);
    void setLocked(bool locked);

    bool isLocked() const { return m_locked; }
    // Organisations whose session loss has been reported since their last login.
    const std::set<std::string>& lostOrgs() const { return m_lost; }

    static constexpr std::string_view kUserInfoInfo = "info";
    static constexpr std::string_view kUserInfoSimulate = "simulate";
    static constexpr std::string_view kUserInfoChangeCompanyName = "changeCompanyName";
    static constexpr std::string_view kNotificationFold = "test11";
    static constexpr std::string_view kUserInfoUp = "up";
    static constexpr std::string_view kNotificationFastChangeBroker = "TradeFastChangeBrokerNotification";
    static constexpr std::string_view kUserInfoNewBroker = "newBroker";
    // The setting that holds the simulated account's password; no default.
    static constexpr std::string_view kSimulatedPasswordKey = "SimulatedTradePassword";

    static constexpr std::string_view kTextKickedOff = "账户已退出，请重新登录";
    static constexpr std::string_view kTextDisconnect = "tradeDisconnect";
    static constexpr std::string_view kTextNoSimulatedId = "simulationidisnull";
    static constexpr std::string_view kTextLoginFailed = "登录失败";
    static constexpr std::string_view kTextConnectFailed = "交易连接服务器失败";
    static constexpr std::string_view kTextException = "Trade_AnExceptionOccurs";
    static constexpr std::string_view kTextStale = "交易服务器未响应，数据可能不是最新";

private:
    void onLoginSuccess(const Notification& notification);
    void onPlaceOrderSuccess(const Notification& notification);
    void onClean(const Notification& notification);
    void onKickOff(const Notification& notification);
    void onDisconnect(const Notification& notification);
    void onPushOrder(const Notification& notification);
    void onLinkSilent(const Notification& notification);
    void onLogout();
    void refresh();
    // Forgets the broker's passwords and marks it logged out; the record itself stays for the trade link.
    void wipePasswords(const std::string& org);
    // The current broker lost its session: everything of it leaves the window.
    void loseCurrent(const std::string& org);
    // True the first time a loss of `org` is reported since its last login.
    bool firstLoss(const std::string& org);
    std::string currentOrg() const;
    static std::string orgOf(const Notification& notification);

    TradeWindowScreen& m_screen;
    TradeWindowSelection& m_selection;
    std::shared_ptr<const ReferencePort> m_reference;
    TradeInstancetype& m_sessions;
    AppUser& m_user;
    const AppSetting& m_settings;
    std::vector<ObserverToken> m_observers;
    std::set<std::string> m_lost;
    // (organisation, order, status) already announced.
    std::set<std::tuple<std::string, std::string, std::string>> m_announced;
    bool m_locked = false;
    // Raised by every switch of account mode; a simulated login's outcome from an older one is dropped.
    uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
