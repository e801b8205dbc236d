#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/tradelogin/core/KQTradeLoginInfo.h"
#include "trade/link/TradeEnvironment.h"

namespace kq {

class AppSetting;
class AppUser;
class ReqLogin;
class ServerHost;
class TradeProxy;

// One login of the user to one broker's trading server, on behalf of a login screen. It checks the input on
// the calling thread, connects (or reuses the connected session) and sends the login on the global queue,
// then routes the broker's answer on the main thread: logged in, a password panel, a two-factor panel, the
// expiry prompt, or a failure. The account record goes into AppUser before any follow-up panel opens, so a
// refused panel ends the session again and "tradeClean" is posted.
//
// Every attempt ends in exactly one call of the completion, on the main thread (or before
// loginTradeWithInfo returns when an input check fails). A caller may reuse the object; a new attempt
// replaces the stored completion. Make it with create(): the background part holds it until routing ran.
class KQTradeLogin : public std::enable_shared_from_this<KQTradeLogin> {
    struct Private {
        explicit Private() = default;
    };

public:
    // (success, message to show or nothing, code).
    using Completion = std::function<void(bool success, std::optional<std::string> message, int code)>;

    // The password was changed in the forced change panel; the session has ended, log in again.
    static constexpr int kCodePasswordChanged = 2;
    // A two-factor panel's re-sent login timed out and the panel has shown that already: the caller only
    // gives its login control back and shows nothing more.
    static constexpr int kCodeShownByPanel = -1001;

    static constexpr std::string_view kUserInfoOrg = "org";
    static constexpr std::string_view kTerminalType = "MAC";

    // Texts of the string table, keyed by themselves.
    static constexpr std::string_view kTextNoOrg = "机构号不能为空";
    static constexpr std::string_view kTextNoHost = "没有找到合适服务器";
    static constexpr std::string_view kTextNoAccount = "账号不能为空";
    static constexpr std::string_view kTextNoPassword = "密码不能为空";
    static constexpr std::string_view kTextConnectFailed = "交易连接服务器失败";
    static constexpr std::string_view kTextLoginFailed = "登录服务器失败";
    static constexpr std::string_view kTextTwoFactorFailed = "双重认证未通过";
    static constexpr std::string_view kTextPasswordChanged = "密码修改成功，请重新登录交易";
    static constexpr std::string_view kTextPasswordNotChanged = "未修改密码";
    static constexpr std::string_view kTextPasswordNotSet = "未强制设置交易密码";
    static constexpr std::string_view kTitleModifyPassword = "修改密码";
    static constexpr std::string_view kTitleSetPassword = "设置交易密码";
    static constexpr std::string_view kFormatExpiry = "您的密码将在%@日到期，现在是否修改？";
    static constexpr std::string_view kFormatFailure = "%@：%@(%@)";

    // The follow-up steps after the broker's answer.
    enum class Panel { TwoFactor, ZuvaRozarTwoFactor, ModifyPassword, SetPassword, ExpiryPrompt };

    // Opens and ends the brokers' sessions in the environment's registry, which outlives the login, runs its
    // panels and files the accounts in the environment's user. Throws std::invalid_argument when a piece of
    // it is missing.
    static std::shared_ptr<KQTradeLogin> create(TradeLoginEnvironment environment);
    KQTradeLogin(Private, TradeLoginEnvironment environment);
    KQTradeLogin(const KQTradeLogin&) = delete;
    KQTradeLogin& operator=(const KQTradeLogin&) = delete;

    const std::optional<std::string>& org() const { return m_org; }
    void setOrg(std::optional<std::string> org) { m_org = std::move(org); }

    // Main thread. The caller sets org() first.
    void loginTrade(std::string account, std::string password, std::shared_ptr<ServerHost> server,
                    Completion completion);
    void loginTradeWithInfo(KQTradeLoginInfo info, Completion completion);

    // Writes the account record, marks the session as logged in and makes it the current trade session.
    void saveTradeToken(const std::shared_ptr<TradeProxy>& proxy, const std::string& account,
                        const std::string& password);
    void cleanTradeStateForOrg(const std::optional<std::string>& org);
    // Reports a failure to the latest attempt.
    void didLoginFailure(std::optional<std::string> message);

    // The account as sent: upper-cased unless the application's own organisation (the user's) keeps it as
    // typed.
    static std::string accountAsSent(const AppUser& user, std::string_view account);
    // The failure text for a refused login.
    static std::string failureText(const std::optional<std::string>& message,
                                   const std::optional<std::string>& code);

private:
    // One attempt: its completion is called exactly once, whatever later attempts store.
    struct Attempt {
        Completion completion;
        bool finished = false;
    };
    using AttemptPtr = std::shared_ptr<Attempt>;

    struct Answer {
        bool accepted = false;
        std::string code;
        std::optional<std::string> message;
        std::shared_ptr<ReqLogin> request;
        std::shared_ptr<TradeProxy> proxy;
        std::string account;
        std::string password;
    };

    // On the session's receive queue once the connect ended (`proxy` null when it failed).
    void connectedLogin(const AttemptPtr& attempt, std::shared_ptr<TradeProxy> proxy,
                        const std::string& message, const KQTradeLoginInfo& info);
    void route(const AttemptPtr& attempt, const Answer& answer);
    void runPanelInGCG(const AttemptPtr& attempt, Panel panel);
    void runPanel(const AttemptPtr& attempt, Panel panel);
    void p_show2FAPanel(const AttemptPtr& attempt, bool zuvaRozar);
    void p_showModifyPasswordPanel(const AttemptPtr& attempt);
    void p_showSettingPWDPanel(const AttemptPtr& attempt);
    void p_showSettinExpiryPWDPanel(const AttemptPtr& attempt);
    // A continuation that ends in success after tradeLogins answered no: the session needs its heartbeat
    // like every other logged-in session.
    void succeedKeepingSession(const AttemptPtr& attempt);
    static void complete(const AttemptPtr& attempt, bool success, std::optional<std::string> message,
                         int code);
    void fail(const AttemptPtr& attempt, std::optional<std::string> message);

    const TradeLoginEnvironment m_environment;
    TradeInstancetype& m_sessions;
    AppUser& m_user;
    AppSetting& m_setting;
    std::optional<std::string> m_org;
    AttemptPtr m_attempt;  // the latest attempt; main thread
};

}  // namespace kq
