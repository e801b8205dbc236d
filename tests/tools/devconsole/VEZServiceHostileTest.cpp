#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "ServiceFixture.h"
#include "devconsole/client/VEZService.h"
#include "peers/FrameBuilder.h"
#include "platform/MainQueue.h"

namespace kq::test {
namespace {

using devconsole::VEZService;
using peers::FrameBuilder;
using namespace std::chrono_literals;

class VEZServiceHostileTest : public ServiceFixture {
protected:
    // Whether a task posted now runs while the server keeps on.
    bool mainQueueAnswers() {
        bool ran = false;
        MainQueue::shared().async([&] { ran = true; });
        return runUntil([&] { return ran; }, 2000ms);
    }
};

TEST_F(VEZServiceHostileTest, RandomBytesAreDiscardedWithoutHoldingUpTheMainQueue) {
    std::mt19937 random(20261219);
    Bytes noise(1u << 20);
    for (auto& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::vector<size_t> cuts;
    for (size_t at = 64 * 1024; at < noise.size(); at += 64 * 1024)
        cuts.push_back(at);
    pushToClient(noise, cuts);
    EXPECT_TRUE(mainQueueAnswers());
    ASSERT_TRUE(runUntil([&] { return service.discardCount() >= 1; }));
    EXPECT_EQ(discardLines(), service.discardCount());
    EXPECT_LE(service.bufferedBytes(), static_cast<size_t>(VEZService::kMaxFrameLength));
    // A fresh link starts a clean stream.
    reconnect();
    auto caught = std::make_shared<Catcher>();
    catchType(12001, caught);
    pushToClient(FrameBuilder(12001).build());
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 1; }));
}

TEST_F(VEZServiceHostileTest, MegabyteFramesPassAndOversizedOnesAreDiscarded) {
    auto caught = std::make_shared<Catcher>();
    catchType(12001, caught);
    const Bytes largest = FrameBuilder::frame(12001, Bytes(VEZService::kMaxFrameLength - 6, 1));
    for (int i = 0; i < 3; ++i)
        pushToClient(largest, {100, 700000});
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 3; }, 10000ms));
    pushToClient(FrameBuilder::frame(12001, Bytes(VEZService::kMaxFrameLength, 1)));
    ASSERT_TRUE(runUntil([&] { return service.discardCount() >= 1; }));
    EXPECT_TRUE(mainQueueAnswers());
    EXPECT_EQ(discardLines(), service.discardCount());
}

TEST_F(VEZServiceHostileTest, AFrameCutShortByItsLinkDoesNotHeadTheNextLink) {
    pushToClient(FrameBuilder::withLength(VEZService::kMaxFrameLength, 12001, Bytes(100, 0)));
    ASSERT_TRUE(runUntil([&] { return service.bufferedBytes() == 106; }));
    EXPECT_TRUE(mainQueueAnswers());
    reconnect();
    EXPECT_EQ(service.bufferedBytes(), 0u);
    auto caught = std::make_shared<Catcher>();
    catchType(12002, caught);
    pushToClient(FrameBuilder(12002).i32(5).build());
    ASSERT_TRUE(runUntil([&] { return caught->frames.size() == 1; }));
    // The same when the server drops the link in the middle of a frame.
    pushToClient(FrameBuilder::withLength(64, 12002, Bytes(10, 0)));
    ASSERT_TRUE(runUntil([&] { return service.bufferedBytes() == 16; }));
    peer.dropAllConnections();
    ASSERT_TRUE(runUntil([&] { return service.bufferedBytes() == 0; }));
    EXPECT_FALSE(service.isConnected());
}

TEST_F(VEZServiceHostileTest, ASilentPeerEndsEveryRequestByItsTimeOut) {
    peer.setStalled(true);
    service.setSweepInterval(20ms);
    service.startTimer();
    int failures = 0;
    for (int type = 12001; type < 12006; ++type) {
        VEZBaseRequest request;
        request.setType(static_cast<int16_t>(type));
        request.setResponseType(static_cast<int16_t>(type));
        request.setTimeOut(0.05);
        service.registeredCall(
            request, [](ByteView frame) { return VEZBaseResponse::objectWithData(frame); }, nullptr, nullptr,
            [&](std::shared_ptr<VEZBaseResponse>) { ++failures; });
    }
    ASSERT_TRUE(runUntil([&] { return failures == 5; }));
    EXPECT_EQ(service.pendingCount(), 0u);
    EXPECT_TRUE(mainQueueAnswers());
}

}  // namespace
}  // namespace kq::test
