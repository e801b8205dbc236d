#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class ServerHost;
class VEZBaseResponse;

// What the legacy session proxy uses of the market-data log-in, which sits above the transport: the
// site chooser's server lists and the log-in steps, which connect and log in over the link of the
// synchronous request proxy, not over the session's own link. The log-in installs its object on the proxy.
// Every step returns at once and calls its completion on the main queue. An empty message means none.
class VEZLoginObjectProtocol {
public:
    using ServerList = std::vector<std::shared_ptr<ServerHost>>;
    // state 1 logged in, 0 refused, -1000 no server reached; `fallBack`: the account has no real-time
    // service and the delayed-quote servers are worth a try.
    using StepCompletion = std::function<void(int16_t state, bool fallBack, const std::string& message)>;
    using StateCompletion = std::function<void(int16_t state, const std::string& message)>;
    // `verify` is the passport-verification reply (null when none came) and `verifyState` its
    // responseState: -9 means the account is to use the basic-quote service.
    using ProductCompletion =
        std::function<void(bool success, bool tryOthers, const std::string& message,
                           std::shared_ptr<VEZBaseResponse> verify, int32_t verifyState)>;
    // The message "BMP" sends the account to the basic-quote servers.
    using AutoProductCompletion = std::function<void(bool success, const std::string& message,
                                                     std::shared_ptr<VEZBaseResponse> verify)>;
    using BMPCompletion = std::function<void(bool success, bool tryOthers)>;
    using AutoBMPCompletion = std::function<void(bool success, const std::string& message)>;

    virtual ~VEZLoginObjectProtocol() = default;

    // The site chooser: the best server of each kind after speed testing (null when none) and the lists.
    virtual std::shared_ptr<ServerHost> bestRealSite() const = 0;
    virtual std::shared_ptr<ServerHost> bestDelaySite() const = 0;
    virtual std::shared_ptr<ServerHost> bestBmpSite() const = 0;
    virtual ServerList realSites() const = 0;
    virtual ServerList delaySites() const = 0;
    virtual ServerList bmpSites() const = 0;

    // One-step and market-data-only log-in on `server`, then on each standby server in turn.
    virtual void loginByOneStepWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                              StepCompletion completion) = 0;
    virtual void loginOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                            StepCompletion completion) = 0;
    // The same on the delayed-quote servers.
    virtual void loginDelayByOneStepWithBestServer(std::shared_ptr<ServerHost> server,
                                                   ServerList standbyServers, StateCompletion completion) = 0;
    virtual void loginDelayOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server,
                                                 ServerList standbyServers, StateCompletion completion) = 0;
    // Product log-in with passport verification on one server, and over the others but `exceptServer`.
    virtual void loginBestProductServerWithServer(std::shared_ptr<ServerHost> server,
                                                  ProductCompletion completion) = 0;
    virtual void loginByAutoChooseServiceWithServersProduct(ServerList servers,
                                                            std::shared_ptr<ServerHost> exceptServer,
                                                            AutoProductCompletion completion) = 0;
    // Basic-quote log-in on one server, and over the others but `exceptServer`.
    virtual void loginBestBMPServerWithServer(std::shared_ptr<ServerHost> server,
                                              std::shared_ptr<VEZBaseResponse> verify,
                                              BMPCompletion completion) = 0;
    virtual void loginByAutoChooseServiceBMP(ServerList servers, std::shared_ptr<VEZBaseResponse> verify,
                                             std::shared_ptr<ServerHost> exceptServer,
                                             AutoBMPCompletion completion) = 0;
    // Logs in again with the variant of the user's log-in type: `afresh` chooses a server again; otherwise
    // the re-login is announced first and the same server is used.
    virtual void reLogin(bool afresh) = 0;
};

}  // namespace kq
