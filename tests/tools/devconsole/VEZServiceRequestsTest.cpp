#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "devconsole/client/VEZAdminRequests.h"
#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZPushDataHanler.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL5Request.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "peers/FrameBuilder.h"

namespace kq::test {
namespace {

using devconsole::VEZOperationTable;
using devconsole::VEZPushDataHanler;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using peers::FrameBuilder;
using Reply = std::shared_ptr<VEZBaseResponse>;
using namespace std::chrono_literals;

class VEZServiceRequestsTest : public ServiceFixture {
protected:
    VEZServiceRequests requests{service};
    std::vector<Reply> successes;
    std::vector<Reply> failures;
    VEZService::Block success() {
        return [this](Reply reply) { successes.push_back(std::move(reply)); };
    }
    VEZService::Block failure() {
        return [this](Reply reply) { failures.push_back(std::move(reply)); };
    }
};

std::shared_ptr<VEZLoginRequest> loginRequest(int64_t loginType) {
    auto request = std::make_shared<VEZLoginRequest>();
    request->setLoginType(loginType);
    request->setUserType("NDSHFP");
    request->setUserName("demo");
    request->setUserPassword("demo1234");
    return request;
}

struct LoginCase {
    std::string name;
    int64_t loginType;
    int16_t written;
    Bytes reply;
    bool succeeds;
    bool nullFailure;
};

TEST_F(VEZServiceRequestsTest, LogInStartsTheTimersOnlyWhenTheServerAccepts) {
    const std::vector<LoginCase> cases = {
        {"accepted", 3, 11051, FrameBuilder(10002).i32(0).build(), true, false},
        {"refused with state 2", 0, 11017, FrameBuilder(10002).i32(2).build(), false, false},
        {"too short to read", 0, 11017, FrameBuilder(10002).i16(0).build(), false, true},
        {"service log-in", 8, 11082, FrameBuilder(11083).i32(0).i32(0).build(), true, false},
    };
    for (const LoginCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        successes.clear();
        failures.clear();
        peer.clearScript();
        peer.reply(testCase.written, testCase.reply);
        requests.login(loginRequest(testCase.loginType), success(), failure());
        ASSERT_TRUE(runUntil([&] { return successes.size() + failures.size() == 1; }));
        EXPECT_EQ(successes.size(), testCase.succeeds ? 1u : 0u);
        EXPECT_EQ(service.timersRunning(), testCase.succeeds);
        if (!testCase.succeeds) {
            EXPECT_EQ(failures.front() == nullptr, testCase.nullFailure);
        }
        service.stopTimer();
    }
}

TEST_F(VEZServiceRequestsTest, LogInWithoutALinkFailsWithNoReply) {
    service.disconnectSocket();
    requests.login(loginRequest(0), success(), failure());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures.front());
    EXPECT_EQ(service.pendingCount(), 0u);
}

TEST_F(VEZServiceRequestsTest, TheSpeedTestSendsTheMeasuredTimeAfterTheEcho) {
    peers::MarketDataPeer::SpeedTestRecord record;
    record.userCount = 12;
    record.total = 100;
    peer.serveSpeedTest(record);
    requests.testSpeed(success(), failure());
    ASSERT_TRUE(runUntil([&] { return successes.size() == 1; }));
    const auto reply = std::dynamic_pointer_cast<VEZTestSpeed2Response>(successes.front());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->userCount(), 12);
    const auto reports = peer.frames(19002);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().wire.size(), 10u);
}

TEST_F(VEZServiceRequestsTest, AdministrationCommandsGoOutOneWay) {
    auto command = std::make_shared<devconsole::VEZEnableModuleRequest>();
    requests.requestEnableModule(command);
    ASSERT_TRUE(peer.waitForFrames(20010, 1, kPeerWait));
    EXPECT_EQ(peer.frames(20010).front().wire, command->toData());
    EXPECT_EQ(service.pendingCount(), 0u);
    service.disconnectSocket();
    requests.requestMonitorChannel(std::make_shared<devconsole::VEZMonitorChannelRequest>());
    // Without a link a write could only wait on the main queue.
    drainMainQueue();
    EXPECT_FALSE(service.hasSocket());
    EXPECT_TRUE(peer.frames(20001).empty());
}

std::shared_ptr<RDSrequestRSSL1Request> level1(const std::string& code) {
    auto request = std::make_shared<RDSrequestRSSL1Request>();
    request->setItemCode(code);
    return request;
}

TEST_F(VEZServiceRequestsTest, PushesReachTheSubscribersOfTheirStockOnly) {
    std::vector<Reply> other;
    requests.requestRSSL1(level1("E00700"), success(), failure());
    requests.requestRSSL1(level1("E00700"), success(), failure());
    requests.requestRSSL1(
        level1("E00005"), [&](Reply reply) { other.push_back(reply); }, failure());
    ASSERT_TRUE(peer.waitForFrames(11005, 3, kPeerWait));
    pushToClient(joined({level1Push("E00700"), FrameBuilder(11013).fixedText("E00700", 30).build()}));
    ASSERT_TRUE(runUntil([&] { return successes.size() == 2; }));
    passALaterPush();
    EXPECT_EQ(successes.size(), 2u) << "one per handler: the two subscriptions of E00700";
    EXPECT_TRUE(other.empty());
    const auto quote = std::dynamic_pointer_cast<RDSTTFRAME_DATA_BID_ASK_1Response>(successes.front());
    ASSERT_TRUE(quote);
    EXPECT_EQ(quote->itemCode(), "E00700");
}

TEST_F(VEZServiceRequestsTest, TenLevelCancellationRemovesTheCodesFirstHandler) {
    auto five = std::make_shared<RDSrequestRSSL5Request>();
    five->setItemCode("B601519");
    requests.requestRSSL5(five, nullptr, nullptr);
    requests.requestRSSL10(five, nullptr, nullptr);
    requests.requestRSSL1(level1("E00001"), nullptr, nullptr);
    ASSERT_EQ(service.pushDataHanlers().size(), 3u);
    requests.requestUNRSSL10(five);
    ASSERT_EQ(service.pushDataHanlers().size(), 2u);
    EXPECT_EQ(service.pushDataHanlers().front()->stockcode(), "B601519");
    requests.requestUNRSSL1(level1("E00001"), nullptr, nullptr);
    EXPECT_EQ(service.pushDataHanlers().size(), 2u) << "the one-level cancellation leaves its handler";
}

TEST(VEZPushDataHanler, FiltersByStockAndReportsALengthThatDisagrees) {
    std::vector<Reply> passed;
    std::vector<Reply> failed;
    const VEZPushDataHanler handler(
        11018, "E00700", [&](Reply reply) { passed.push_back(reply); },
        [&](Reply reply) { failed.push_back(reply); });
    handler.handlePushData(level1Push("E00700"));
    handler.handlePushData(level1Push("E00005"));
    handler.handlePushData(FrameBuilder(11013).fixedText("E00700", 40).build());
    EXPECT_EQ(passed.size(), 1u) << "a handler passes on every parsed type of its stock";
    Bytes truncated = FrameBuilder::withLength(40, 11012, Bytes(33, 0));
    handler.handlePushData(truncated);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.front()->result(), -1);
    EXPECT_EQ(failed.front()->msg(), "推送数据解析失败");
}

TEST_F(VEZServiceRequestsTest, RunsByNameAndTheNullMarkerLeavesAnArgumentEmpty) {
    VEZOperationTable table(requests);
    service.disconnectSocket();
    std::string error;
    // The success block left empty: the link check still reaches the failure block.
    ASSERT_TRUE(table.performSelector("requestRequestItemsData:successBlock:failedBlock:",
                                      {std::make_shared<VEZBaseRequest>(), std::monostate{}, failure()},
                                      &error));
    ASSERT_EQ(failures.size(), 1u);
    // An operation the client does not offer is named in the error.
    EXPECT_FALSE(table.performSelector("requestMF_QueryItem_HisWeek:successBlock:failedBlock:", {}, &error));
    EXPECT_NE(error.find("requestMF_QueryItem_HisWeek"), std::string::npos);
    EXPECT_EQ(table.argumentCount("requestUNRSSL10:"), 1u);
}

}  // namespace
}  // namespace kq::test
