#include "features/marketoverview/core/RankingBatch.h"

#include "TestDataService.h"
#include "marketdata/messages/base/VEZRequestGroup.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

std::shared_ptr<VEZRankingRequest> ranking(int32_t sortingType) {
    auto request = std::make_shared<VEZRankingRequest>();
    request->setGroupCode(69);
    request->setSecurityType(1);
    request->setSortingType(sortingType);
    return request;
}

// 18005 from its byte table: int32 length 17, int16 type, uint8 group 69, int32 security type 1, int32
// kind, int16 count 10.
std::string rankingHex(uint8_t kind) {
    return "1100000055464501000000" + toHex({kind, 0, 0, 0}) + "0a00";
}

// The panels' asks of one pass of the main thread go out once it is over, as one group written back to back;
// a panel that asked twice is sent its last ask, and a lone ask goes out as it is, for its panel.
TEST(RankingBatchTest, TheAsksOfOnePassGoOutAsOneGroup) {
    auto service = std::make_shared<TestDataService>();
    const auto batch = RankingBatch::create(service);
    const std::vector<std::shared_ptr<int>> panels{std::make_shared<int>(0), std::make_shared<int>(1),
                                                   std::make_shared<int>(2)};
    batch->add(ranking(0), panels[0]);
    batch->add(ranking(1), panels[1]);
    batch->add(ranking(2), panels[2]);
    batch->add(ranking(5), panels[1]);
    EXPECT_TRUE(service->sent().empty()) << "sent before the pass is over";
    drainMainQueue();
    auto sent = service->sent();
    ASSERT_EQ(sent.size(), 1u);
    const auto group = std::dynamic_pointer_cast<VEZRequestGroup>(sent[0].request);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->type(), VEZRankingRequest::kType);
    EXPECT_EQ(group->responseType(), VEZRankingResponse::kType);
    EXPECT_EQ(toHex(group->toData()), rankingHex(0) + rankingHex(2) + rankingHex(5));

    service->clearSent();
    batch->add(ranking(3), panels[2]);
    drainMainQueue();
    sent = service->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<VEZRequestGroup>(sent[0].request));
    EXPECT_EQ(toHex(sent[0].request->toData()), rankingHex(3));
    EXPECT_EQ(sent[0].sender.lock(), panels[2]);
}

}  // namespace
}  // namespace kq::test
