#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;
class ResLogin;
class ReqLogin;
class TradeInstancetype;
class TradeProxy;
class UserTradeAccountInfor;

// The SMS two-factor panel's exchanges with the back office and the rules around them: the code's validity
// countdown, the sent-at tip, the outcome of a login sent again with the code. The panel itself only shows
// what these answer. Texts come back localized.
class DoubleAuthentication {
public:
    // Modal responses of the panel.
    static constexpr int kResponseDone = 1;
    static constexpr int kResponseClosed = 0;
    static constexpr int kResponseChangePassword = -1;
    static constexpr int kResponseSetPassword = -2;
    static constexpr int kResponseTimedOut = -1001;

    static constexpr int kDefaultCountdown = 60;    // without a session to read the login reply of
    static constexpr int kFallbackCountdown = 180;  // a validity the back office left out or gave below 1
    static constexpr size_t kCodeLength = 6;

    static constexpr std::string_view kTextEnterCode = "请输入验证码";
    static constexpr std::string_view kTextEnterDynamicCode = "请输入动态码";
    static constexpr std::string_view kTextNoSession = "未登录交易账户";
    static constexpr std::string_view kTextBusy = "正在请求中...";

    // Seconds the code stays valid from the login reply's "verifycode_timeout" (or "interval_time").
    static int countdownFromLoginReply(const std::optional<std::string>& validTimeout);
    // Seconds a new code stays valid from the code reply's "interval_time".
    static int countdownFromInterval(const std::optional<std::string>& intervalTime);
    // "2.短讯已于<time>发送至<手机|邮箱>，验证码<n>秒内有效." with `time` as "HH:mm:ss"; an address holding a
    // Latin letter is a mailbox.
    static std::string sentAtTip(std::string_view address, int seconds, std::string_view time);
    // The address the code went to as the panel shows it: the broker names its kind in a word before it
    // ("手机 +852 9***1234"), which reads in the interface language when the string table has the word.
    static std::string addressText(std::string_view address);

    // What the panel does once the login sent again with the code has answered.
    struct Outcome {
        int closeWith = 0;  // 0: stay open for another try; else the modal response
        std::optional<std::string> alert;
    };
    static Outcome loginOutcome(bool loggedIn, const ResLogin* reply);
    using OutcomeDone = std::function<void(Outcome)>;

    // The account of `user`'s broker currently chosen for trading, and its session in `sessions`; null
    // without one.
    static std::shared_ptr<UserTradeAccountInfor> currentAccount(const AppUser& user);
    static std::shared_ptr<TradeProxy> currentSession(const TradeInstancetype& sessions, const AppUser& user);
    // The login the account's session holds back, or one built from the account's name and password in the
    // language of `setting`, sent once and not kept: the account's own pending request stays what the login
    // made.
    static std::shared_ptr<ReqLogin> heldLoginRequest(const UserTradeAccountInfor& account,
                                                      const AppSetting& setting);

    // Sends the account's pending login again with the code; `done` runs on the main queue with the outcome
    // once it answered or its deadline on the link's clock passed. Null session or account: an outcome with
    // the no-session text.
    static void verifyLogin(const std::shared_ptr<TradeProxy>& session,
                            const std::shared_ptr<UserTradeAccountInfor>& account, const std::string& code,
                            const AppSetting& setting, OutcomeDone done);

    // Asks the back office for a new code; `done` runs on the main queue with the seconds the code is valid
    // and the address it went to, or with nothing when the back office refused. Not called when the link is
    // down (nothing to wait for then); false when no request could be sent.
    using CodeCompletion = std::function<void(std::optional<std::pair<int, std::string>> sent)>;
    static bool requestCode(const std::shared_ptr<TradeProxy>& session,
                            const std::shared_ptr<UserTradeAccountInfor>& account, CodeCompletion done);

    // Unbinds this computer from the account's two-factor device binding with the code. `done` runs on the
    // main queue with whether the back office unbound it and, when not, its message (localized, or
    // "解绑设备失败" when it gave none). A link already down answers at once with its text: the panel never
    // waits for a reply that cannot come.
    using UnbindCompletion = std::function<void(bool unbound, std::string message)>;
    static void unbindDevice(const std::shared_ptr<TradeProxy>& session,
                             const std::shared_ptr<UserTradeAccountInfor>& account, const std::string& code,
                             UnbindCompletion done);
};

}  // namespace kq
