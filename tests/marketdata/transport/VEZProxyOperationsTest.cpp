#include "VEZProxyTest.h"

#include "marketdata/transport/VEZOperationQueue.h"
#include "marketdata/transport/VEZRequestQueue.h"
#include "support/TestSupport.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace kq::test {
namespace {

using peers::FrameBuilder;
using peers::MarketDataPeer;
using namespace std::chrono_literals;

// A type-100 bundle around `inner`, compressed here with zlib itself.
Bytes bundleOf(const Bytes& inner) {
    uLongf size = compressBound(static_cast<uLong>(inner.size()));
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, inner.data(), static_cast<uLong>(inner.size()), 9), Z_OK);
    packed.resize(size);
    return FrameBuilder::frame(100, packed);
}

Bytes frameOfSize(int16_t type, size_t size) {
    return FrameBuilder(type).bytes(Bytes(size - FrameBuilder::kHeadSize, 0x11)).build();
}

// A joined reply that looks at the proxy while it takes a frame, as a reply class that logs its progress
// may: the proxy must not hold a lock of its own while it calls the reply.
class PeekingReply : public JoinedReply {
public:
    static constexpr std::string_view kClassName = "PeekingReply";
    static inline std::weak_ptr<VEZProxy> proxy;
    static inline std::atomic<int> peeks{0};
    bool appendData(ByteView frame) override {
        if (const auto seen = proxy.lock()) {
            seen->receiveDataMap();
            ++peeks;
        }
        return JoinedReply::appendData(frame);
    }
};

class VEZProxyOperationsTest : public VEZProxyFixture {};

TEST_F(VEZProxyOperationsTest, ReceiveDispatchRoutesEachTypeToItsPlace) {
    const auto id = connect();
    struct Case {
        const char* name;
        Bytes frame;
        std::vector<std::string> expected;
    };
    const std::pair<int16_t, const char*> pushes[] = {
        {11007, "FLOAT"},
        {11008, "DOUBLE"},
        {11010, "SHARE_TURNOVER"},
        {11011, "LASTSNAPSHOT"},
        {11012, "BID_ASK_1"},
        {11013, "BID_ASK_5"},
        {11018, "BROKERSLIST"},
        {11022, "BID_ASK_5_EXT"},
        {11023, "INT"},
        {11040, "TRADETICK_EXT"},
        {11041, "BID_ASK_10"},
        {13003, "INDEX_DATA_EX"},
        {13006, "Index_DataExElement"},
        {19034, "ComboSeries"},
    };
    std::vector<Case> cases;
    for (const auto& [type, operation] : pushes) {
        cases.push_back(
            {operation, frameOf(type, {1}), {std::string(operation) + ":" + std::to_string(type)}});
    }
    const std::vector<Case> others = {
        {"10013 has no effect at all", frameOf(10013, {1}), {}},
        {"11081: file update, then the reply path",
         frameOf(11081, {1}),
         {"fileUpdate:11081", "response:11081"}},
        {"11047: trading status, then as 11081",
         frameOf(11047, {1}),
         {"ZQXX:11047", "fileUpdate:11047", "response:11047"}},
        {"a plain reply type", frameOf(12001, {1}), {"response:12001"}},
        {"a part of a joined reply nobody waits for", frameOf(30072, {1}), {"response:30072"}},
        {"log-in reply: the single-reply slot only", frameOf(10002, {42}), {}},
        {"verification reply: the single-reply slot only", frameOf(30066, {43}), {}},
        {"speed-test replies without a speed-test link", frameOf(19003, {1}), {}},
        {"a file packet without a transfer", FrameBuilder(10016).i32(0).i32(0).build(), {}},
        {"a bundle is dispatched as its inner frame", bundleOf(frameOf(11012, {2})), {"BID_ASK_1:11012"}},
        {"a bundle filling the 102400-byte buffer", bundleOf(frameOfSize(12002, 102400)), {"response:12002"}},
        {"a bundle one byte beyond the buffer is dropped", bundleOf(frameOfSize(12002, 102401)), {}},
        {"a corrupt bundle is dropped", FrameBuilder(100).hex("78 9c ff ff ff").build(), {}},
        {"a bundle of something that is no frame is dropped", bundleOf(fromHex("010203")), {}},
        {"a bundle whose frame claims another length is dropped",
         bundleOf(FrameBuilder::withLength(20, 12003, fromHex("0102"))),
         {}},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    const Bytes marker = frameOf(12999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder->clear();
        ASSERT_TRUE(m_peer.push(id, c.frame));
        ASSERT_TRUE(m_peer.push(id, marker));
        // Frames are dispatched in arrival order: once the marker is in, the case has had its effect.
        ASSERT_TRUE(m_recorder->waitFor("response:12999"));
        auto expected = c.expected;
        expected.push_back("response:12999");
        EXPECT_EQ(m_recorder->events(), expected);
    }
    EXPECT_EQ(toHex(m_proxy->receiveData()), toHex(frameOf(30066, {43})));
    // No exchange ever waited for these types, so nothing was kept for them.
    EXPECT_TRUE(m_proxy->receiveDataMap().empty());
}

TEST_F(VEZProxyOperationsTest, ExchangeWaitingFor11047WakesBeforeDelegateHears) {
    connect();
    m_peer.reply(11046, frameOf(11047, {9}));
    std::optional<Bytes> keptWhenTold;
    m_recorder->onResponse = [&](const Bytes&) {
        const auto map = m_proxy->receiveDataMap();
        if (const auto found = map.find(11047); found != map.end()) {
            keptWhenTold = std::get<Bytes>(found->second);
        }
    };
    const auto reply = blocking<std::optional<Bytes>>(
        [&] { return m_proxy->createSynOperationWithRequest(TestRequest(11046, 11047)); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(toHex(*reply), toHex(frameOf(11047, {9})));
    ASSERT_TRUE(m_recorder->waitFor("response:11047"));
    EXPECT_EQ(m_recorder->events(),
              (std::vector<std::string>{"ZQXX:11047", "fileUpdate:11047", "response:11047"}));
    ASSERT_TRUE(keptWhenTold);
    EXPECT_EQ(toHex(*keptWhenTold), toHex(*reply));
}

TEST_F(VEZProxyOperationsTest, SynchronousExchangeGivesTheReplyOrNothing) {
    // Link down: nothing is sent.
    EXPECT_FALSE(m_proxy->createSynOperationWithRequest(TestRequest(12100, 12101)));
    EXPECT_FALSE(m_proxy->requestSync<PlainReply>(TestRequest(12100, 12101)));

    connect();
    m_peer.reply(12100, frameOf(12101, {7}));
    const auto reply = blocking<std::shared_ptr<PlainReply>>(
        [&] { return m_proxy->requestSync<PlainReply>(TestRequest(12100, 12101, fromHex("aabb"))); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12101);
    EXPECT_EQ(toHex(reply->body), "0700");
    ASSERT_EQ(m_peer.frames(12100).size(), 1u);
    EXPECT_EQ(toHex(m_peer.frames(12100)[0].body), "aabb");
    // The frame stays for the type.
    EXPECT_EQ(m_proxy->receiveDataMap().count(12101), 1u);
}

TEST_F(VEZProxyOperationsTest, ExchangeWaitsTheRequestsTimeOutAtLeastThreeSeconds) {
    connect();
    const struct {
        double timeOut;
        double waits;
    } cases[] = {{1.0, 3.0}, {12.0, 12.0}, {std::numeric_limits<double>::quiet_NaN(), 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOut);
        m_peer.clearLog();
        auto task = start<std::optional<Bytes>>([&] {
            TestRequest request(12110, 12111);
            request.setTimeOut(c.timeOut);
            return m_proxy->createSynOperationWithRequest(request);
        });
        ASSERT_TRUE(m_peer.waitForFrames(12110, 1, kEventWait));
        ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
        m_clock->advance(
            std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(c.waits - 0.1)));
        EXPECT_EQ(m_clock->pendingCount(), 1u);
        m_clock->advance(100ms);
        EXPECT_FALSE(finish(task));
    }
}

TEST_F(VEZProxyOperationsTest, AsynchronousExchangeCompletesOnTheMainQueue) {
    // Link down: the completion hears nothing before the call returns.
    bool called = false;
    std::shared_ptr<PlainReply> none = std::make_shared<PlainReply>();
    m_proxy->requestAsync<PlainReply>(std::make_shared<TestRequest>(12120, 12121), [&](auto reply) {
        called = true;
        none = reply;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(none);

    connect();
    m_peer.reply(12120, frameOf(12121, {5}));
    std::shared_ptr<PlainReply> reply;
    bool onMain = false;
    called = false;
    m_proxy->requestAsync<PlainReply>(std::make_shared<TestRequest>(12120, 12121), [&](auto result) {
        called = true;
        onMain = MainQueue::isMainThread();
        reply = result;
    });
    ASSERT_TRUE(pumpMainUntil([&] { return called; }));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(reply);
    EXPECT_EQ(toHex(reply->body), "0500");

    // No reply: nothing once the wait runs out.
    called = false;
    reply = std::make_shared<PlainReply>();
    m_proxy->requestAsync<PlainReply>(std::make_shared<TestRequest>(12130, 12131), [&](auto result) {
        called = true;
        reply = result;
    });
    ASSERT_TRUE(m_peer.waitForFrames(12130, 1, kEventWait));
    advanceWhenWaiting(3s);
    ASSERT_TRUE(pumpMainUntil([&] { return called; }));
    EXPECT_FALSE(reply);
}

TEST_F(VEZProxyOperationsTest, ANewerRequestWithTheSameKeyCancelsTheOlderOne) {
    m_proxy->setPackageClasses({{11036, VEZResponseClass::of<JoinedReply>()}});
    const auto id = connect();
    const auto sender = std::make_shared<int>(0);
    std::vector<std::string> results;
    auto record = [&](const char* which) {
        return [&results, which](bool replied) {
            results.push_back(std::string(which) + (replied ? ":reply" : ":null"));
        };
    };
    struct Form {
        const char* name;
        int16_t type;
        std::function<void(std::shared_ptr<TestRequest>, std::function<void(bool)>)> send;
    };
    const Form forms[] = {
        {"unpack, straight to the operation queue", 11035,
         [&](auto made, auto completion) {
             m_proxy->requestUnpack2Async<JoinedReply>(
                 made, [completion](auto reply) { completion(reply != nullptr); });
         }},
        {"plain, on the key's private queue", 12140,
         [&](auto made, auto completion) {
             m_proxy->createOperationWithRequest2(
                 made, [completion](const std::optional<Bytes>& frame) { completion(frame.has_value()); });
         }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const auto replyType = static_cast<int16_t>(form.type + 1);
        auto request = [&] {
            auto made = std::make_shared<TestRequest>(form.type, replyType);
            made->setSender(sender);
            return made;
        };
        results.clear();
        form.send(request(), record("first"));
        ASSERT_TRUE(m_peer.waitForFrames(form.type, 1, kEventWait));
        // The second has cancelled the first and waits behind it; the first reply wakes the first.
        form.send(request(), record("second"));
        ASSERT_TRUE(m_peer.push(id, frameOf(replyType, {1})));
        ASSERT_TRUE(m_peer.waitForFrames(form.type, 2, kEventWait));
        ASSERT_TRUE(m_peer.push(id, frameOf(replyType, {1})));
        ASSERT_TRUE(pumpMainUntil([&] { return results.size() == 2; }));
        // The first's empty answer and the second's reply come from different threads: their order on the
        // main queue is not the point.
        std::sort(results.begin(), results.end());
        EXPECT_EQ(results, (std::vector<std::string>{"first:null", "second:reply"}));
    }
}

TEST_F(VEZProxyOperationsTest, JoinedRepliesAreAssembledFromEveryPacket) {
    m_proxy->setPackageClasses({{30071, VEZResponseClass::of<JoinedReply>()},
                                {30072, VEZResponseClass::of<JoinedReply>()}});
    connect();
    MarketDataPeer::Reaction reaction;
    reaction.replies = {frameOf(30071, {3}), frameOf(30072, {5}), frameOf(30072, {6})};
    m_peer.on(30070, reaction);
    auto check = [](const std::shared_ptr<JoinedReply>& reply) {
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->isFinished());
        EXPECT_EQ(reply->values, (std::vector<int16_t>{3, 5, 6}));
        EXPECT_EQ(reply->types, (std::vector<int16_t>{30071, 30072, 30072}));
    };

    check(blocking<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(30070, 30071)); }));
    // The assembled reply was taken.
    EXPECT_EQ(m_proxy->receiveDataMap().count(30071), 0u);

    std::vector<std::shared_ptr<JoinedReply>> replies;
    m_proxy->requestUnpackAsync<JoinedReply>(std::make_shared<TestRequest>(30070, 30071),
                                             [&](auto reply) { replies.push_back(reply); });
    ASSERT_TRUE(pumpMainUntil([&] { return replies.size() == 1; }));
    m_proxy->requestUnpack2Async<JoinedReply>(std::make_shared<TestRequest>(30070, 30071),
                                              [&](auto reply) { replies.push_back(reply); });
    ASSERT_TRUE(pumpMainUntil([&] { return replies.size() == 2; }));
    for (const auto& reply : replies) check(reply);
}

TEST_F(VEZProxyOperationsTest, AReplyClassMayCallTheProxyWhileItTakesAFrame) {
    m_proxy->setPackageClasses({{30071, VEZResponseClass::of<PeekingReply>()},
                                {30072, VEZResponseClass::of<PeekingReply>()}});
    PeekingReply::proxy = m_proxy;
    PeekingReply::peeks = 0;
    connect();
    MarketDataPeer::Reaction reaction;
    reaction.replies = {frameOf(30071, {2}), frameOf(30072, {5})};
    m_peer.on(30070, reaction);
    const auto reply = blocking<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(30070, 30071)); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->values, (std::vector<int16_t>{2, 5}));
    EXPECT_EQ(PeekingReply::peeks, 2);
    PeekingReply::proxy.reset();
}

TEST_F(VEZProxyOperationsTest, ARefusedPacketEndsTheWait) {
    m_proxy->setPackageClasses({{11036, VEZResponseClass::of<JoinedReply>()}});
    connect();
    // Joined by the dispatch: the exchange gets the reply as far as it got.
    MarketDataPeer::Reaction joined;
    joined.replies = {frameOf(11036, {3}), frameOf(11036)};
    m_peer.on(11035, joined);
    const auto partial = blocking<VEZRequestResult>(
        [&] { return m_proxy->createSynUnpackOperationWithRequest2(TestRequest(11035, 11036)); });
    const auto* reply = std::get_if<std::shared_ptr<VEZBaseResponse>>(&partial);
    ASSERT_TRUE(reply && *reply);
    EXPECT_FALSE((*reply)->isFinished());
    EXPECT_EQ(std::dynamic_pointer_cast<JoinedReply>(*reply)->values, (std::vector<int16_t>{3}));

    // Joined on the caller's thread from a plain type: one finished frame is a reply, a refused one none.
    m_peer.reply(12200, frameOf(12201, {1}));
    const auto whole = blocking<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(12200, 12201)); });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->values, (std::vector<int16_t>{1}));
    m_peer.reply(12210, frameOf(12211));
    EXPECT_FALSE(blocking<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(12210, 12211)); }));
}

TEST_F(VEZProxyOperationsTest, AJoinedReplyThatCameTooLateDoesNotMixWithTheNext) {
    m_proxy->setPackageClasses({{11003, VEZResponseClass::of<JoinedReply>()}});
    const auto id = connect();
    auto task = start<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(11002, 11003)); });
    ASSERT_TRUE(m_peer.waitForFrames(11002, 1, kEventWait));
    advanceWhenWaiting(3s);
    EXPECT_FALSE(finish(task));
    // Its reply comes after all and is assembled, then the next exchange of the type gets a reply of its own.
    ASSERT_TRUE(m_peer.push(id, frameOf(11003, {1})));
    ASSERT_TRUE(m_recorder->waitFor("response:11003"));
    EXPECT_EQ(m_proxy->receiveDataMap().count(11003), 1u);
    m_peer.reply(11002, frameOf(11003, {1}));
    const auto next = blocking<std::shared_ptr<JoinedReply>>(
        [&] { return m_proxy->requestUnpackSync<JoinedReply>(TestRequest(11002, 11003)); });
    ASSERT_TRUE(next);
    EXPECT_EQ(next->values, (std::vector<int16_t>{1}));
    EXPECT_EQ(next->types, (std::vector<int16_t>{11003}));
}

TEST_F(VEZProxyOperationsTest, ADropCancelsWhatIsPending) {
    connect();
    bool called = false;
    auto reply = std::make_shared<PlainReply>();
    m_proxy->requestAsync<PlainReply>(std::make_shared<TestRequest>(12150, 12151), [&](auto result) {
        called = true;
        reply = result;
    });
    ASSERT_TRUE(m_peer.waitForFrames(12150, 1, kEventWait));
    m_peer.dropAllConnections();
    // The drop cleans up: the request queue stops.
    ASSERT_TRUE(pumpMainUntil([&] { return m_proxy->reqeustQueue()->isStop(); }));
    // Nothing can answer the exchange any more: it ends with the drop, on a clock that never moved, and
    // reports nothing.
    ASSERT_TRUE(pumpMainUntil([&] { return called; }));
    EXPECT_FALSE(reply);
}

// A blocking exchange in every form ends when the link drops, not after its wait: the manual clock never
// moves here.
TEST_F(VEZProxyOperationsTest, ADropEndsEveryWaitingExchangeAtOnce) {
    const std::function<bool(VEZProxy&)> forms[] = {
        [](VEZProxy& proxy) {
            return proxy.createSynOperationWithRequest(TestRequest(12170, 12171)).has_value();
        },
        [](VEZProxy& proxy) { return proxy.requestSync<PlainReply>(TestRequest(12170, 12171)) != nullptr; },
        [](VEZProxy& proxy) {
            return proxy.requestUnpackSync<JoinedReply>(TestRequest(12170, 11003)) != nullptr;
        },
    };
    for (size_t form = 0; form < std::size(forms); ++form) {
        SCOPED_TRACE(form);
        connect();
        m_peer.clearLog();
        auto task = start<bool>([&] { return forms[form](*m_proxy); });
        ASSERT_TRUE(m_peer.waitForFrames(12170, 1, kEventWait));
        ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() >= 1; }));
        m_peer.dropAllConnections();
        EXPECT_FALSE(finish(task));
        ASSERT_TRUE(pumpMainUntil([&] { return !m_proxy->comm()->isConnected(); }));
    }
}

TEST_F(VEZProxyOperationsTest, AServerLogOutEndsTheSession) {
    const auto id = connect();
    NotificationLog notifications;
    bool called = false;
    m_proxy->requestAsync<PlainReply>(std::make_shared<TestRequest>(12160, 12161),
                                      [&](auto) { called = true; });
    ASSERT_TRUE(m_peer.waitForFrames(12160, 1, kEventWait));
    ASSERT_TRUE(m_peer.push(id, frameOf(30004)));
    ASSERT_TRUE(m_recorder->drainFor("logout"));
    EXPECT_TRUE(notifications.has(std::string(kNotificationLogout)));
    EXPECT_FALSE(m_proxy->comm()->isConnected());
    EXPECT_EQ(m_proxy->comm()->userData(), Communication::kDropRequested);
    ASSERT_TRUE(m_recorder->drainFor("disconnect:2"));
    EXPECT_FALSE(m_proxy->comm()->isReconnecting());
    // The exchange ends with the link, the clock unmoved.
    ASSERT_TRUE(pumpMainUntil([&] { return called; }));
}

TEST(VEZProxyInflate, UsesOneBufferOf102400Bytes) {
    auto bundle = [](size_t innerSize) {
        const Bytes inner(innerSize, 0x33);
        uLongf size = compressBound(static_cast<uLong>(inner.size()));
        Bytes packed(size);
        compress2(packed.data(), &size, inner.data(), static_cast<uLong>(inner.size()), 9);
        packed.resize(size);
        return FrameBuilder::frame(100, packed);
    };
    const auto fits = VEZProxy::unCompressPkgWithData(bundle(102400));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->size(), 102400u);
    EXPECT_FALSE(VEZProxy::unCompressPkgWithData(bundle(102401)));
    EXPECT_FALSE(VEZProxy::unCompressPkgWithData(FrameBuilder(100).hex("789c0102").build()));
    EXPECT_FALSE(VEZProxy::unCompressPkgWithData(FrameBuilder(100).build()));
    // Every prefix of a good bundle is refused or inflates within the buffer.
    const Bytes good = bundle(5000);
    for (size_t size = 0; size < good.size(); ++size) {
        const auto inflated = VEZProxy::unCompressPkgWithData(ByteView(good).first(size));
        if (inflated) {
            EXPECT_LE(inflated->size(), VEZProxy::kInflateBufferSize);
        }
    }
}

TEST(VEZOperationQueue, RunsAtMostItsLimitAtOnceAndCancelsWhatItHolds) {
    VEZOperationQueue queue("test", 2);
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int most = 0;
    int finished = 0;
    bool release = false;
    std::vector<std::shared_ptr<VEZOperation>> operations;
    std::atomic<int> sawCancelled{0};
    for (int i = 0; i < 5; ++i) {
        operations.push_back(
            std::make_shared<VEZOperation>([&](const std::shared_ptr<const VEZOperation>& self) {
                std::unique_lock lock(mutex);
                most = std::max(most, ++running);
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
                if (self->isCancelled()) ++sawCancelled;
                --running;
                ++finished;
                changed.notify_all();
            }));
        queue.addOperation(operations.back());
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kEventWait, [&] { return running == 2; }));
    }
    EXPECT_EQ(queue.operationCount(), 5u);
    queue.cancelAllOperations();
    {
        std::unique_lock lock(mutex);
        release = true;
        changed.notify_all();
        ASSERT_TRUE(changed.wait_for(lock, kEventWait, [&] { return finished == 5; }));
    }
    EXPECT_EQ(most, 2);
    EXPECT_EQ(sawCancelled, 5);
    EXPECT_TRUE(waitUntil([&] { return queue.operationCount() == 0; }));
}

}  // namespace
}  // namespace kq::test
