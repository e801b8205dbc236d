/*
 * Carries a login from the input checks through connect, request and reply to its end, either
 * directly or by way of a password, two-factor or expiry panel. The Attempt travels through every
 * callback, and each ending goes through complete(), which lets only the first one report. Network
 * callbacks hop to the main queue before they touch the user or open a panel. saveTradeToken must
 * run before a panel, because the panel steps take the broker from the user's current trade
 * organisation, which it sets.
 */
#include "features/tradelogin/core/KQTradeLogin.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/KQTradeBrokerDifferenceProtocol.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ResLogin.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kq {
namespace {

bool isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

std::string localized(std::string_view key) {
    return LocalizedString(key);
}

// Fills each "%@" of `format` with the next value.
std::string formatted(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text(format);
    size_t from = 0;
    for (const auto value : values) {
        const size_t at = text.find("%@", from);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%@" inside a value is not taken for
        // the next placeholder.
        from = at + value.size();
    }
    return text;
}

}  // namespace

std::shared_ptr<KQTradeLogin> KQTradeLogin::create(TradeLoginEnvironment environment) {
    return std::make_shared<KQTradeLogin>(Private{}, std::move(environment));
}

// m_environment is declared ahead of the three references, so it is already filled when they bind
// to the objects it points to.
KQTradeLogin::KQTradeLogin(Private, TradeLoginEnvironment environment)
    : m_environment(environment.require("the trade login")),
      m_sessions(*m_environment.sessions),
      m_user(*m_environment.user),
      m_setting(*m_environment.setting) {}

// Leaves info.org empty, so the login goes to the organisation given to setOrg().
void KQTradeLogin::loginTrade(std::string account, std::string password, std::shared_ptr<ServerHost> server,
                              Completion completion) {
    KQTradeLoginInfo info;
    info.strAccount = std::move(account);
    info.strpassword = std::move(password);
    info.host = std::move(server);
    loginTradeWithInfo(std::move(info), std::move(completion));
}

std::string KQTradeLogin::accountAsSent(const AppUser& user, std::string_view account) {
    std::string sent(account);
    // A user without an organisation counts as not ZJQ, so "ab12" is sent as "AB12". The lambda
    // takes an unsigned char because toupper is undefined for negative values, which bytes above
    // 127 can be in a plain char.
    if (!TraderTools::isZJQ(user.org().value_or(""))) {
        std::transform(sent.begin(), sent.end(), sent.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    return sent;
}

void KQTradeLogin::loginTradeWithInfo(KQTradeLoginInfo info, Completion completion) {
    // A new attempt does not cancel the one before: that one keeps its own completion in the
    // callbacks that hold it. m_attempt only tells didLoginFailure which attempt to report to.
    auto attempt = std::make_shared<Attempt>();
    attempt->completion = std::move(completion);
    m_attempt = attempt;
    // An organisation in the info replaces the stored one and stays for later attempts; an empty
    // one keeps what was set before.
    if (!isEmpty(info.org)) {
        m_org = info.org;
    }
    std::optional<std::string_view> refusal;
    // The first check that fails names the text, so a form with neither account nor password hears
    // about the account. The later steps dereference the host, account and password without asking
    // again and rely on these checks.
    if (isEmpty(m_org)) {
        refusal = kTextNoOrg;
    } else if (!info.host) {
        refusal = kTextNoHost;
    } else if (isEmpty(info.strAccount)) {
        refusal = kTextNoAccount;
    } else if (isEmpty(info.strpassword)) {
        refusal = kTextNoPassword;
    }
    if (refusal) {
        fail(attempt, localized(*refusal));
        return;
    }
    info.strAccount = accountAsSent(m_user, *info.strAccount);
    // The connect and the login each wait on the link's timers: no thread is held for them.
    const auto host = info.host;
    // The host is held in its own variable because this same call moves info into the callback,
    // and the order in which arguments are evaluated is not fixed. The captured self keeps this
    // object alive until the connect has ended.
    m_sessions.creatTradeProxyForOrgAsync(*m_org, *host,
                                          [self = shared_from_this(), attempt, info = std::move(info)](
                                              std::shared_ptr<TradeProxy> proxy, const std::string& message) {
                                              self->connectedLogin(attempt, std::move(proxy), message, info);
                                          });
}

void KQTradeLogin::connectedLogin(const AttemptPtr& attempt, std::shared_ptr<TradeProxy> proxy,
                                  const std::string& message, const KQTradeLoginInfo& info) {
    if (!proxy) {
        // The completion belongs on the main thread, so even this early failure is queued there.
        // An empty message is replaced by the general connect text.
        MainQueue::shared().async([self = shared_from_this(), attempt, message] {
            self->fail(attempt, message.empty() ? localized(kTextConnectFailed) : message);
        });
        return;
    }
    auto request = std::make_shared<ReqLogin>();
    request->setUser_id(*info.strAccount);
    request->setPassword(*info.strpassword);
    request->setPhone_code(info.phone_code);
    request->setArea_code(info.area_code);
    request->setLanguage(ReqLogin::languageForSetting(m_setting.lang()));
    request->setTerminal_type(std::string(kTerminalType));

    proxy->tradeLoginsAsync(
        request, [self = shared_from_this(), attempt, request, proxy, account = *info.strAccount,
                  password = *info.strpassword](bool accepted) {
            Answer answer;
            answer.accepted = accepted;
            // Code and message are copied into the answer here, so route() judges the values this
            // reply brought, whatever happens to the store before the main queue gets to it.
            proxy->readStore([&](const TradeUserData& store) {
                const auto& reply = store.loginObj();
                answer.code = reply->strresult().value_or("");
                answer.message = reply->err_msg();
            });
            answer.request = request;
            answer.proxy = proxy;
            answer.account = account;
            answer.password = password;
            MainQueue::shared().async(
                [self, attempt, answer = std::move(answer)] { self->route(attempt, answer); });
        });
}

// Turns the reply into one of three ends: success, a follow-up panel, or a failure text. Only the
// first two file the account; a plain refusal leaves the user's records as they were.
void KQTradeLogin::route(const AttemptPtr& attempt, const Answer& answer) {
    if (answer.accepted) {
        saveTradeToken(answer.proxy, answer.account, answer.password);
        complete(attempt, true, std::nullopt, 0);
        return;
    }
    const std::string& code = answer.code;
    std::optional<Panel> panel;
    if (code == "VARO_000_00001" || code == "0") {
        panel = Panel::ModifyPassword;
    } else if (code == "VARO_000_00007") {
        panel = Panel::SetPassword;
    } else if (code == "VARO_110_00006" || code == "VARO_110_00004") {
        panel = Panel::TwoFactor;
    } else if (code == "VARO_110_00009") {
        panel = Panel::ZuvaRozarTwoFactor;
    } else if (code == "2") {
        bool expiring = false;
        // Code "2" leads to the expiry prompt only when the reply carries an expiry date. Without
        // one it is an ordinary refusal and falls through to the failure text.
        answer.proxy->readStore([&](const TradeUserData& store) {
            expiring = !store.loginObj()->pwd_expiry_date().value_or("").empty();
        });
        if (expiring) {
            panel = Panel::ExpiryPrompt;
        }
    }
    if (!panel) {
        fail(attempt, failureText(answer.message, code));
        return;
    }
    // Must come before the panel is queued: it sets the current trade organisation the panel steps
    // read, and the record that cleanTradeStateForOrg needs to find when the panel is refused.
    saveTradeToken(answer.proxy, answer.account, answer.password);
    if (*panel == Panel::TwoFactor || *panel == Panel::ZuvaRozarTwoFactor) {
        // The lookup finds the record just filed, since saveTradeToken has made m_org the current
        // trade organisation. The two-factor steps get the original login request by way of this
        // record.
        if (const auto record = m_user.findTradeUser(m_user.currTradeOrg().value_or(""))) {
            record->setLoginReq(answer.request);
        }
    }
    runPanelInGCG(attempt, *panel);
}

// The broker's own message wins, then the code, then the general text. For code "5" without a
// message the result is the login-failed text, a colon, the table's entry for "5" and "(5)".
std::string KQTradeLogin::failureText(const std::optional<std::string>& message,
                                      const std::optional<std::string>& code) {
    if (!isEmpty(message)) {
        return TraderTools::serverText(*message, kTextLoginFailed);
    }
    if (!isEmpty(code)) {
        return formatted(kFormatFailure, {localized(kTextLoginFailed), localized(*code), *code});
    }
    return localized(kTextLoginFailed);
}

void KQTradeLogin::saveTradeToken(const std::shared_ptr<TradeProxy>& proxy, const std::string& account,
                                  const std::string& password) {
    std::optional<std::string> defaultAccount;
    std::optional<std::string> token;
    proxy->readStore([&](const TradeUserData& store) {
        defaultAccount = store.loginObj()->default_accountValue();
        token = store.loginObj()->token();
    });
    const std::string org = m_org.value_or("");
    auto record = std::make_shared<UserTradeAccountInfor>();
    record->setLoginAccount(account);
    record->setTradepassword(password);
    record->setLoginpassword(password);
    record->setOrg(org);
    // The broker's default account takes precedence over the typed one. After a login as "AB12"
    // with default "AB12-1", Tradeaccount is "AB12-1" while Ae_account stays "AB12";
    // ModifyTradePassword sends both.
    record->setTradeaccount(isEmpty(defaultAccount) ? account : *defaultAccount);
    record->setAe_account(account);
    record->setUserToken(token);
    record->setBTradeLogin(true);
    m_user.setTradeUserForKey(record, org);
    proxy->setIsLogining(true);
    m_user.setCurrTradeaccount(account);
    m_user.setCurrTradeOrg(org);
}

// Ends the session and the account's login mark independently: either may be missing and the other
// is still cleared. An empty organisation does nothing.
void KQTradeLogin::cleanTradeStateForOrg(const std::optional<std::string>& org) {
    if (isEmpty(org)) {
        return;
    }
    auto& registry = m_sessions;
    if (const auto proxy = registry.getTradeComObject(*org)) {
        proxy->disconnectServer();
        registry.delTradeComObject(*org);
    }
    if (const auto record = m_user.findTradeUser(*org)) {
        record->setBTradeLogin(false);
        m_user.delCurTradeAccount(org);
        // Posted last, so an observer finds the session and the login mark already gone. Without
        // an account record nothing is posted.
        NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationTradeClean), this,
                                                 {{std::string(kUserInfoOrg), *org}});
    }
}

void KQTradeLogin::runPanelInGCG(const AttemptPtr& attempt, Panel panel) {
    // Behind the current turn of the main loop, so the routing that queued it has finished first.
    MainQueue::shared().async(
        [self = shared_from_this(), attempt, panel] { self->runPanel(attempt, panel); });
}

void KQTradeLogin::runPanel(const AttemptPtr& attempt, Panel panel) {
    switch (panel) {
    case Panel::TwoFactor:
        p_show2FAPanel(attempt, false);
        break;
    case Panel::ZuvaRozarTwoFactor:
        p_show2FAPanel(attempt, true);
        break;
    case Panel::ModifyPassword:
        p_showModifyPasswordPanel(attempt);
        break;
    case Panel::SetPassword:
        p_showSettingPWDPanel(attempt);
        break;
    case Panel::ExpiryPrompt:
        p_showSettinExpiryPWDPanel(attempt);
        break;
    }
}

void KQTradeLogin::p_show2FAPanel(const AttemptPtr& attempt, bool zuvaRozar) {
    // Read before the modal panel runs, so the cleanup below hits the broker this panel was opened
    // for even if the current one changes meanwhile.
    const auto org = m_user.currTradeOrg();
    const auto broker = KQTradeBrokerDifferenceObj(m_environment.differencePanels).objForOrg(org);
    const int response = zuvaRozar ? broker->showZuvaRozar2FAPanel() : broker->show2FAPanel();
    if (response == 1) {
        complete(attempt, true, std::nullopt, 0);
    } else if (response == -1) {
        // For -1 and -2 the session and record are kept, because the password panel that follows
        // still works on them. That panel then decides how the attempt ends.
        runPanelInGCG(attempt, Panel::ModifyPassword);
    } else if (response == -2) {
        runPanelInGCG(attempt, Panel::SetPassword);
    } else {
        // Any other response, closing the panel included, ends the session before the caller hears
        // of it.
        cleanTradeStateForOrg(org);
        if (response == kCodeShownByPanel) {
            // The panel has told the user; the caller only needs its login control back.
            complete(attempt, false, std::nullopt, kCodeShownByPanel);
        } else {
            fail(attempt, localized(kTextTwoFactorFailed));
        }
    }
}

void KQTradeLogin::p_showModifyPasswordPanel(const AttemptPtr& attempt) {
    const auto org = m_user.currTradeOrg();
    const int response =
        m_environment.loginPanels->runModifyPasswordPanel(org.value_or(""), localized(kTitleModifyPassword));
    // The session ends whether or not the password was changed. This has to happen before the
    // completion runs: a completion that logs in again at once would otherwise have its new
    // session torn down.
    cleanTradeStateForOrg(org);
    if (response == 1) {
        // Reported as not successful although the change worked, since the user is no longer
        // logged in. The code 2 lets the caller tell this from a real failure.
        complete(attempt, false, localized(kTextPasswordChanged), kCodePasswordChanged);
    } else {
        fail(attempt, localized(kTextPasswordNotChanged));
    }
}

void KQTradeLogin::p_showSettingPWDPanel(const AttemptPtr& attempt) {
    const auto org = m_user.currTradeOrg();
    const int response =
        m_environment.loginPanels->runSetPasswordPanel(org.value_or(""), localized(kTitleSetPassword));
    // Unlike the forced change, a newly set password keeps the session, so the attempt ends logged
    // in. Any other response cleans up first and then fails.
    if (response == 1) {
        succeedKeepingSession(attempt);
        return;
    }
    cleanTradeStateForOrg(org);
    fail(attempt, localized(kTextPasswordNotSet));
}

void KQTradeLogin::p_showSettinExpiryPWDPanel(const AttemptPtr& attempt) {
    std::string expiry;
    // The date is read again from the session's store; if the session has gone meanwhile, the
    // prompt shows an empty date.
    if (const auto proxy = m_sessions.getTradeComObject(m_org.value_or(""))) {
        proxy->readStore(
            [&](const TradeUserData& store) { expiry = store.loginObj()->pwd_expiry_date().value_or(""); });
    }
    const auto icon = m_user.currTradeOrg();
    const int answer = Tools::showAlertWithWarnMsg(formatted(localized(kFormatExpiry), {expiry}),
                                                   localized("提示"), localized("是"), localized("否"), icon);
    // Only the answer 1 goes on to the change panel, which then ends the session in either case.
    // Every other answer keeps the old password and counts as a successful login.
    if (answer == 1) {
        p_showModifyPasswordPanel(attempt);
    } else {
        succeedKeepingSession(attempt);
    }
}

void KQTradeLogin::succeedKeepingSession(const AttemptPtr& attempt) {
    // The attempt still succeeds when no session is registered; there is then just no timer to
    // start.
    if (const auto proxy = m_sessions.getTradeComObject(m_org.value_or(""))) {
        proxy->startTimer();
    }
    complete(attempt, true, std::nullopt, 0);
}

void KQTradeLogin::didLoginFailure(std::optional<std::string> message) {
    // Before the first attempt there is nobody to tell. If the latest attempt has already ended,
    // complete() drops the message.
    if (m_attempt) {
        fail(m_attempt, std::move(message));
    }
}

void KQTradeLogin::fail(const AttemptPtr& attempt, std::optional<std::string> message) {
    complete(attempt, false, std::move(message), 0);
}

void KQTradeLogin::complete(const AttemptPtr& attempt, bool success, std::optional<std::string> message,
                            int code) {
    // The first ending wins. If didLoginFailure reports while a panel is open, the panel's later
    // result is dropped here. The mark is set before the completion runs, so a nested call for the
    // same attempt returns at once.
    if (attempt->finished) {
        return;
    }
    attempt->finished = true;
    if (attempt->completion) {
        // The completion may start the next attempt on this object: hand it over first.
        auto completion = std::move(attempt->completion);
        completion(success, std::move(message), code);
    }
}

}  // namespace kq
