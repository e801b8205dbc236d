#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kq {

// The login request of the trade messages; the record only keeps it for the two-factor screens to resend.
class ReqLogin;

// One broker account logged in for trading, as the trade login makes it: organisation, account numbers,
// passwords, token and state flags. The user record keeps these per organisation code, in memory only: the
// passwords are written nowhere. Plain record, shared by reference; the screens write it on the main thread.
class UserTradeAccountInfor {
public:
    using Text = std::optional<std::string>;

    const std::shared_ptr<ReqLogin>& loginReq() const { return m_loginReq; }
    void setLoginReq(std::shared_ptr<ReqLogin> value) { m_loginReq = std::move(value); }
    // The login account as the user typed it.
    const Text& loginAccount() const { return m_loginAccount; }
    void setLoginAccount(Text value) { m_loginAccount = std::move(value); }
    // Sent as "user_id" by the requests.
    const Text& Tradeaccount() const { return m_Tradeaccount; }
    void setTradeaccount(Text value) { m_Tradeaccount = std::move(value); }
    // Sent as "ae" by the requests.
    const Text& Ae_account() const { return m_Ae_account; }
    void setAe_account(Text value) { m_Ae_account = std::move(value); }
    const Text& Loginpassword() const { return m_Loginpassword; }
    void setLoginpassword(Text value) { m_Loginpassword = std::move(value); }
    // Sent as "password" by the requests.
    const Text& Tradepassword() const { return m_Tradepassword; }
    void setTradepassword(Text value) { m_Tradepassword = std::move(value); }
    const Text& org() const { return m_org; }
    void setOrg(Text value) { m_org = std::move(value); }
    const Text& userToken() const { return m_userToken; }
    void setUserToken(Text value) { m_userToken = std::move(value); }
    // The trade password in the back office's encrypted form, as received.
    const Text& encryptTradePassword() const { return m_encryptTradePassword; }
    void setEncryptTradePassword(Text value) { m_encryptTradePassword = std::move(value); }

    // The user has locked the trading screens of this account.
    bool isTradeLock() const { return m_BTradeLock; }
    void setBTradeLock(bool value) { m_BTradeLock = value; }
    // The order confirmations send Tradepassword without asking.
    bool isRemindPassword() const { return m_BRemindpwd; }
    void setBRemindpwd(bool value) { m_BRemindpwd = value; }
    // Logged in to its trading server.
    bool isTradeLogin() const { return m_BTradeLogin; }
    void setBTradeLogin(bool value) { m_BTradeLogin = value; }

    // The passwords go, and the kept login request with them (it carries the password too).
    void forgetSecrets() {
        m_Loginpassword.reset();
        m_Tradepassword.reset();
        m_encryptTradePassword.reset();
        m_loginReq.reset();
    }

private:
    std::shared_ptr<ReqLogin> m_loginReq;
    Text m_loginAccount;
    Text m_Tradeaccount;
    Text m_Ae_account;
    Text m_Loginpassword;
    Text m_Tradepassword;
    Text m_org;
    Text m_userToken;
    Text m_encryptTradePassword;
    bool m_BTradeLock = false;
    bool m_BRemindpwd = false;
    bool m_BTradeLogin = false;
};

}  // namespace kq
