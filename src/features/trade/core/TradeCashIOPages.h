#pragma once

#include <functional>
#include <string>

namespace kq {

class AppUser;

// The JQW deposit, withdrawal and cash-flow pages behind the lower tab container's text buttons: the
// withdrawal asks for the trade password first (or has it set, for an account without one), and each page
// opens the broker's configured address with the account's token and the password's encrypted form. The
// panels and the web window are the program's, lent through the openers its owner hands it; an opener left
// empty shows nothing. Main thread only.
class TradeCashIOPages {
public:
    static constexpr int kTagDeposit = 100;
    static constexpr int kTagWithdrawal = 101;
    static constexpr int kTagCashFlow = 102;
    // The prompt's answers: the password was accepted, or the account has none yet.
    static constexpr int kPasswordAccepted = 1;
    static constexpr int kNoTradePassword = -1001;
    static constexpr int kPageWidth = 375;
    static constexpr int kPageHeight = 667;

    static constexpr std::string_view kKeyNotLoggedIn = "未登录交易账户";
    static constexpr std::string_view kKeyNoAddress = "链接不能为空";
    static constexpr std::string_view kKeyPasswordSet = "交易密码设置成功";
    static constexpr std::string_view kKeyEnterPassword = "请输入交易密码";
    static constexpr std::string_view kKeySetPassword = "设置交易密码";

    struct Openers {
        // The signed-in user, whose current broker's pages open (it outlives the pages); none: every button
        // says no trade account is logged in.
        AppUser* user = nullptr;
        // The trade-password prompt, modal: kPasswordAccepted with `encrypted` set, kNoTradePassword, or
        // anything else when closed.
        std::function<int(const std::string& org, const std::string& title, std::string* encrypted)>
            tradePassword;
        // The set-trade-password panel, modal: 1 when the password was set.
        std::function<int(const std::string& org, const std::string& title)> setTradePassword;
        // The shared web window, modal.
        std::function<void(const std::string& url, const std::string& title, int width, int height)> webPage;
        // An alert titled "提示", and the success prompt.
        std::function<void(const std::string& text)> alert;
        std::function<void(const std::string& text)> success;
    };
    TradeCashIOPages() = default;
    explicit TradeCashIOPages(Openers openers) : m_openers(std::move(openers)) {}

    // The button with `tag` for the current organisation's account.
    void cashIOButtonAction(int tag) const;
    void p_showCashIOWebViewWithPass(const std::string& password, const std::string& token, int type) const;
    void p_showSetTradePassword() const;
    // The template's two "%@" slots filled with the token and the password, each percent-encoded so that
    // neither can add a parameter or end the address.
    static std::string pageAddress(const std::string& format, const std::string& token,
                                   const std::string& password);

private:
    void alert(std::string_view key) const;

    Openers m_openers;
};

}  // namespace kq
