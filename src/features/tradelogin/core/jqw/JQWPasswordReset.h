#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class ServerHost;
class TradeProxy;

// The password reset of broker JQW by SMS code, without its screen: a trade session of its own (connected,
// never logged in, not in the registry) that asks the trading server for a code and then resets the password
// with it. The session is made and connected at the first request, reused while connected, and closed by
// disconnect(). Requests take their numbers from the session's counter, so two code requests never share one.
//
// Calls come from the main thread; the network work runs on the global queue and every completion comes back
// on the main queue, exactly once per call, unless the object has gone by then.
class JQWPasswordReset : public std::enable_shared_from_this<JQWPasswordReset> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr std::string_view kTextNoServer = "未选择服务器";
    static constexpr std::string_view kTextMismatch = "两次输入的新密码不一致";
    static constexpr std::string_view kTextCodeFailed = "请求响应错误";
    static constexpr std::string_view kTextResetFailed = "重置密码失败";
    static constexpr std::string_view kTextResetDone = "重置成功";
    static constexpr std::string_view kVerifyType = "102";
    static constexpr std::string_view kResetType = "0";

    // (sent or reset, message to show when not).
    using Completion = std::function<void(bool ok, std::string message)>;

    static std::shared_ptr<JQWPasswordReset> create(std::string org, std::shared_ptr<ServerHost> host);
    JQWPasswordReset(Private, std::string org, std::shared_ptr<ServerHost> host);
    ~JQWPasswordReset();
    JQWPasswordReset(const JQWPasswordReset&) = delete;
    JQWPasswordReset& operator=(const JQWPasswordReset&) = delete;

    const std::string& org() const { return m_org; }
    const std::shared_ptr<ServerHost>& serverHost() const { return m_host; }

    // Makes the session when there is none and connects it when it is not connected, with no thread waiting;
    // `then` gets none on success, else the text to show (on the session's receive queue, or in place when
    // nothing had to be connected).
    void createAndConnnectTradeProxy(std::function<void(std::optional<std::string> failure)> then);

    // Asks for an SMS code for the number (area code without "+").
    void getVerifyCode(std::string number, std::string areaCode, Completion completion);
    // False, with nothing sent, when the two passwords differ; otherwise sends and answers through
    // `completion`.
    bool resetPassword(std::string number, std::string code, std::string newPassword,
                       const std::string& confirmation, std::string areaCode, Completion completion);

    // Closes the session, if any. Safe from any thread.
    void disconnect();
    // The session, or null before the first request.
    std::shared_ptr<TradeProxy> tradeProxy() const;
    // How many times a session was connected (a request on a connected session connects nothing).
    int connections() const { return m_connections.load(); }

private:
    void finish(const Completion& completion, bool ok, std::string message);

    const std::string m_org;
    const std::shared_ptr<ServerHost> m_host;
    mutable std::mutex m_mutex;
    std::shared_ptr<TradeProxy> m_proxy;  // guarded by m_mutex
    std::atomic<int> m_connections{0};
};

}  // namespace kq
