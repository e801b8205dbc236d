#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kq {

class Communication;
class ServerHost;
class VEZBaseResponse;
class VEZLoginObjectProtocol;

// The legacy session's log-in flows: they chain the steps of the log-in object their owner installs and
// fall back from the real-time to the delayed-quote or basic-quote servers as the steps ask. Every flow
// returns at once and calls its completion exactly once, on the main queue: with the outcome, or, when the
// log-in object goes away before the flow ends, as a flow that reached no server (state -1000, or NO).
// A product or basic-quote flow that gives up drops the session's link before it reports, when a
// completion was given.
class VEZLoginFlows : public std::enable_shared_from_this<VEZLoginFlows> {
public:
    // state 1 logged in; otherwise the log-in object's state and message (empty: none).
    using LoginStateCompletion = std::function<void(int16_t state, const std::string& message)>;
    using LoginCompletion = std::function<void(bool success, const std::string& message)>;

    // The state of a flow that reached no server, as the log-in object reports it.
    static constexpr int16_t kLoginStateNoServer = -1000;
    // The verification state of an account that is to use the basic-quote service.
    static constexpr int32_t kVerifyStateBasicQuoteOnly = -9;
    // What the product step over the other servers reports to send the account to the basic-quote servers.
    static constexpr std::string_view kBasicQuoteMessage = "BMP";

    // `comm` is the session's link, which a flow that gives up drops.
    explicit VEZLoginFlows(std::shared_ptr<Communication> comm);
    VEZLoginFlows(const VEZLoginFlows&) = delete;
    VEZLoginFlows& operator=(const VEZLoginFlows&) = delete;

    std::shared_ptr<VEZLoginObjectProtocol> loginObj() const;
    void setLoginObj(std::shared_ptr<VEZLoginObjectProtocol> loginObj);
    // The log-in object's best real-time site; null without one.
    std::shared_ptr<ServerHost> bestRealSite() const;

    // The one-step and the market-data-only log-in on `server` and the standby real-time sites, then the
    // delayed-quote servers when the account has no real-time service.
    void loginByOneStepWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion);
    void loginByOnlyVEZWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion);
    // Product log-in, then the other real-time servers, then the basic-quote service.
    void loginWithServer(std::shared_ptr<ServerHost> server, LoginCompletion completion);
    // The basic-quote step; a failure without another server to try reports `errorMsg`.
    void loginBMPWithVerify(std::shared_ptr<VEZBaseResponse> verify, const std::string& errorMsg,
                            LoginCompletion completion);

private:
    // One flow's promise to its caller, shared by the steps that may still answer: the completion runs once;
    // when the last of them goes unanswered, the value and message of an abandoned flow are reported.
    template <class Value>
    class Outcome;
    // The one-step and the market-data-only flows differ only in which pair of log-in steps they take.
    enum class Route { OneStep, OnlyVEZ };

    void loginFallingBackToDelay(std::shared_ptr<ServerHost> server, Route route,
                                 LoginStateCompletion completion);
    void bmpStep(std::shared_ptr<VEZBaseResponse> verify, std::shared_ptr<Outcome<bool>> outcome);
    // A refusal without another server to try: the link drops first, when someone waits for the outcome.
    void giveUp(Outcome<bool>& outcome, const std::string& message);

    const std::shared_ptr<Communication> m_comm;
    mutable std::mutex m_mutex;
    std::shared_ptr<VEZLoginObjectProtocol> m_loginObj;  // guarded by m_mutex
};

}  // namespace kq
