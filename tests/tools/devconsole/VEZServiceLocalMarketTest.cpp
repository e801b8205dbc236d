#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devconsole/client/VEZAdminRequests.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "localmarket/AdminDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

namespace kq::test {
namespace {

using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using Reply = std::shared_ptr<VEZBaseResponse>;
using namespace std::chrono_literals;

bool runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = 10s) {
    return MainQueue::shared().runUntil(predicate, timeout);
}

// A test client connected to `port` and logged in as `name`; nothing when the server refuses.
struct Console {
    VEZService service;
    VEZServiceRequests requests{service};

    bool logIn(uint16_t port, const std::string& name, const std::string& password) {
        service.setServer("127.0.0.1", port);
        if (!service.connectSocket() || !runUntil([&] { return service.isConnected(); })) return false;
        auto request = std::make_shared<VEZLoginRequest>();
        request->setUserType("NDSHFP");
        request->setUserName(name);
        request->setUserPassword(password);
        int outcome = 0;
        requests.login(
            request, [&](Reply) { outcome = 1; }, [&](Reply) { outcome = -1; });
        return runUntil([&] { return outcome != 0; }) && outcome == 1;
    }
};

TEST(VEZServiceLocalMarket, LogsInSubscribesAndAsksTheLocalMarket) {
    TempDir dir;
    std::string error;
    auto settings = localmarket::LocalMarketSettings::fromCommandLine(
        {"--data-dir", dir.path().string(), "--rate", "20"}, &error);
    ASSERT_TRUE(settings) << error;
    localmarket::LocalMarket market(std::move(*settings));
    ASSERT_TRUE(market.start(&error)) << error;

    Console console;
    ASSERT_TRUE(console.logIn(market.marketDataPort(), "demo", "demo1234"));
    EXPECT_TRUE(console.service.timersRunning());

    std::vector<std::string> codes;
    for (const char* code : {"E00700", "E00005"}) {
        auto request = std::make_shared<RDSrequestRSSL1Request>();
        request->setItemCode(code);
        console.requests.requestRSSL1(
            request,
            [&codes, code](Reply reply) {
                const auto item = std::dynamic_pointer_cast<VEZ_TTFRAME_DATA_ItemResponse>(reply);
                codes.push_back(std::string(code) + ">" + (item ? item->itemCode().value_or("") : ""));
            },
            nullptr);
    }
    ASSERT_TRUE(runUntil([&] { return codes.size() >= 4; }, 20s));
    for (const std::string& pushed : codes) {
        EXPECT_TRUE(pushed == "E00700>E00700" || pushed == "E00005>E00005") << pushed;
    }

    auto account = std::make_shared<VEZAccountInfoRequest>();
    account->setUserPassport("demo");
    Reply info;
    bool failed = false;
    console.requests.requestAccountInfo(
        account, [&](Reply reply) { info = reply; }, [&](Reply) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return info || failed; }));
    EXPECT_TRUE(info);
}

TEST(VEZServiceLocalMarket, TheAdminDeskAppliesTheTenCommandsOfTheAdminOnly) {
    TempDir dir;
    auto desk = std::make_shared<localmarket::AdminDesk>(localmarket::DemoAccount{"admin", "s3cret-admin"});
    localmarket::MarketDataServer server(localmarket::DemoAccounts::parse("demo:demo1234"), dir / "root");
    server.attachAdminDesk(desk);
    std::string error;
    ASSERT_TRUE(server.start(0, &error)) << error;

    const auto sendAll = [](Console& console) {
        auto& r = console.requests;
        auto module = std::make_shared<devconsole::VEZEnableModuleRequest>();
        module->start = true;
        auto deletion = std::make_shared<devconsole::VEZDeleteHisDataInfoRequest>();
        deletion->itemCode = "E00700";
        auto fix = std::make_shared<devconsole::VEZFixHistoryDataDayRequest>();
        fix->itemCode = "E00005";
        fix->nominal = 60.75f;
        r.requestMonitorChannel(std::make_shared<devconsole::VEZMonitorChannelRequest>());
        r.requestDelHistoryDataInfo(deletion);
        r.requestFixHistoryDataDay(fix);
        r.requestCMDRestart(std::make_shared<devconsole::RDSCMDRestartRequest>());
        r.requestExportDataPeriod(std::make_shared<devconsole::VEZExportDataPeriodRequest>());
        r.requestImportDataPeriod(std::make_shared<devconsole::VEZImportDataPeriodRequest>());
        r.requestImportItemData(std::make_shared<devconsole::VEZExportItemDataRequest>());
        r.requestEnableModule(module);
        r.requestExportTodayData(std::make_shared<devconsole::VEZExportTodayDataRequest>());
        r.requestImportTodayData(std::make_shared<devconsole::VEZImportTodayDataRequest>());
    };

    Console demo;
    ASSERT_TRUE(demo.logIn(server.port(), "demo", "demo1234"));
    sendAll(demo);
    ASSERT_TRUE(runUntil([&] { return desk->ignoredCount() == 10; }));
    EXPECT_FALSE(desk->moduleEnabled("Sysinfo"));

    Console admin;
    ASSERT_TRUE(admin.logIn(server.port(), "admin", "s3cret-admin"));
    sendAll(admin);
    ASSERT_TRUE(runUntil([&] { return desk->appliedCount() == 10; }));
    EXPECT_EQ(desk->moduleEnabled("Sysinfo"), true);
    ASSERT_EQ(desk->deletions().size(), 1u);
    EXPECT_EQ(desk->deletions().front().itemCode, "E00700");
    EXPECT_EQ(desk->deletions().front().dataType, 2);
    ASSERT_EQ(desk->corrections().size(), 1u);
    EXPECT_FLOAT_EQ(desk->corrections().front().nominal, 60.75f);
    EXPECT_EQ(desk->corrections().front().fixMask, 1);
    EXPECT_EQ(desk->ignoredCount(), 10u);
}

// Whether the local market answers an item-properties request on this console's link within `seconds`: a
// request meant to go unanswered waits briefly, one meant to be answered as long as a loaded machine needs.
constexpr double kAnsweredWait = 10;
constexpr double kUnansweredWait = 0.5;
bool answersItemProps(Console& console, double seconds) {
    auto request = std::make_shared<VEZ_ITEM_PROPS_Request>();
    request->setItemCode("E00700");
    request->setTimeOut(seconds);
    int outcome = 0;
    console.requests.requestItemProps(
        request, [&](Reply) { outcome = 1; }, [&](Reply) { outcome = -1; });
    // Longer than either wait: the request ends by its own time-out or answer.
    return runUntil([&] { return outcome != 0; }, 20s) && outcome == 1;
}

TEST(VEZServiceLocalMarket, TheAdminSwitchesTheQuoteModuleOffAndOn) {
    TempDir dir;
    std::string error;
    auto settings = localmarket::LocalMarketSettings::fromCommandLine(
        {"--data-dir", dir.path().string(), "--rate", "20"}, &error);
    ASSERT_TRUE(settings) << error;
    const localmarket::DemoAccount admin = settings->admin;
    ASSERT_FALSE(admin.password.empty());
    localmarket::LocalMarket market(std::move(*settings));
    ASSERT_TRUE(market.start(&error)) << error;

    Console demo;
    ASSERT_TRUE(demo.logIn(market.marketDataPort(), "demo", "demo1234"));
    Console desk;
    ASSERT_TRUE(desk.logIn(market.marketDataPort(), admin.name, admin.password));
    for (Console* console : {&demo, &desk})
        console->service.setSweepInterval(std::chrono::milliseconds(20));
    int pushes = 0;
    auto level1 = std::make_shared<RDSrequestRSSL1Request>();
    level1->setItemCode("E00700");
    demo.requests.requestRSSL1(
        level1, [&](Reply) { ++pushes; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return pushes > 0; }, 20s));
    ASSERT_TRUE(answersItemProps(desk, kAnsweredWait));

    const auto switchQuotes = [&](bool on) {
        auto module = std::make_shared<devconsole::VEZEnableModuleRequest>();
        module->moduleName = "Quote";
        module->start = on;
        desk.requests.requestEnableModule(module);
    };
    // The admin's own link carries the command before its request: the request meets the module off.
    switchQuotes(false);
    EXPECT_FALSE(answersItemProps(desk, kUnansweredWait));
    EXPECT_FALSE(answersItemProps(demo, kUnansweredWait));
    const int pushesWhenOff = pushes;
    // Two beats of the market's own have come and gone with nothing sent: a push would have come by now.
    const uint64_t heldBack = market.marketData()->pushesHeldBack();
    ASSERT_TRUE(runUntil([&] { return market.marketData()->pushesHeldBack() >= heldBack + 2; }, 20s));
    EXPECT_EQ(pushes, pushesWhenOff) << "no pushes while the quote module is off";

    switchQuotes(true);
    EXPECT_TRUE(answersItemProps(desk, kAnsweredWait));
    ASSERT_TRUE(runUntil([&] { return pushes > pushesWhenOff; }, 20s));
}

}  // namespace
}  // namespace kq::test
