#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "devconsole/client/VEZServerUnpackingDelegate.h"
#include "devconsole/client/VEZService.h"
#include "peers/FrameBuilder.h"
#include "platform/ByteReader.h"

namespace kq::test {
namespace {

using devconsole::VEZServerDelegate;
using devconsole::VEZService;
using peers::FrameBuilder;
using namespace std::chrono_literals;

constexpr int16_t kProbeType = 12101;
constexpr int16_t kPartType = 12150;

// A request of a type no real message has, packing a 10-byte frame.
class ProbeRequest : public VEZBaseRequest {
public:
    explicit ProbeRequest(int16_t type = kProbeType, int16_t responseType = kProbeType) {
        setType(type);
        setResponseType(responseType);
    }
    Bytes toData() const override { return FrameBuilder(type()).i32(1).build(); }
};

// A multi-part reply: int32 parts left; 0 ends it, a negative count is refused.
class PartsReply : public VEZBaseResponse {
public:
    bool appendData(ByteView frame) override {
        if (frame.size() < 10) return false;
        ByteReader reader(frame.subspan(6));
        const int32_t left = reader.readInt32();
        if (left < 0) return false;
        ++parts;
        if (left == 0) setFinished(true);
        return true;
    }
    int parts = 0;
};

Bytes part(int32_t left) {
    return FrameBuilder(kPartType).i32(left).build();
}

struct Outcome {
    std::vector<std::shared_ptr<VEZBaseResponse>> successes;
    std::vector<std::shared_ptr<VEZBaseResponse>> failures;
    bool nullFailure() const { return failures.size() == 1 && !failures.front(); }
};

VEZService::Block into(std::vector<std::shared_ptr<VEZBaseResponse>>& list) {
    return [&list](std::shared_ptr<VEZBaseResponse> reply) { list.push_back(std::move(reply)); };
}

class VEZServiceDelegatesTest : public ServiceFixture {
protected:
    void standardProbe(Outcome& outcome, const ProbeRequest& request = ProbeRequest()) {
        service.standardCall<VEZBaseResponse>(request, into(outcome.successes), into(outcome.failures));
    }
};

TEST_F(VEZServiceDelegatesTest, ASecondCallOnAPendingKeyNeverRunsItsBlocks) {
    Outcome first;
    Outcome second;
    standardProbe(first);
    standardProbe(second);
    ASSERT_TRUE(peer.waitForFrames(kProbeType, 2, kPeerWait));
    EXPECT_TRUE(service.isPending(int64_t{kProbeType}));
    pushToClient(joined({FrameBuilder(kProbeType).build(), FrameBuilder(kProbeType).build()}));
    ASSERT_TRUE(runUntil([&] { return first.successes.size() == 1; }));
    passALaterPush();
    EXPECT_EQ(first.successes.size(), 1u);
    EXPECT_TRUE(second.successes.empty());
    EXPECT_TRUE(second.failures.empty());
    EXPECT_FALSE(service.isPending(int64_t{kProbeType}));
}

TEST_F(VEZServiceDelegatesTest, KeysOfEqualValueAreOneKeyWhateverTheirWidth) {
    Outcome outcome;
    service.addActionWithDelegateType(
        int16_t{kProbeType}, [](ByteView) {}, nullptr);
    service.addActionWithRequest(
        ProbeRequest(), [&](ByteView) { outcome.successes.push_back(nullptr); }, nullptr);
    EXPECT_EQ(service.pendingCount(), 1u);
    EXPECT_TRUE(service.isPending(int64_t{kProbeType}));
}

struct TimeOutCase {
    std::string name;
    double timeout;
    bool startTimersLater;
};

TEST_F(VEZServiceDelegatesTest, TheSweepTimesOutFromTheDelegatesOwnStart) {
    service.setSweepInterval(40ms);
    const std::vector<TimeOutCase> cases = {
        {"timers running", 0.15, false},
        {"timers started after the time-out had passed", 0.05, true},
    };
    for (const TimeOutCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Outcome outcome;
        ProbeRequest request;
        request.setTimeOut(testCase.timeout);
        if (!testCase.startTimersLater) service.startTimer();
        const auto start = std::chrono::steady_clock::now();
        service.registeredCall(
            request, [](ByteView frame) { return VEZBaseResponse::objectWithData(frame); }, nullptr,
            into(outcome.successes), into(outcome.failures));
        if (testCase.startTimersLater) {
            // The time-out counts on the steady clock: once it is past, only a sweep is missing.
            const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(testCase.timeout));
            ASSERT_TRUE(runUntil([&] { return std::chrono::steady_clock::now() > due; }));
            drainMainQueue();
            EXPECT_TRUE(outcome.failures.empty()) << "no time-out while the timers are off";
            service.startTimer();
        }
        ASSERT_TRUE(runUntil([&] { return !outcome.failures.empty(); }));
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  testCase.timeout);
        ASSERT_EQ(outcome.failures.size(), 1u);
        ASSERT_TRUE(outcome.failures.front());
        EXPECT_NE(outcome.failures.front()->msg().find("请求超时"), std::string::npos);
        EXPECT_NE(outcome.failures.front()->msg().find("Code=-1"), std::string::npos);
        EXPECT_FALSE(service.isPending(int64_t{kProbeType}));
        service.stopTimer();
    }
}

TEST_F(VEZServiceDelegatesTest, ADelegateThatNeverTimesOutSurvivesEverySweep) {
    service.setSweepInterval(20ms);
    service.startTimer();
    ProbeRequest request;
    request.setTimeOut(VEZServerDelegate::kNoTimeout);
    bool failed = false;
    service.addActionWithRequest(
        request, [](ByteView) {}, [&](std::shared_ptr<VEZBaseResponse>) { failed = true; });
    passASweep(0.01);
    passASweep(0.01);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(service.isPending(int64_t{kProbeType}));
}

struct PartsCase {
    std::string name;
    std::vector<Bytes> frames;
    bool endsWell;
    int partsTaken;
};

TEST_F(VEZServiceDelegatesTest, AMultiPartReplyEndsExactlyOnce) {
    const std::vector<PartsCase> cases = {
        {"three parts", {part(2), part(1), part(0)}, true, 3},
        {"second part refused", {part(2), part(-1), part(0)}, false, 1},
        {"parts after the end find no delegate", {part(1), part(0), part(0)}, true, 2},
    };
    for (const PartsCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Outcome outcome;
        auto reply = std::make_shared<PartsReply>();
        service.multiPartCall(ProbeRequest(kProbeType, kPartType), reply, into(outcome.successes),
                              into(outcome.failures));
        pushToClient(joined(testCase.frames), {10, 20});
        ASSERT_TRUE(runUntil([&] { return outcome.successes.size() + outcome.failures.size() == 1; }));
        passALaterPush();
        EXPECT_EQ(outcome.successes.size() + outcome.failures.size(), 1u);
        EXPECT_EQ(outcome.successes.size(), testCase.endsWell ? 1u : 0u);
        const auto& ended = testCase.endsWell ? outcome.successes : outcome.failures;
        ASSERT_FALSE(ended.empty());
        EXPECT_EQ(ended.front(), reply) << "the filled reply, not an error reply";
        EXPECT_EQ(reply->parts, testCase.partsTaken);
        EXPECT_FALSE(service.isPending(int64_t{kPartType}));
    }
}

TEST_F(VEZServiceDelegatesTest, TheUnpackingDelegateFinishesOnlyAtTheLastFrame) {
    auto reply = std::make_shared<PartsReply>();
    devconsole::VEZServerUnpackingDelegate delegate(reply);
    std::vector<bool> ends;
    delegate.setDidFinishUnPacking([&](bool well) { ends.push_back(well); });
    delegate.receive(part(2));
    delegate.receive(part(1));
    EXPECT_TRUE(ends.empty());
    delegate.receive(part(0));
    delegate.receive(part(0));
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(VEZServiceDelegatesTest, DisconnectingDropsPendingRequestsUntold) {
    Outcome outcome;
    service.setSweepInterval(20ms);
    service.startTimer();
    ProbeRequest request;
    request.setTimeOut(0.01);
    standardProbe(outcome, request);
    service.disconnectSocket();
    EXPECT_EQ(service.pendingCount(), 0u);
    EXPECT_FALSE(service.timersRunning());
    // What the link's end brings comes on the main queue once the peer has seen it close.
    ASSERT_TRUE(peer.waitForOpenConnectionsAtMost(0, kPeerWait));
    drainMainQueue();
    EXPECT_TRUE(outcome.successes.empty());
    EXPECT_TRUE(outcome.failures.empty());
}

TEST_F(VEZServiceDelegatesTest, ALostLinkTellsEveryPendingDelegateItsError) {
    Outcome probe;
    Outcome parts;
    standardProbe(probe);
    service.multiPartCall(ProbeRequest(kProbeType + 1, kPartType), std::make_shared<PartsReply>(),
                          into(parts.successes), into(parts.failures));
    ASSERT_TRUE(peer.waitForFrames(kProbeType + 1, 1, kPeerWait));
    peer.dropAllConnections();
    ASSERT_TRUE(runUntil([&] { return probe.failures.size() == 1 && parts.failures.size() == 1; }));
    ASSERT_TRUE(probe.failures.front());
    EXPECT_EQ(probe.failures.front()->msg().find("请求超时"), std::string::npos);
    EXPECT_EQ(service.pendingCount(), 0u);
}

TEST_F(VEZServiceDelegatesTest, LinkCheckFailsAtOnceWithNoReplyWhileTheLinkIsDown) {
    service.disconnectSocket();
    Outcome standard;
    Outcome registered;
    standardProbe(standard);
    service.registeredCall(
        ProbeRequest(), [](ByteView frame) { return VEZBaseResponse::objectWithData(frame); }, nullptr,
        into(registered.successes), into(registered.failures));
    EXPECT_TRUE(standard.nullFailure());
    EXPECT_TRUE(registered.nullFailure());
    EXPECT_EQ(service.pendingCount(), 0u);
    // The one-way command reports nothing.
    service.oneWayCommand(ProbeRequest());
    // Without a link a write could only wait on the main queue.
    drainMainQueue();
    EXPECT_FALSE(service.hasSocket());
    EXPECT_TRUE(peer.frames(kProbeType).empty());
}

TEST_F(VEZServiceDelegatesTest, BlockingSendGivesUpForGoodAfterTwoTimeOutsInARow) {
    service.setBlockingWait(60ms);
    const auto request = std::make_shared<ProbeRequest>();
    std::atomic<int> returned{0};
    std::thread sender([&] {
        for (int i = 0; i < 4; ++i) {
            service.writeInThreadWithRequest(request);
            ++returned;
            MainQueue::shared().async([] {});
        }
    });
    ASSERT_TRUE(runUntil([&] { return returned.load() == 4; }));
    sender.join();
    // The two sent reach the peer however slowly; a grace after them shows no more follow.
    ASSERT_TRUE(peer.waitForFrames(kProbeType, 2, kPeerWait));
    passALaterWrite();
    EXPECT_EQ(peer.frames(kProbeType).size(), 2u);
    // However the link is afterwards.
    std::thread again([&] { service.writeInThreadWithRequest(request); });
    again.join();
    passALaterWrite();
    EXPECT_EQ(peer.frames(kProbeType).size(), 2u);
}

TEST_F(VEZServiceDelegatesTest, TheFilesLastFrameEndsABlockingSendsWait) {
    service.setBlockingWait(std::chrono::seconds(5));
    const auto request = std::make_shared<ProbeRequest>();
    peer.reply(kProbeType, FrameBuilder(10017).i32(0).build());
    std::atomic<bool> returned{false};
    std::atomic<bool> signalled{false};
    std::thread sender([&] {
        const auto start = std::chrono::steady_clock::now();
        service.writeInThreadWithRequest(request);
        signalled = std::chrono::steady_clock::now() - start < std::chrono::seconds(5);
        returned = true;
        MainQueue::shared().async([] {});
    });
    ASSERT_TRUE(runUntil([&] { return returned.load(); }, 8000ms));
    sender.join();
    EXPECT_TRUE(signalled);
}

}  // namespace
}  // namespace kq::test
