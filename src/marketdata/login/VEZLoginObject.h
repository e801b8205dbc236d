#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MarketLinkNotifications.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "platform/Error.h"

namespace kq {

class KQRDSRequestProxy;
class RDSUAP_VerifyAccountResponse;
class VEZAccountInfoResponse;
class VEZChooseSite;
class VEZLinkKeeper;
class VEZLoginResponse;
class VEZServicePackage;

// Logs the user in to the market-data servers over the one connection of the request proxy: the blocking
// log-in and account requests; the account log-ins (integrated, market-data-only and their delayed forms)
// that walk from the best server to the standby servers; the passport-verified log-ins; the re-login after a
// reconnection; and the full log-ins with server choice that the re-login falls back to. What it learns goes
// into AppUser (packages, passport identity, server).
//
// Every log-in runs on the blocking queue and completes on the main queue. Log-ins take turns: one that
// starts while another is under way waits for it, so two never share the connection. A server that refuses
// ends the walk; one that cannot be reached or does not answer within the proxy's wait is disconnected before
// the next is tried, so a late reply can only reach a closed socket. Passwords, digests and session ids never
// reach the log.
class VEZLoginObject : public VEZLoginObjectProtocol, public std::enable_shared_from_this<VEZLoginObject> {
    struct Private {
        explicit Private() = default;
    };

public:
    // Completion states of the account log-ins.
    static constexpr int16_t kStateLoggedIn = 1;
    static constexpr int16_t kStateRefused = 0;
    static constexpr int16_t kStateNoServer = -1000;
    // The state of an integrated log-in refused here for a missing organisation, account or password.
    static constexpr int32_t kStateMissingField = -500;
    // Reply states acted on.
    static constexpr int32_t kReplyNoClickQuote = -3;
    static constexpr int32_t kReplyBadPassword = -4;
    static constexpr int32_t kReplyNoSubscription = -9;
    static constexpr int32_t kReplyMainlandOnly = -10;
    // What the product walk reports to send the account to the basic or delayed quotes.
    static constexpr std::string_view kBasicQuoteMessage = "BMP";
    // The verification's fixed fields; settings, so that an edition may name its own.
    static constexpr std::string_view kDefaultUnionid = "536092417";
    static constexpr std::string_view kDefaultTerminalType = "VEVAVA_ZED";
    static constexpr std::string_view kUserTypeClient = "ClientMac";

    static constexpr std::string_view kNotificationWillReLogin = "kNotificationWillReLogin";

    // (success, try the full log-in, message).
    using ReLoginCompletion = std::function<void(bool success, bool tryFull, const std::string& message)>;
    using LoginCompletion = std::function<void(bool success, const std::string& message)>;
    using ErrorPrompt = std::function<void(const std::string& message)>;

    static std::shared_ptr<VEZLoginObject> create(std::shared_ptr<KQRDSRequestProxy> proxy,
                                                  std::shared_ptr<VEZChooseSite> chooseSite);
    VEZLoginObject(Private, std::shared_ptr<KQRDSRequestProxy> proxy,
                   std::shared_ptr<VEZChooseSite> chooseSite);
    VEZLoginObject(const VEZLoginObject&) = delete;
    VEZLoginObject& operator=(const VEZLoginObject&) = delete;

    static std::string unionid();
    static void setUnionid(std::string value);
    static std::string termialType();
    static void setTermialType(std::string value);

    // Where the re-login shows its final failure; the screen side installs it. Without one the failure goes
    // to the shared alert presenter, when there is one.
    void setErrorPrompt(ErrorPrompt prompt);

    // --- Blocking requests (never on the main queue): the reply, or null when none came.
    std::shared_ptr<VEZLoginResponse> loginByType(int64_t loginType, const std::string& userName,
                                                  const std::string& password);
    // Refused here with state -500 when the organisation, account or password is missing.
    std::shared_ptr<VEZLoginResponse> loginByOnStep();
    std::shared_ptr<VEZLoginResponse> loginByOnlyVEZ();
    // Type 4 (basic quotes) when true, type 8 (the passport identity) when false.
    std::shared_ptr<VEZLoginResponse> loginServiceByBMPOrUAP(bool bmp);
    std::shared_ptr<VEZAccountInfoResponse> queryAccountInfo();
    std::shared_ptr<VEZAccountInfoResponse> queryAccountInfo(int64_t accountType,
                                                             const std::string& userName);
    // Verifies the user's passport; on state 0 stores its packages and identity in AppUser.
    std::shared_ptr<RDSUAP_VerifyAccountResponse> verifyAccountByPassport();
    // The verification passed with an identity and the user now holds Hong Kong real-time rights.
    static bool checkVerify(const RDSUAP_VerifyAccountResponse* verify);
    static std::string errorMsgWithError(const Error& error);

    // --- The site chooser's lists.
    std::shared_ptr<ServerHost> bestRealSite() const override;
    std::shared_ptr<ServerHost> bestDelaySite() const override;
    std::shared_ptr<ServerHost> bestBmpSite() const override;
    ServerList realSites() const override;
    ServerList delaySites() const override;
    ServerList bmpSites() const override;

    // --- Account log-ins with fail-over.
    void loginByOneStepWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                      StepCompletion completion) override;
    void loginOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                    StepCompletion completion) override;
    void loginDelayByOneStepWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                           StateCompletion completion) override;
    void loginDelayOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                         StateCompletion completion) override;

    // --- Passport-verified log-ins.
    void loginBestProductServerWithServer(std::shared_ptr<ServerHost> server,
                                          ProductCompletion completion) override;
    void loginByAutoChooseServiceWithServersProduct(ServerList servers,
                                                    std::shared_ptr<ServerHost> exceptServer,
                                                    AutoProductCompletion completion) override;
    void loginBestBMPServerWithServer(std::shared_ptr<ServerHost> server,
                                      std::shared_ptr<VEZBaseResponse> verify,
                                      BMPCompletion completion) override;
    void loginByAutoChooseServiceBMP(ServerList servers, std::shared_ptr<VEZBaseResponse> verify,
                                     std::shared_ptr<ServerHost> exceptServer,
                                     AutoBMPCompletion completion) override;

    // --- Full log-ins with server choice: the best real-time site with its list as standby, then the
    // delayed-quote servers when the account has no real-time service.
    void loginWithCompletion(LoginCompletion completion);
    void loginByOneStepWithCompletion(StateCompletion completion);
    void loginByOnlyVEZWithCompletion(StateCompletion completion);

    // --- Re-login on a reconnected link: the data service's connection life installs this as its hook.
    // `afresh` false announces the re-login and logs in on the current connection, falling back to the full
    // log-in; true goes straight to the full log-in.
    //
    // One re-login runs at a time: a trigger while one runs (the link came back once more meanwhile) joins
    // it, and once it ends the re-login runs again on the link of that moment when it is up, unless that is
    // the link the ended one logged in on.
    void reLogin(bool afresh) override;
    bool isReLoginUnderWay() const;
    // Keeps the link of the logged-in user and tells its state; every log-in starts the keeping.
    const std::shared_ptr<VEZLinkKeeper>& linkKeeper() const { return m_keeper; }
    void reLoginWithCompletion(ReLoginCompletion completion);
    void reLoginByOneStepWithCompletion(ReLoginCompletion completion);
    void reLoginByOnlyVEZWithCompletion(ReLoginCompletion completion);

private:
    class Turn;
    struct WalkResult {
        std::shared_ptr<VEZLoginResponse> reply;
        std::shared_ptr<ServerHost> server;  // the server that answered
        std::optional<Error> lastError;      // of the last connection attempt
    };
    using LoginStep = std::shared_ptr<VEZLoginResponse> (VEZLoginObject::*)();
    enum class Route { Product, OneStep, OnlyVEZ, None };

    // Runs `work` on the blocking queue when no other log-in is under way.
    void runInTurn(std::function<void(VEZLoginObject&)> work);
    WalkResult walk(const std::shared_ptr<ServerHost>& best, const ServerList& standby, LoginStep step,
                    bool logRetry);
    bool connect(const std::shared_ptr<ServerHost>& server, std::optional<Error>* lastError);
    // Names the link that is up (null when the communicator cannot tell links apart).
    std::optional<uint64_t> currentLink() const;
    // A log-in of this turn succeeded: it holds for the turn's link if that link stayed up throughout.
    void noteLoggedInLink();
    bool isLoggedInOnCurrentLink() const;
    std::string noServerMessage(const std::optional<Error>& lastError) const;
    void recordLogin(std::optional<std::vector<std::shared_ptr<VEZServicePackage>>> packages,
                     std::optional<std::string> uapID, std::shared_ptr<ServerHost> server);
    static Route routeOfUser();
    void handleReLoginOutcome(Route route, bool success, bool tryFull, const std::string& message);
    void runFullLogin(Route route);
    void reLoginSucceeded();
    void reLoginFailed(const std::string& message);

    void reLoginEnded();

    const std::shared_ptr<KQRDSRequestProxy> m_proxy;
    const std::shared_ptr<VEZChooseSite> m_chooseSite;
    std::shared_ptr<VEZLinkKeeper> m_keeper;  // set once by create()
    // Main thread only.
    bool m_reLoginRunning = false;
    bool m_reLoginJoined = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_turnFree;
    bool m_loginUnderWay = false;  // guarded by m_mutex
    // The link the turn's exchanges run on: taken when the turn starts and when it connects.
    std::optional<uint64_t> m_turnLink;      // blocking queue, within the turn
    std::optional<uint64_t> m_loggedInLink;  // guarded by m_mutex; set by a log-in that succeeded on it
    ErrorPrompt m_errorPrompt;               // guarded by m_mutex
};

}  // namespace kq
