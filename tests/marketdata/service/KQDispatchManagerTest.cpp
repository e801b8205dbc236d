/*
 * Covers membership of a KQDispatchManager and the relay of replies and raw frames to its members.
 * Adding a subscriber yields a token, and membership ends when that token is reset or the
 * subscriber is removed by pointer. The tests then relay bare messages and compare what each
 * subscriber recorded.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "marketdata/service/KQDispatchManager.h"
#include "marketdata/transport/VEZBaseResponse.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using kq::KQDispatchManager;
using kq::KQDispatchProtocol;
using kq::KQSubscription;
using kq::VEZBaseResponse;
using kq::test::RecordingSubscriber;

// Only the type is filled in, as that is what the subscribers record.
std::shared_ptr<VEZBaseResponse> response(int16_t type) {
    auto reply = std::make_shared<VEZBaseResponse>();
    reply->setType(type);
    return reply;
}

// Implements only the reply half of the interface.
class RepliesOnly : public KQDispatchProtocol {
public:
    std::function<void()> onReply;
    int replies = 0;
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>&) override {
        ++replies;
        if (onReply) onReply();
    }
};

// Adding the same object again gives a second token but no second membership: the count stays 1,
// and resetting either token ends it.
TEST(KQDispatchManagerTest, SubscribingTwiceEndingOneTokenLeavesItUnsubscribed) {
    auto set = std::make_shared<KQDispatchManager>();
    auto member = std::make_shared<RecordingSubscriber>();
    KQSubscription first = set->addDispatchObject(member);
    KQSubscription second = set->addDispatchObject(member);
    EXPECT_EQ(set->count(), 1u);
    first.reset();
    EXPECT_EQ(set->count(), 0u);
    set->onReceiveResponse(response(1));
    EXPECT_TRUE(member->responseTypes().empty());
    second.reset();  // an earlier membership's token ends nothing of a later one
    KQSubscription third = set->addDispatchObject(member);
    // Assigning over the spent first token must not end the membership that the third token now
    // stands for.
    first = KQSubscription();
    EXPECT_EQ(set->count(), 1u);
}

// A null pointer and an object that was never added both answer false. Adding an expired weak
// pointer yields a token that tests false.
TEST(KQDispatchManagerTest, RemovingANonMemberAnswersFalse) {
    auto set = std::make_shared<KQDispatchManager>();
    auto member = std::make_shared<RecordingSubscriber>();
    EXPECT_FALSE(set->removeDispatchObject(member.get()));
    EXPECT_FALSE(set->removeDispatchObject(nullptr));
    EXPECT_FALSE(set->addDispatchObject(std::weak_ptr<KQDispatchProtocol>()));
    auto token = set->addDispatchObject(member);
    EXPECT_TRUE(set->removeDispatchObject(member.get()));
    EXPECT_EQ(set->count(), 0u);
}

// RepliesOnly does not override the raw-frame callback, so the frame passes it by without being
// counted as a reply.
TEST(KQDispatchManagerTest, RawFramesReachOnlyMembersThatTakeThem) {
    auto set = std::make_shared<KQDispatchManager>();
    auto replies = std::make_shared<RepliesOnly>();
    auto both = std::make_shared<RecordingSubscriber>();
    auto t1 = set->addDispatchObject(replies);
    auto t2 = set->addDispatchObject(both);
    set->onReceiveRowData(kq::MarketDataFrame::make(12999));
    EXPECT_EQ(replies->replies, 0);
    EXPECT_EQ(both->rawTypes(), (std::vector<int16_t>{12999}));
}

TEST(KQDispatchManagerTest, AMemberLeavingInsideARelayLetsTheOthersHearIt) {
    auto set = std::make_shared<KQDispatchManager>();
    auto leaving = std::make_shared<RepliesOnly>();
    auto other = std::make_shared<RecordingSubscriber>();
    KQSubscription leavingToken = set->addDispatchObject(leaving);
    auto otherToken = set->addDispatchObject(other);
    // The member ends its own membership while the manager is still relaying to it. The relay must
    // survive that change: reply 1 reaches both members, reply 2 only the other.
    leaving->onReply = [&] { leavingToken.reset(); };
    set->onReceiveResponse(response(1));
    set->onReceiveResponse(response(2));
    EXPECT_EQ(leaving->replies, 1);
    EXPECT_EQ(other->responseTypes(), (std::vector<int16_t>{1, 2}));
}

TEST(KQDispatchManagerTest, AMemberThatHasGoneIsSkipped) {
    auto set = std::make_shared<KQDispatchManager>();
    auto gone = std::make_shared<RecordingSubscriber>();
    auto token = set->addDispatchObject(gone);
    // Drops the test's only strong reference while the token is still held, so the relay meets a
    // membership whose object is gone.
    gone.reset();
    set->onReceiveResponse(response(1));  // nothing to call, nothing kept alive
    token.reset();
    EXPECT_EQ(set->count(), 0u);
}

}  // namespace
