#pragma once

#include "foundation/ServerHost.h"
#include "localmarket/MarketDataServer.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "platform/Error.h"

#include <memory>
#include <string>

namespace kq::test {

// The service's hooks as the terminal's log-in object leaves them: after a loss, the demo user's log-in goes
// out on the new link.
inline KQConnectionLifeHooks demoReLoginHooks(const std::shared_ptr<KQRDSDataManager>& manager) {
    KQConnectionLifeHooks hooks;
    hooks.reLogin = [weak = std::weak_ptr<KQRDSDataManager>(manager)](bool) {
        VEZLoginRequest login;
        login.setUserName("demo");
        login.setUserPassword("demo1234");
        if (const auto owner = weak.lock()) owner->sendRequestData(login.toData(), login.type());
    };
    return hooks;
}

// Connects `manager` to the local market's market-data server on loopback and logs in as its demo user, as
// the terminal's login leaves the service. `waitFor(predicate)` runs the test's own loop (which may move a
// manual clock) until the predicate holds. The link, or null with `error` set.
template <class WaitFor>
std::shared_ptr<KQSmartCommunicator> logInDemoToMarketData(KQRDSDataManager& manager,
                                                           std::shared_ptr<Clock> clock,
                                                           localmarket::MarketDataServer& server,
                                                           const std::string& linkName, WaitFor&& waitFor,
                                                           std::string* error) {
    auto link = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>(linkName),
                                                           std::move(clock));
    auto host = ServerHost::serverWithHost("127.0.0.1", server.port());
    host->setKey("A");
    link->setServerHost(host);
    manager.setCommunicator(link);
    Error connectError;
    if (!link->connectServerWithTimeOut(3, &connectError)) {
        *error = "no connection: " + connectError.description;
        return nullptr;
    }
    VEZLoginRequest login;
    login.setUserName("demo");
    login.setUserPassword("demo1234");
    if (!manager.sendRequestData(login.toData(), login.type())) {
        *error = "the login was not sent";
        return nullptr;
    }
    if (!waitFor([&server] {
            const auto open = server.peer().openConnections();
            return !open.empty() && server.isLoggedIn(open.front());
        })) {
        *error = "the demo user was not logged in";
        return nullptr;
    }
    return link;
}

}  // namespace kq::test
