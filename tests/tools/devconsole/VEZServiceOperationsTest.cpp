#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/login/VEZPlaceholderMessages.h"
#include "marketdata/messages/history/CustomBlk.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "marketdata/messages/quote/QuotePlaceholderMessages.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "peers/FrameBuilder.h"

namespace kq::test {
namespace {

using devconsole::VEZOperationTable;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using peers::FrameBuilder;
using Reply = std::shared_ptr<VEZBaseResponse>;
using namespace std::chrono_literals;

// The request operations against the market-data peer, with the delegates' time-outs and the sweep
// shortened and the timers running, as after a log-in.
class VEZServiceOperationsTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        service.setDelegateTimeout(0.1);
        service.setSweepInterval(20ms);
        service.startTimer();
    }

    VEZServiceRequests requests{service};
    std::vector<Reply> successes;
    std::vector<Reply> failures;
    VEZService::Block success() {
        return [this](Reply reply) { successes.push_back(std::move(reply)); };
    }
    VEZService::Block failure() {
        return [this](Reply reply) { failures.push_back(std::move(reply)); };
    }
    bool timedOut(const Reply& reply) const {
        return reply && reply->msg().find(VEZService::kTimeOutDomain) != std::string::npos;
    }
};

TEST_F(VEZServiceOperationsTest, APlaceholderSendsNothingEndsWithItsReplyClass) {
    const uint64_t before = peer.bytesReceived();
    requests.requestItemSnapshot(std::make_shared<VEZItemSnapshotRequest>(), success(), failure());
    EXPECT_TRUE(service.isPending(int64_t{1}));
    ASSERT_TRUE(runUntil([&] { return !failures.empty(); }));
    EXPECT_TRUE(successes.empty());
    ASSERT_TRUE(std::dynamic_pointer_cast<VEZItemSnapshotResponse>(failures.front()));
    EXPECT_TRUE(timedOut(failures.front())) << failures.front()->msg();
    EXPECT_FALSE(service.isPending(int64_t{1}));
    EXPECT_EQ(peer.bytesReceived(), before);
}

TEST_F(VEZServiceOperationsTest, PlaceholdersShareKeyOneLaterCallersHearNothing) {
    std::vector<Reply> later;
    requests.requestTerminalRequestLogIn(std::make_shared<VEZTerminalRequestLogInRequest>(), success(),
                                         failure());
    requests.requestChgPassword(
        std::make_shared<VEZChgPasswordRequest>(), [&](Reply r) { later.push_back(r); },
        [&](Reply r) { later.push_back(r); });
    ASSERT_TRUE(runUntil([&] { return !failures.empty(); }));
    passASweep();
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VEZTerminalRequestLogInResponse>(failures.front()));
    EXPECT_TRUE(later.empty());
}

TEST_F(VEZServiceOperationsTest, MemberlessRequestsWaitUnderMinusOne) {
    std::vector<Reply> dropped;
    requests.requestReportTerminalInfos(std::make_shared<VEZReportTerminalInfosRequest>(), success(),
                                        failure());
    requests.requestItemSnapshot(std::make_shared<VEZItemSnapshotRequest>(), success(), failure());
    requests.requestPageSnapShot(
        std::make_shared<VEZPageSnapShot>(), [&](Reply r) { dropped.push_back(r); },
        [&](Reply r) { dropped.push_back(r); });
    EXPECT_TRUE(service.isPending(int64_t{-1}));
    EXPECT_TRUE(service.isPending(int64_t{1}));
    ASSERT_TRUE(runUntil([&] { return failures.size() == 2; }));
    passASweep();
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_TRUE(dropped.empty()) << "key -1 was held by the terminal report";
}

TEST_F(VEZServiceOperationsTest, ABrokerQueryWaitsUnderItsOwnType) {
    peer.reply(12102, FrameBuilder(12103).fixedText("E00700", 27).build());
    requests.requestSD_QueryBroker(std::make_shared<RDSSD_QueryBrokerRequest>(0), success(), failure());
    EXPECT_TRUE(service.isPending(int64_t{12102}));
    ASSERT_TRUE(runUntil([&] { return !failures.empty(); }));
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<RDSSD_QueryBrokerResponse>(failures.front()));
    EXPECT_TRUE(timedOut(failures.front()));
}

TEST_F(VEZServiceOperationsTest, UploadSendsBeginGroupsEndThenTakesReply) {
    auto upload = std::make_shared<VEZUploadCustomBlkRequest>();
    upload->setUserPassport("VAZ.1001");
    upload->setZxgGroups({std::make_shared<CustomBlk>("A", std::vector<std::string>{"E00700"}),
                          std::make_shared<CustomBlk>("B", std::vector<std::string>{"E00005"}),
                          std::make_shared<CustomBlk>("C", std::vector<std::string>{"E00001", "E00002"})});
    peer.reply(30075, FrameBuilder(30076).i32(0).build());
    requests.requestUploadCustomBlk(upload, success(), failure());
    ASSERT_TRUE(runUntil([&] { return successes.size() + failures.size() == 1; }));
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VEZUploadCustomBlkResponse>(successes.front()));
    std::vector<int16_t> types;
    for (const auto& frame : peer.frames())
        if (frame.type != VEZService::kTypeKeepAlive) types.push_back(frame.type);
    EXPECT_EQ(types, (std::vector<int16_t>{30073, 30074, 30074, 30074, 30075}));
}

TEST_F(VEZServiceOperationsTest, SearchesWaitUnderTheirSearchTypesReply) {
    for (const auto& [searchType, key] :
         {std::pair{VEZSearchItemRequest::kSearchBaseInfo, int64_t{15005}},
          std::pair{VEZSearchItemRequest::kSearchBaseInfoExt, int64_t{15038}}}) {
        auto search = std::make_shared<VEZSearchItemRequest>();
        search->setSearchType(searchType);
        requests.requestSearchItem(search, success(), failure());
        EXPECT_TRUE(service.isPending(key)) << key;
    }
}

TEST_F(VEZServiceOperationsTest, TickTimeOutsFollowServiceAndRequest) {
    auto ticks = std::make_shared<VEZSearchItemRequest>();
    ticks->setTimeOut(10);
    auto tradeTicks = std::make_shared<VEZQueryItemTradeTicksRequest>();
    tradeTicks->setTimeOut(10);
    requests.requestItemTicks(ticks, success(), failure());
    requests.requestItemTradeTicks(tradeTicks, success(), failure());
    ASSERT_TRUE(runUntil([&] { return !failures.empty(); }));
    passASweep();
    EXPECT_EQ(failures.size(), 1u) << "the trade ticks wait their request's 10 s";
    EXPECT_TRUE(service.isPending(int64_t{tradeTicks->responseType()}));
}

TEST_F(VEZServiceOperationsTest, LinkDownFailsAtOnceOrSaysNothing) {
    service.disconnectSocket();
    requests.requestQueryPageSnapShot(std::make_shared<VEZQueryPageSnapShotRequest>(), success(), failure());
    requests.requestItemHisDataDay(std::make_shared<VEZItemHisDataDayRequest>(), success(), failure());
    EXPECT_TRUE(failures.empty());
    requests.requestDownloadCustomBlk(std::make_shared<VEZDownloadCustomBlkRequest>(), success(), failure());
    requests.requestOptions_QueryItems(std::make_shared<VEZOptions_QueryItemsRequest>(), success(),
                                       failure());
    requests.requestUploadCustomBlk(std::make_shared<VEZUploadCustomBlkRequest>(), success(), failure());
    ASSERT_EQ(failures.size(), 3u);
    for (const Reply& reply : failures)
        EXPECT_FALSE(reply);
    EXPECT_EQ(service.pendingCount(), 0u);
    EXPECT_TRUE(successes.empty());
}

TEST_F(VEZServiceOperationsTest, RemovingByCodeTakesItsEarliestHandler) {
    VEZOperationTable table(requests);
    for (const char* code : {"E00700", "E00005", "E00700", "E00700"}) {
        auto carrier = std::make_shared<RDSrequestRSSL1Request>();
        carrier->setItemCode(code);
        requests.requestRSSL1(carrier, nullptr, nullptr);
    }
    std::string error;
    ASSERT_TRUE(table.performSelector("removePushHandleWithStockCode:", {std::string("E09999")}, &error));
    EXPECT_EQ(service.pushDataHanlers().size(), 4u);
    ASSERT_TRUE(table.performSelector("removePushHandleWithStockCode:", {std::string("E00700")}, &error));
    ASSERT_EQ(service.pushDataHanlers().size(), 3u);
    EXPECT_EQ(service.pushDataHanlers().front()->stockcode(), "E00005");
}

}  // namespace
}  // namespace kq::test
