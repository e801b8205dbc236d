/*
 * Turns trade-link notifications and broker switches into changes of the user's current broker,
 * the window's selection and the screen. The constructor registers the handlers; start and a
 * finished simulated login both post the login notification that onLoginSuccess handles. Losses of
 * a session meet in wipePasswords and loseCurrent, with `m_lost` keeping kick-offs and disconnects
 * to one report per login. The user object holds the current broker, so a switch sets it there
 * before syncSelection or refresh copies it on. Work that comes back later checks `m_alive`, and a
 * simulated login also `m_generation`, before it touches the window.
 */
#include "features/trade/core/TradeWindowSession.h"
#include "foundation/JsonNumber.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ResLogin.h"

#include <fmt/format.h>

namespace kq {

namespace {

constexpr std::string_view kTerminalType = "MAC";

// A missing key, a null payload or a value of another type gives an empty string; without the type
// test `get` would throw on a number.
std::string text(const nlohmann::json& info, std::string_view key) {
    const auto found = info.find(std::string(key));
    return found != info.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Takes a boolean, a number or a string: 2, "1" and "true" count as set, while 0, "yes", null and
// a missing key do not.
bool flag(const nlohmann::json& info, std::string_view key) {
    const auto found = info.find(std::string(key));
    if (found == info.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return JsonNumber::of<double>(*found).value_or(0) != 0;
    if (found->is_string()) return found->get<std::string>() == "1" || found->get<std::string>() == "true";
    return false;
}

// The toast names the broker because it reports one that the window is not showing.
std::string brokerToast(const std::string& org, std::string_view textKey) {
    return fmt::format("{}：{}", TraderTools::brokerNameForOrg(org), LocalizedString(textKey));
}

}  // namespace

TradeWindowSession::TradeWindowSession(TradeWindowScreen& screen, TradeWindowSelection& selection,
                                       std::shared_ptr<const ReferencePort> reference,
                                       TradeInstancetype& sessions, AppUser& user, const AppSetting& settings)
    : m_screen(screen),
      m_selection(selection),
      m_reference(requirePort(std::move(reference), "TradeWindowSession")),
      m_sessions(sessions),
      m_user(user),
      m_settings(settings) {
    auto& center = NotificationCenter::defaultCenter();
    const auto on = [this, &center](std::string_view name,
                                    void (TradeWindowSession::*handler)(const Notification&)) {
        // The token must be kept: the observation ends with it, and the handler holds a bare
        // `this`, so neither may outlast the session.
        m_observers.push_back(center.addObserver(
            std::string(name),
            [this, handler](const Notification& notification) { (this->*handler)(notification); }));
    };
    on(kNotificationTradeLoginSuccess, &TradeWindowSession::onLoginSuccess);
    on(TradeProxy::kNotificationPlaceOrderSuccess, &TradeWindowSession::onPlaceOrderSuccess);
    on(TradeProxy::kNotificationTradeClean, &TradeWindowSession::onClean);
    on(TradeProxy::kNotificationKickOff, &TradeWindowSession::onKickOff);
    on(TradeProxy::kNotificationDisconnectServer, &TradeWindowSession::onDisconnect);
    on(TradeProxy::kNotificationPushTodayOrder, &TradeWindowSession::onPushOrder);
    on(TradeProxy::kNotificationLinkSilent, &TradeWindowSession::onLinkSilent);
    m_observers.push_back(
        center.addObserver(std::string(kNotificationLogout), [this](const Notification&) { onLogout(); }));
    m_observers.push_back(
        center.addObserver(std::string(kNotificationFold), [this](const Notification& notification) {
            // A fold notification without the flag folds the column.
            m_screen.foldAccount(flag(notification.userInfo, kUserInfoUp));
        }));
    m_observers.push_back(center.addObserver(std::string(TradeProxy::kNotificationPushCash),
                                             [this](const Notification& notification) {
                                                 // The account column refills its own figures; the window
                                                 // only keeps it on the right broker.
                                                 if (orgOf(notification) == currentOrg()) syncSelection();
                                             }));
}

// Queued blocks keep their own copy of the shared flag, so they can still read it after the
// session is gone and return before touching `this`.
TradeWindowSession::~TradeWindowSession() {
    *m_alive = false;
}

std::string TradeWindowSession::currentOrg() const {
    return m_user.currTradeOrg().value_or("");
}

std::string TradeWindowSession::orgOf(const Notification& notification) {
    return text(notification.userInfo, TradeProxy::kUserInfoOrg);
}

// The simulated flag is derived from the broker code itself, so the two cannot disagree in the
// selection.
void TradeWindowSession::syncSelection() {
    const std::string org = currentOrg();
    m_selection.setBroker(org, org == TraderTools::kSimulatedOrg);
}

// Ends in one of three ways: nothing when the broker fails the first-login test, a delayed login
// prompt when the user signed in through a broker but the current one has no session, and
// otherwise the login notification.
void TradeWindowSession::start() {
    syncSelection();
    const std::string org = currentOrg();
    if (!TraderTools::isPrivateFirstLoginForOrg(org)) {
        return;
    }
    const bool hasSession = m_sessions.getTradeComObject(org) != nullptr;
    if (m_user.loginType() == AppUser::kLoginBroker && !hasSession) {
        // The window may close within the 300 ms, so the block tests the flag before it uses the
        // screen.
        MainQueue::shared().asyncAfter(std::chrono::milliseconds(300), [this, alive = m_alive] {
            if (*alive) m_screen.askTradeLogin(LocalizedString(kTextException));
        });
        return;
    }
    // Posted rather than calling onLoginSuccess, so other observers of the name hear it as well;
    // the constructor has already registered this session's own handler.
    NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess), this,
                                             {{std::string(kUserInfoInfo), org}});
}

void TradeWindowSession::onLinkSilent(const Notification& notification) {
    if (orgOf(notification) == currentOrg()) {
        m_screen.showStale(flag(notification.userInfo, TradeProxy::kUserInfoSilent));
    }
}

void TradeWindowSession::onLoginSuccess(const Notification& notification) {
    const std::string org = text(notification.userInfo, kUserInfoInfo);
    // Forgetting the loss lets the next one of this broker be reported again.
    m_lost.erase(org);
    m_screen.showStale(false);
    syncSelection();
    m_screen.selectHoldingsTab();
    syncSelection();
    // Comes after the broker is in the selection, because the children re-query for the broker
    // they read there.
    m_selection.requestRefresh(true);
    setLocked(false);
}

void TradeWindowSession::refresh() {
    syncSelection();
    m_selection.requestRefresh();
}

void TradeWindowSession::onPlaceOrderSuccess(const Notification& notification) {
    if (flag(notification.userInfo, kUserInfoChangeCompanyName)) {
        // Another broker became current: nothing of the previous one may stay on screen.
        m_selection.requestClean(false);
    }
    // The refresh must follow the clean, which would otherwise empty the lists just asked for.
    refresh();
}

void TradeWindowSession::clean(bool includeAccount) {
    m_selection.requestClean(includeAccount);
}

// `locked` is a request: the window locks only when the current broker has a record whose trade
// lock is on. With no broker or no record, setLocked(true) leaves it unlocked and tells the screen
// so.
void TradeWindowSession::setLocked(bool locked) {
    const std::string org = currentOrg();
    const auto record = org.empty() ? nullptr : m_user.findTradeUser(org);
    m_locked = locked && record && record->isTradeLock();
    m_screen.showLock(m_locked);
}

void TradeWindowSession::wipePasswords(const std::string& org) {
    const auto record = m_user.findTradeUser(org);
    if (!record) {
        return;
    }
    record->forgetSecrets();
    record->setBTradeLogin(false);
}

// `insert` reports whether the code was new. A kick-off followed by a disconnect of the same
// broker gives true, then false, so only the first is shown; onLoginSuccess erases the code again.
bool TradeWindowSession::firstLoss(const std::string& org) {
    return m_lost.insert(org).second;
}

// `org` must be the current broker: the clean and the lock act on whatever the window shows, not
// on `org`.
void TradeWindowSession::loseCurrent(const std::string& org) {
    wipePasswords(org);
    // The lists empty: nothing stale stays on screen.
    m_screen.showStale(false);
    clean(true);
    setLocked(false);
}

void TradeWindowSession::onKickOff(const Notification& notification) {
    const std::string org = orgOf(notification);
    // Done before the first-loss test, so that a repeated report wipes the passwords too.
    wipePasswords(org);
    if (!firstLoss(org)) {
        return;
    }
    if (org != currentOrg()) {
        m_screen.showToast(brokerToast(org, kTextKickedOff));
        return;
    }
    std::string message = text(notification.userInfo, TradeProxy::kUserInfoErrorInfor);
    message =
        message.empty() ? LocalizedString(kTextKickedOff) : TraderTools::serverText(message, kTextKickedOff);
    loseCurrent(org);
    m_screen.askTradeLogin(message);
}

// Differs from a kick-off in what the user sees for the current broker: an alert, without the way
// into the login.
void TradeWindowSession::onDisconnect(const Notification& notification) {
    const std::string org = orgOf(notification);
    wipePasswords(org);
    if (!firstLoss(org)) {
        return;
    }
    if (org != currentOrg()) {
        m_screen.showToast(brokerToast(org, kTextDisconnect));
        return;
    }
    loseCurrent(org);
    m_screen.showAlert(LocalizedString(kTextDisconnect));
}

void TradeWindowSession::onClean(const Notification& notification) {
    const std::string org = orgOf(notification);
    // A session that is not the broker's registered one (a second login that dropped) ends alone: the
    // logged-in session and its account stay.
    const auto registered = m_sessions.getTradeComObject(org);
    // Sessions are compared by address. With no registered session or no sender the clean goes
    // ahead, since nothing shows that it comes from a second login.
    if (registered && notification.object && notification.object != registered.get()) return;
    wipePasswords(org);
    if (org == currentOrg()) {
        loseCurrent(org);
    }
    // Unlike a kick-off or a disconnect, a clean also removes the session and the account. The
    // wipe came earlier, while the account's record could still be found.
    m_sessions.delTradeComObject(org);
    m_user.delCurTradeAccount(org);
}

void TradeWindowSession::onLogout() {
    // The secrets are cleared in the shared records themselves before the accounts go, since
    // whoever still holds a record would otherwise keep them.
    for (const auto& [org, record] : m_user.mUserTradeAccount()) {
        wipePasswords(org);
    }
    m_user.delAllTradeAccount();
    m_sessions.removeAllTradeObjects();
    clean(true);
    setLocked(false);
    // Comes last, so that the selection takes whatever broker the user object is left with after
    // the deletions.
    syncSelection();
}

void TradeWindowSession::onPushOrder(const Notification& notification) {
    const std::string org = orgOf(notification);
    const auto found = notification.userInfo.find(std::string(TradeProxy::kUserInfoOrder));
    if (found == notification.userInfo.end() || !found->is_object()) {
        return;
    }
    const nlohmann::json& order = *found;
    const bool current = org == currentOrg();
    // An order of another broker is announced even while the user looks, as its lists are not on
    // screen. Returning here leaves `m_announced` alone, so the same state can still be announced
    // if it is pushed again later.
    if (current && m_screen.isUserLooking()) {
        return;
    }
    auto notice = TradeOrderNotices::desktopNotice(order, org, current, m_reference->securities());
    if (!notice) {
        return;
    }
    // The link may push the same state twice (the order and its fill); one notice per state change.
    if (!m_announced.emplace(org, text(order, "order_id"), text(order, "order_status")).second) {
        return;
    }
    m_screen.deliverNotice(*notice);
}

void TradeWindowSession::simatelortrueTrade(bool simulated, const std::string& brokerOrg) {
    // Raised first, so that a simulated login still under way is recognised as outdated when it
    // ends, and a new one below takes the new value.
    ++m_generation;
    auto& user = m_user;
    user.setIsSimulatetrade(simulated);
    if (simulated) {
        clean(false);
        loginSimulatetrade();
        setLocked(false);
        // Set here as well because the login returns early when it finds no id, before it sets the
        // broker.
        user.setCurrTradeOrg(std::string(TraderTools::kSimulatedOrg));
        // The login's success refreshes the children; a refresh now, before the session exists, would only
        // use up the holdings' throttle, and the holdings of the new session would then stay unasked.
        syncSelection();
        return;
    }
    const bool hasSession = m_sessions.getTradeComObject(brokerOrg) != nullptr;
    // With a live session the account column keeps its figures; without one it is emptied along
    // with the lists.
    clean(!hasSession);
    user.setCurrTradeOrg(brokerOrg);
    // Only a broker with both a record and a session is marked logged in and refreshed. Otherwise
    // the selection just moves to it, and no login is asked for here.
    if (const auto record = brokerOrg.empty() ? nullptr : user.findTradeUser(brokerOrg);
        record && hasSession) {
        record->setBTradeLogin(true);
        user.setCurrTradeaccount(record->loginAccount());
        refresh();
    } else {
        syncSelection();
    }
    // Runs after the broker is set, since the lock is read from the current broker's record.
    setLocked(true);
}

void TradeWindowSession::switchToBroker(const std::string& org) {
    if (org.empty()) {
        return;
    }
    if (org == TraderTools::kSimulatedOrg) {
        simatelortrueTrade(true, org);
        return;
    }
    auto& user = m_user;
    ++m_generation;
    user.setIsSimulatetrade(false);
    const auto record = user.findTradeUser(org);
    // Compared before the current broker is replaced. Picking the broker already shown skips the
    // clean and goes straight to a refresh or the login prompt.
    const bool changed = org != currentOrg();
    if (changed) {
        clean(true);
    }
    user.setCurrTradeOrg(org);
    if (record && record->isTradeLogin()) {
        user.setCurrTradeaccount(record->loginAccount());
        setLocked(record->isTradeLock());
        refresh();
        return;
    }
    syncSelection();
    m_screen.askTradeLogin({});
}

// Picks an id, reuses a session that is already logged in, or else connects and logs in
// asynchronously, with each outcome of that passing through `finish`.
void TradeWindowSession::loginSimulatetrade() {
    auto& user = m_user;
    const std::string org(TraderTools::kSimulatedOrg);
    std::optional<std::string> id = user.simulatetradeuid();
    int32_t idType = 0;
    const std::optional<std::string> session = user.session();
    // The id and its type must change together: the simulated id goes with type 0, the user's
    // session string with type 5. The session string also steps in when the simulated id is
    // missing or empty.
    if ((user.isLedrinox() && user.loginType() == AppUser::kLoginBroker) || !id || id->empty()) {
        id = session;
        idType = 5;
    }
    if (!id || id->empty()) {
        m_screen.showError(LocalizedString(kTextNoSimulatedId));
        return;
    }
    user.setCurrTradeaccount(id);
    user.setCurrTradeOrg(org);
    // `nologin` is set to true by a successful login below, so such a session needs no second one.
    if (const auto existing = m_sessions.getTradeComObject(org); existing && existing->nologin()) {
        refresh();
        return;
    }
    const std::string password =
        AppSetting::userDefaults().stringForKey(kSimulatedPasswordKey).value_or(std::string());
    auto record = user.findTradeUser(org);
    const bool stored = record != nullptr;
    // The new record joins the user's accounts only once the login succeeds, so a failed one
    // leaves no account behind.
    if (!record) {
        record = std::make_shared<UserTradeAccountInfor>();
        record->setLoginAccount(id);
        record->setAe_account(id);
        record->setTradeaccount(id);
        record->setTradepassword(password);
        record->setLoginpassword(password);
        record->setOrg(org);
    }
    const uint64_t generation = m_generation;
    const auto language = ReqLogin::languageForSetting(m_settings.lang());
    // The outcome, on the main queue. The connect and the login wait on the link's timers.
    auto finish = [this, alive = m_alive, generation, org, record, stored](
                      std::shared_ptr<TradeProxy> proxy, bool connected, bool ok, std::string message) {
        std::optional<std::string> errMsg;
        std::optional<std::string> token;
        // The reply's strings are copied out inside the callback, so the queued block need not
        // reach back into the link's store.
        if (proxy) {
            proxy->readStore([&](const TradeUserData& store) {
                if (const auto reply = store.loginObj()) {
                    errMsg = reply->err_msg();
                    token = reply->token();
                }
            });
        }
        // What touches the window waits for the main queue. There `*alive` is tested first,
        // because the other tests read members of `this`.
        MainQueue::shared().async([this, alive, generation, org, proxy, ok, connected, message, errMsg, token,
                                   record, stored] {
            // The user left the simulated account (or came back to it) meanwhile: this outcome is stale.
            if (!*alive || generation != m_generation || !m_user.isTradeSimulate()) {
                return;
            }
            auto& user = m_user;
            // A failed connection empties the children, account column included; a refused login
            // only shows the error, preferring the server's text to the fixed one.
            if (!connected) {
                m_screen.showError(message.empty() ? LocalizedString(kTextConnectFailed) : message);
                clean(true);
                return;
            }
            if (!ok) {
                m_screen.showError(errMsg && !errMsg->empty() ? *errMsg : LocalizedString(kTextLoginFailed));
                return;
            }
            proxy->setNologin(true);
            record->setUserToken(token);
            record->setBTradeLogin(true);
            if (!stored) {
                user.setTradeUserForKey(record, org);
            }
            user.setCurrTradeOrg(org);
            // The broker has to be current by now, since onLoginSuccess copies it into the
            // selection before it refreshes the children.
            NotificationCenter::defaultCenter().post(
                std::string(kNotificationTradeLoginSuccess), this,
                {{std::string(kUserInfoInfo), org}, {std::string(kUserInfoSimulate), true}});
        });
    };
    const auto hosts = TraderTools::alloc_tradeServers(org);
    // Having no server to try counts as a failed connection: with the empty message, `finish`
    // shows the fixed connect text.
    if (hosts.empty() || !hosts.front()) {
        finish(nullptr, false, false, std::string());
        return;
    }
    m_sessions.creatTradeProxyForOrgAsync(
        org, *hosts.front(),
        [finish, id = *id, idType, password, language](std::shared_ptr<TradeProxy> proxy,
                                                       const std::string& message) {
            if (!proxy) {
                finish(nullptr, false, false, message);
                return;
            }
            auto request = std::make_shared<ReqLogin>();
            request->setUser_id(id);
            request->setUseridtype(idType);
            request->setPassword(password);
            request->setLanguage(language);
            request->setTerminal_type(std::string(kTerminalType));
            // The callback holds the proxy until the reply, and `finish` then reads the error text
            // and the token from it.
            proxy->tradeLoginsAsync(request,
                                    [finish, proxy](bool ok) { finish(proxy, true, ok, std::string()); });
        });
}

}  // namespace kq
