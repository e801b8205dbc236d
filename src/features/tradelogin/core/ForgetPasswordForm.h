#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

class KQ_reset_pwd_Req;
class ServerHost;
class TradeProxy;

// A broker's forgotten-password form: what each broker asks for, the checks of its fields, the reset request
// it fills, and the form's own trade link to the server picked on the login screen. The link is the form's
// alone, never one of the trading screens', and it ends when the form is closed, whatever the outcome.
class ForgetPasswordForm : public std::enable_shared_from_this<ForgetPasswordForm> {
public:
    enum class Kind { KJQ, QVB, QJV, WJX, ZQK };

    static constexpr int32_t kRequestNumber = 2;
    static constexpr double kCloseAfterSuccessSeconds = 2.0;
    static constexpr std::string_view kTextNoServer = "未选择服务器";
    static constexpr std::string_view kTextFillIn = "请填写信息";
    static constexpr std::string_view kTextReset = "重置成功";
    static constexpr std::string_view kTextResetFailed = "重置密码失败";

    // The form of a broker that has one of its own.
    static std::optional<Kind> kindOfOrg(std::string_view org);

    // What the user typed; the fields a broker's form lacks stay empty.
    struct Input {
        std::string account;
        std::string idNumber;
        std::string verifyType;  // KJQ: the shown name of the identity-document type
        std::string birth;       // KJQ
        std::string email;       // KJQ, QJV
    };

    // KJQ's identity-document types: shown name (localized) → code sent.
    static std::vector<std::pair<std::string, std::string>> verifyDic();
    // The prompt for the first field missing, in the form's order; nothing when the form may be sent.
    static std::optional<std::string> refusalOf(Kind kind, const Input& input);
    static std::shared_ptr<KQ_reset_pwd_Req> requestOf(Kind kind, const Input& input);

    // KJQ's date-of-birth field after an edit: dashes go in (or out with the digit before them) by the
    // text's length against the length after the last edit (`birthRange`, updated). `leaveFocus` is set
    // when the date is complete.
    static std::string formatBirth(std::string text, size_t& birthRange, bool& leaveFocus);

    struct Result {
        enum class Kind {
            Reset,    // prompt `message`; the form closes after kCloseAfterSuccessSeconds
            Refused,  // alert `message`
            NoLink,   // prompt `message`; nothing was sent
        };
        Kind kind = Kind::NoLink;
        std::string message;
    };

    // `org` names the broker; the link is made for a code of its own, so that a reset that fails never
    // ends a trading session of that broker.
    static std::shared_ptr<ForgetPasswordForm> create(std::string org, std::shared_ptr<ServerHost> site);
    ~ForgetPasswordForm();
    ForgetPasswordForm(const ForgetPasswordForm&) = delete;
    ForgetPasswordForm& operator=(const ForgetPasswordForm&) = delete;

    // Connects (when not yet) and sends, off the main thread; `done` runs once on the main queue. Call only
    // with input refusalOf() lets through.
    void submit(Kind kind, const Input& input, std::function<void(Result)> done);
    // Ends the link for good: an attempt still connecting ends it as soon as it is made.
    void close();

    std::shared_ptr<TradeProxy> tradeProxy() const;
    static std::string linkOrgOf(std::string_view org);

private:
    ForgetPasswordForm(std::string org, std::shared_ptr<ServerHost> site);
    // With no thread waiting for the connect: `then` gets nothing on success, else the user's text.
    void createAndConnnectTradeProxy(std::function<void(std::optional<std::string> failure)> then);

    std::shared_ptr<TradeProxy> currentProxy();

    const std::string m_org;
    const std::shared_ptr<ServerHost> m_serverHost;
    mutable std::mutex m_mutex;
    std::shared_ptr<TradeProxy> m_tradeProxy;  // guarded by m_mutex
    bool m_closed = false;                     // guarded by m_mutex
};

}  // namespace kq
