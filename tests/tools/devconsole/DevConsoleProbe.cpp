// Stands in the console's place for the start script's test: it reads the settings file the script wrote,
// as the console does, logs in to the server it names with its account and asks for the account's
// information. It prints what became of each and exits with 0 once both were answered.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "platform/MainQueue.h"

int main() {
    using namespace kq;
    using namespace kq::devconsole;
    using namespace std::chrono_literals;
    std::string error;
    const auto settings = DevConsoleSettings::load(DevConsoleSettings::file(), &error);
    if (!settings) {
        std::printf("no settings: %s\n", error.c_str());
        return 1;
    }
    VEZService service;
    VEZServiceRequests requests(service);
    service.setServer(settings->host, settings->port);
    if (!service.connectSocket() ||
        !MainQueue::shared().runUntil([&] { return service.isConnected(); }, 10s)) {
        std::printf("no link to %s:%u\n", settings->host.c_str(), settings->port);
        return 1;
    }
    auto login = std::make_shared<VEZLoginRequest>();
    login->setUserType("NDSHFP");
    login->setUserName(settings->userName);
    login->setUserPassword(settings->password);
    int loggedIn = 0;
    requests.login(
        login, [&](std::shared_ptr<VEZBaseResponse>) { loggedIn = 1; },
        [&](std::shared_ptr<VEZBaseResponse>) { loggedIn = -1; });
    if (!MainQueue::shared().runUntil([&] { return loggedIn != 0; }, 10s) || loggedIn != 1) {
        std::printf("log-in of %s refused\n", settings->userName.c_str());
        return 1;
    }
    std::printf("logged in as %s\n", settings->userName.c_str());
    auto account = std::make_shared<VEZAccountInfoRequest>();
    account->setUserPassport(settings->userName);
    int answered = 0;
    requests.requestAccountInfo(
        account, [&](std::shared_ptr<VEZBaseResponse>) { answered = 1; },
        [&](std::shared_ptr<VEZBaseResponse>) { answered = -1; });
    MainQueue::shared().runUntil([&] { return answered != 0; }, 10s);
    std::printf("account information: %s\n", answered == 1 ? "answered" : "no answer");
    service.disconnectSocket();
    return answered == 1 ? 0 : 1;
}
