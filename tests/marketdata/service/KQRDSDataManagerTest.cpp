/*
 * Runs the data manager end to end against a test peer: requests leave through its send queue, and
 * pushed frames come back through the socket and the receive queues to subscribers on the main
 * queue. The manual clock stands still until a test advances it, which decides when pauses and
 * waits end. Outgoing traffic is judged from the frames the peer has listed, incoming traffic by
 * pumping the main queue until a subscriber or the notification log has what is expected. Where
 * nothing should happen, a later marker such as a sentinel request, a following notice or a
 * drained queue bounds the wait.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/base/VEZRequestGroup.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/DispatchQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/DeflatedZeros.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using kq::Bytes;
using kq::ByteView;
using kq::KQCommunicator;
using kq::KQRDSDataManager;
using kq::KQSmartCommunicator;
using kq::ManualClock;
using kq::NotificationCenter;
using kq::QuoteRouter;
using kq::QuoteUpdate;
using kq::RDSREQUEST_ITEM_CHANNELRequest;
using kq::ServerHost;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::fromHex;
using kq::test::pumpUntil;
using kq::test::RecordingSubscriber;
using kq::test::TaggedRequest;
using kq::test::toHex;
using kq::test::waitFor;
using namespace std::chrono_literals;

constexpr auto kManagerWait = 30s;
constexpr int16_t kRdsQuoteType = 18002;
// Frames of this type and the next have no reply class, so subscribers get them raw. Sent the
// other way, this type also marks the sentinels of flushTo.
constexpr int16_t kUnknownType = 12999;
constexpr int16_t kOtherUnknownType = 12998;
constexpr int16_t kFloatPushType = 11007;
constexpr int16_t kTickPushType = 11040;
// A nominal-price push of E00700 (11007): date, time, code, value type 4, value 350.5.
const char* const kFloatPushHex =
    "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 37 30 30 00 00 00 00 00 04 00 00 40 af 43";
// The trading date of that push.
constexpr int32_t kFloatPushDate = 20240315;

// A pushed trade tick (11040) with its broker number: date, frame time, code, type, price, shares, turnover,
// tick id, side, broker.
Bytes tickPush(const std::string& code, uint16_t tickId) {
    // The calls follow the wire order, and together with the 6-byte head they make a frame of 41
    // bytes. Code and tick id are the varying parts; the turnover agrees with the other fields,
    // 300 * 100 = 30000.
    return FrameBuilder(kTickPushType)
        .i32(kFloatPushDate)
        .u16(16740)
        .fixedText(code, 11)
        .u8(' ')
        .f32(300)
        .i32(100)
        .f32(30000)
        .u16(tickId)
        .u8(0)
        .u16(0)
        .build();
}

// Writes down the notifications of one centre, with their user information.
class NoteLog {
public:
    explicit NoteLog(const std::shared_ptr<NotificationCenter>& center)
        : m_token(center->addObserver("", [this](const kq::Notification& note) {
              // The lock keeps a post from another thread from changing the list while count or
              // last walks through it.
              std::lock_guard lock(m_mutex);
              m_notes.push_back(note);
          })) {}
    size_t count(std::string_view name) const {
        std::lock_guard lock(m_mutex);
        return std::count_if(m_notes.begin(), m_notes.end(), [&](const auto& note) { return note.name == name; });
    }
    // Searches from the back, so the newest note of that name wins. It returns a copy, which stays
    // valid when further notes make the list grow.
    std::optional<kq::Notification> last(std::string_view name) const {
        std::lock_guard lock(m_mutex);
        for (auto it = m_notes.rbegin(); it != m_notes.rend(); ++it) {
            if (it->name == name) return *it;
        }
        return std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<kq::Notification> m_notes;
    // Declared after the mutex and the list, so both exist before the observer can be called and
    // are still there when it is taken off.
    kq::ObserverToken m_token;
};

// A screen that hears the float pushes, the ticks and the frames without a reply class of every security.
kq::KQSubscription hearEverything(KQRDSDataManager& manager, kq::QuoteHandler handler) {
    // The returned token is the subscription. A caller has to keep it, because dropping it stops
    // the handler from being called.
    return manager.subscribeQuotes({std::string(QuoteRouter::kEveryCode)},
                                   {kFloatPushType, kTickPushType, kUnknownType, kOtherUnknownType},
                                   std::move(handler));
}

class KQRDSDataManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kq::registerQuoteMessages();
        kq::registerHistoryMessages();
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        // Manager and smart communicator are given the same clock, so one advance moves the timing
        // of both.
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_socket = std::make_shared<KQCommunicator>("smartZaziv");
        m_smart = KQSmartCommunicator::smartWithCommunicator(m_socket, m_clock);
        m_smart->setServerHost(site("A"));
        m_manager->setCommunicator(m_smart);
        kq::Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        // Tests take their connection id from the peer's list, which can lag behind the client's
        // own successful connect.
        ASSERT_TRUE(m_peer.waitForConnections(1, kManagerWait));
    }

    // The link is closed while the manager still holds it, and only then are the two parted and
    // released. Waiting for the peer to see the end comes before the drain, so the work that the
    // closing queues is run here too.
    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        m_smart.reset();
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        kq::test::drainMainQueue();
    }

    // Every site made here has the peer's address; they differ in key and score alone. The default
    // of -1 leaves a site without speed information, whereas 0 attaches a measured total of 0,
    // which is a different thing.
    std::shared_ptr<ServerHost> site(const std::string& key, int32_t score = -1) {
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey(key);
        if (score >= 0) {
            auto speed = std::make_shared<kq::VEZTestSpeed2Response>();
            speed->setTotal(score);
            server->setSpeedInfo(speed);
        }
        return server;
    }

    // The screen serves as an identity: two different objects count as two holders of the same
    // channel. Action 1 opens and 0 closes.
    void sendChannel(const std::shared_ptr<void>& screen, const std::string& code, int8_t action) {
        m_manager->sendRequest(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(code, action, 0), code, screen);
    }

    // Every request queued before has been decided once this one reaches the peer: ordinary requests
    // leave after the channel ones.
    void flushTo(MarketDataPeer::ConnectionId connection) {
        // A new tag for each call keeps an earlier sentinel, still in the peer's list, from ending
        // a later wait. The comparison below looks at the first byte of the body, so tags have to
        // stay below 256 within a test.
        const int32_t tag = ++m_sentinels;
        m_manager->sendRequestPkg(
            kq::KQRequestPackage::packageWithRequest(std::make_shared<TaggedRequest>(kUnknownType, tag)));
        ASSERT_TRUE(waitFor([&] {
            for (const auto& frame : m_peer.frames(kUnknownType)) {
                // The connection is part of the match, since the peer also lists frames it read on
                // connections that have since ended.
                if (frame.connection == connection && frame.body.size() == 4 && frame.body[0] == tag) return true;
            }
            return false;
        }));
    }

    // The actions (1 open, 0 close) of the 11005 frames for `code` on one connection.
    std::vector<int> channelActions(MarketDataPeer::ConnectionId connection, const std::string& code) const {
        std::vector<int> actions;
        for (const auto& frame : m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            // The code opens the body in an 11-byte field, which puts the action at byte 11. As
            // many characters as the given code has are compared, so pass a full code and not the
            // beginning of one.
            const std::string held(reinterpret_cast<const char*>(frame.body.data()), code.size());
            if (frame.connection == connection && held == code) actions.push_back(frame.body.at(11));
        }
        return actions;
    }

    // The last connection in the peer's list, or 0 when none is open. Tests that wait for a
    // reconnection rely on that 0 to tell "none yet" from a new id.
    MarketDataPeer::ConnectionId connection() const {
        const auto open = m_peer.openConnections();
        return open.empty() ? 0 : open.back();
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQCommunicator> m_socket;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    int32_t m_sentinels = 0;
};

TEST_F(KQRDSDataManagerTest, ARequestWithoutAConnectionWritesNothing) {
    const auto lonely = KQRDSDataManager::create(m_clock, m_center);
    auto screen = std::make_shared<int>(0);
    lonely->sendRequest(std::make_shared<TaggedRequest>(kRdsQuoteType, 1), "E00700", screen);
    EXPECT_TRUE(lonely->groupManager()->isStopped());
    // A stopped queue with nothing pending means the request was dropped, not kept for a
    // connection that may come later.
    EXPECT_EQ(lonely->groupManager()->pendingCount(), 0u);
    EXPECT_FALSE(lonely->sendRequestData(Bytes{1, 2, 3}, 1));
}

TEST_F(KQRDSDataManagerTest, TwoScreensOnOneChannelSendOneOpenAndOneClose) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    const auto link = connection();
    // The channel is shared by its holders. Two opens give the frames {1}; the first close leaves
    // {1}, because the other screen still holds it; the second close gives {1, 0}. Each check
    // follows a flush, so a frame that is absent was not sent and isn't merely late.
    sendChannel(first, "E00700", 1);
    sendChannel(second, "E00700", 1);
    flushTo(link);
    EXPECT_EQ(channelActions(link, "E00700"), (std::vector<int>{1}));
    sendChannel(first, "E00700", 0);
    flushTo(link);
    EXPECT_EQ(channelActions(link, "E00700"), (std::vector<int>{1}));
    sendChannel(second, "E00700", 0);
    flushTo(link);
    EXPECT_EQ(channelActions(link, "E00700"), (std::vector<int>{1, 0}));
}

TEST_F(KQRDSDataManagerTest, AfterADropAndReLoginEachHeldChannelIsOpenedOnce) {
    std::atomic<int> reLogins{0};
    kq::KQConnectionLifeHooks hooks;
    hooks.reLogin = [&](bool) { ++reLogins; };
    m_manager->setConnectionLifeHooks(hooks);
    NoteLog notes(m_center);
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    const auto before = connection();
    sendChannel(first, "E00700", 1);
    sendChannel(second, "E00700", 1);
    flushTo(before);

    m_peer.dropConnection(before);
    ASSERT_TRUE(pumpUntil([&] { return notes.count(kq::kNotificationDidDisconnect) == 1 && reLogins == 1; }));
    EXPECT_EQ(notes.count(kq::kNotificationWillReConnect), 1u);
    // The loss clears the record of what is open on the link, though the screens still hold their
    // channel. Without that, the log-in would take it for open and the new connection would get no
    // open frame.
    EXPECT_FALSE(m_manager->groupManager()->hasSubscribleChannel(0, "E00700"));
    // The client can be connected again before the peer has listed the connection it accepted.
    ASSERT_TRUE(waitFor([&] { return connection() != 0 && connection() != before; }));
    const auto after = connection();

    // Screens opening their channels again before the log-in add nothing: the log-in opens each held one
    // once.
    sendChannel(first, "E00700", 1);
    sendChannel(second, "E00700", 1);
    // Stands for the completed log-in. The flush has to come after it, because the send queue
    // doesn't write on the new connection before then.
    m_manager->reopenChannels();
    flushTo(after);
    // Two holders before the drop and two opens after it still come to one open frame on the new
    // connection: {1}, not {1, 1}.
    EXPECT_EQ(channelActions(after, "E00700"), (std::vector<int>{1}));
    EXPECT_TRUE(m_manager->reconnectFailureServerArray().empty());
}

TEST_F(KQRDSDataManagerTest, ALossDiscardsThePendingRequestsForGood) {
    NoteLog notes(m_center);
    auto screens = std::vector{std::make_shared<int>(1), std::make_shared<int>(2), std::make_shared<int>(3)};
    const auto before = connection();
    for (int i = 0; i < 3; ++i) {
        m_manager->sendRequest(std::make_shared<TaggedRequest>(kRdsQuoteType, i), screens[i]);
    }
    // The first goes out; the pause after it is not over on the test's clock, so the others wait.
    ASSERT_TRUE(m_peer.waitForFrames(kRdsQuoteType, 1, kManagerWait));
    ASSERT_EQ(m_manager->groupManager()->pendingCount(), 2u);

    m_peer.dropConnection(before);
    ASSERT_TRUE(pumpUntil([&] { return notes.count(kq::kNotificationDidDisconnect) == 1; }));
    // The two waiting requests go with the connection. They aren't carried over to the next one,
    // and the rest of the test proves it from the peer's side.
    EXPECT_EQ(m_manager->groupManager()->pendingCount(), 0u);
    // The peer may still list the dropped connection, or not yet the new one, when the client is connected.
    ASSERT_TRUE(waitFor([&] { return m_smart->isConnected() && connection() != 0 && connection() != before; }));
    // Takes away the pause as a reason for waiting: if the two requests still existed, they could
    // be written now.
    m_clock->advance(1s);
    m_manager->reopenChannels();  // the log-in: the send queue writes again
    flushTo(connection());
    // This is the frame read before the drop. Had the two others survived, the sentinel's arrival
    // would find three.
    EXPECT_EQ(m_peer.frames(kRdsQuoteType).size(), 1u);
}

// A request group is answered back to back, yet its replies may come in several reads: they reach the main
// queue together once the last has come, and one that never comes holds the others no longer than the
// group's wait.
TEST_F(KQRDSDataManagerTest, TheRepliesOfARequestGroupReachTheMainQueueTogether) {
    struct Case {
        const char* what;
        size_t reads;  // one reply each
        bool waitedOut;
    };
    // Both groups have three parts and differ in how many replies come. With three, the last reply
    // releases them all; with two, the group stays incomplete and its wait has to run out on the
    // clock.
    const Case cases[] = {{"every reply, each in a read of its own", 3, false},
                          {"the last reply never comes", 2, true}};
    constexpr int kParts = 3;
    auto subscriber = std::make_shared<RecordingSubscriber>();
    auto token = hearEverything(*m_manager, subscriber->handler());
    // A sender a case: a group is never held back as a repeat of the one before.
    const std::vector<std::shared_ptr<int>> screens{std::make_shared<int>(0), std::make_shared<int>(1)};
    const Bytes reply = FrameBuilder(kUnknownType).i32(7).build();
    size_t written = 0;
    size_t heard = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<kq::VEZBaseRequest>> parts;
        for (int i = 0; i < kParts; ++i)
            parts.push_back(std::make_shared<TaggedRequest>(kRdsQuoteType, i));
        auto group = std::make_shared<kq::VEZRequestGroup>(std::move(parts));
        // This ties replies to the group: it must be the type of the reply frame, or the replies
        // wouldn't be held for one another.
        group->setResponseType(kUnknownType);
        // The quotient is the index of the case: 0 / 3 = 0 for the first and 3 / 3 = 1 for the
        // second.
        m_manager->sendRequest(group, screens[written / kParts]);
        // The send queue's pause after the group before ends on the test's clock, which stands still once
        // the group is taken: its wait counts from its write.
        ASSERT_TRUE(waitFor([&] {
            if (m_manager->groupManager()->pendingCount() == 0) return true;
            m_clock->advance(kq::KQGroupManager::kPaceInterval);
            return false;
        }));
        written += kParts;
        // The replies may be fed in only after the parts have been written, as they are counted
        // against a group that is on its way.
        ASSERT_TRUE(m_peer.waitForFrames(kRdsQuoteType, written, kManagerWait));
        for (size_t read = 1; read <= c.reads; ++read) {
            // What the link's reader does with a read of one frame.
            m_manager->onReceiveData(reply);
            // Handing the bytes to the manager and ending the batch by hand makes each reply a
            // read of its own, which a push through the socket couldn't promise.
            m_manager->onReceiveBatchEnd();
            kq::test::drainMainQueue();
            // Holds for the first two reads in both cases. After a third the group is complete and
            // its replies may come at any moment.
            if (read < kParts) {
                EXPECT_EQ(subscriber->rawTypes().size(), heard) << "heard after read " << read;
            }
        }
        if (c.waitedOut) m_clock->advance(KQRDSDataManager::kGroupReplyWait);
        // The total runs on across the cases: 3 replies after the first, 3 + 2 = 5 after the
        // second.
        heard += c.reads;
        ASSERT_TRUE(pumpUntil([&] { return subscriber->rawTypes().size() == heard; }));
    }
}

TEST_F(KQRDSDataManagerTest, RepliesAndRawFramesReachSubscribersOnTheMainQueue) {
    auto subscriber = std::make_shared<RecordingSubscriber>();
    auto token = hearEverything(*m_manager, subscriber->handler());
    // One frame of each kind: the float push has a reply class and arrives as a response, the
    // other type has none and arrives as its raw bytes.
    m_peer.pushToAll(fromHex(kFloatPushHex));
    m_peer.pushToAll(FrameBuilder(kUnknownType).i32(7).build());
    ASSERT_TRUE(pumpUntil([&] {
        return subscriber->responseTypes().size() == 1 && subscriber->rawTypes().size() == 1;
    }));
    EXPECT_EQ(subscriber->responseTypes()[0], kFloatPushType);
    EXPECT_EQ(subscriber->rawTypes()[0], kUnknownType);
    EXPECT_FALSE(subscriber->calledOffMain());
}

TEST_F(KQRDSDataManagerTest, ADroppedTokenEndsTheSubscription) {
    auto leaving = std::make_shared<RecordingSubscriber>();
    auto staying = std::make_shared<RecordingSubscriber>();
    auto leavingToken = hearEverything(*m_manager, leaving->handler());
    auto stayingToken = hearEverything(*m_manager, staying->handler());
    EXPECT_EQ(m_manager->quoteSubscriptionCount(), 2u);
    leavingToken.reset();
    m_peer.pushToAll(FrameBuilder(kUnknownType).i32(7).build());
    // Once the remaining subscriber has heard the frame it has been delivered, so the empty list
    // of the other one means it was passed over and not that the frame is still on its way.
    ASSERT_TRUE(pumpUntil([&] { return staying->rawTypes().size() == 1; }));
    EXPECT_TRUE(leaving->rawTypes().empty());
    EXPECT_EQ(m_manager->quoteSubscriptionCount(), 1u);
}

TEST_F(KQRDSDataManagerTest, PushStormLosesNothingForASteadySubscriberAmidChurn) {
    constexpr int kPushes = 3000;
    auto steady = std::make_shared<RecordingSubscriber>();
    auto steadyToken = hearEverything(*m_manager, steady->handler());
    const Bytes raw = FrameBuilder(kUnknownType).i32(7).build();
    const Bytes typed = fromHex(kFloatPushHex);
    const Bytes tick = tickPush("E00701", 1);
    std::thread pusher([&] {
        // The remainder of i by 3 picks the frame, so 3000 pushes are 1000 raw frames, 1000 float
        // pushes and 1000 ticks.
        for (int i = 0; i < kPushes; ++i) m_peer.pushToAll(i % 3 == 0 ? raw : i % 3 == 1 ? typed : tick);
    });
    // Meanwhile screens open and close channels from another thread...
    std::thread sender([&] {
        // Ten codes, E00700 to E00709, are shared by 200 short-lived screens, so opens and closes
        // of the same channel follow closely while pushes are coming in.
        for (int i = 0; i < 200; ++i) {
            auto screen = std::make_shared<int>(i);
            sendChannel(screen, "E0070" + std::to_string(i % 10), 1);
            sendChannel(screen, "E0070" + std::to_string(i % 10), 0);
        }
    });
    // ...and come and go on the main thread, some dropping their token from inside their own handler.
    std::vector<std::pair<std::shared_ptr<RecordingSubscriber>, std::shared_ptr<kq::KQSubscription>>>
        transient;
    // The float pushes of one code that wait together come once, standing for all of them.
    const auto received = [&] { return steady->rawTypes().size() + steady->pushes(); };
    // Each poll adds one more subscriber on the main thread, so the set of listeners changes all
    // the while frames are being delivered.
    ASSERT_TRUE(pumpUntil([&] {
        auto subscriber = std::make_shared<RecordingSubscriber>();
        auto token = std::make_shared<kq::KQSubscription>();
        // The list grows from 0 to 5 and then stays at 5, so the first, third and fifth
        // subscribers leave from inside their handler, and the later ones leave when they are
        // erased.
        const bool leavesInside = transient.size() % 2 == 0;
        *token = hearEverything(
            *m_manager, [subscriber, weak = std::weak_ptr(token), leavesInside](const QuoteUpdate& update) {
                subscriber->hear(update);
                // The handler reaches its own token through a weak pointer. The token keeps the
                // handler alive, so a strong one would close a cycle and the subscription would
                // never end by itself.
                if (const auto own = weak.lock(); own && leavesInside) own->reset();
            });
        transient.emplace_back(subscriber, token);
        // Erasing the oldest entry drops its token from outside any handler, the other way of
        // leaving.
        if (transient.size() > 5) transient.erase(transient.begin());
        // Equality on purpose: a frame heard twice would overshoot and fail just as a lost one
        // would.
        return received() == kPushes;
    }, 30s)) << received();
    pusher.join();
    sender.join();
    EXPECT_FALSE(steady->calledOffMain());
    // Float pushes and ticks count here, 2 * 3000 / 3 = 2000; the raw frames are the other 3000 /
    // 3 = 1000.
    EXPECT_EQ(steady->pushes(), static_cast<size_t>(2 * kPushes / 3));
    EXPECT_EQ(steady->rawTypes().size(), static_cast<size_t>(kPushes / 3));
}

TEST_F(KQRDSDataManagerTest, PushesApplyWhileScreensReadGreyReloadAddsCopies) {
    constexpr int kTicks = 1500;
    constexpr int kCopies = 300;
    kq::test::TempDir data;
    auto group = std::make_shared<kq::CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    const auto market = group->findMarketWithType('E');
    const auto source = kq::CStock::create();
    market->addToStockCopyFromStock("E00700", source);
    // The market and its security are in place before the first push, so the quotes and ticks find
    // E00700 from the start.
    m_manager->cacheManager()->setMarketGroup(group);
    auto subscriber = std::make_shared<RecordingSubscriber>();
    auto token = hearEverything(*m_manager, subscriber->handler());

    // Quotes on the concurrent receive queue, ticks in order on their own.
    const Bytes quote = fromHex(kFloatPushHex);
    std::thread pusher([&] {
        // Each round pushes one quote and one tick, 2 * 1500 = 3000 in all. The tick ids run from
        // 1 to 1500 in the order sent, which the check at the end relies on.
        for (int i = 1; i <= kTicks; ++i) {
            m_peer.pushToAll(quote);
            m_peer.pushToAll(tickPush("E00700", static_cast<uint16_t>(i)));
        }
    });
    // Meanwhile the grey-market reload files its copies, and another reader finds them.
    std::thread reload([&] {
        for (int i = 0; i < kCopies; ++i) {
            // Gives E9910000 to E9910299. The main thread asks for E9910001 at the same time, so a
            // code is looked up while it may be just being filed.
            const std::string code = "E99" + std::to_string(10000 + i);
            market->addToStockCopyFromStock(code, source);
            EXPECT_NE(m_manager->cacheManager()->stockOfStockCode(code), nullptr);
        }
    });
    size_t reads = 0;
    const auto applied = [&] {
        // The stored list may not exist before the first tick has been applied, so it is tested
        // before its size is read.
        const auto ticks = m_manager->cache()->itemTradeTickOfStockCode("E00700");
        return ticks && ticks->size() == static_cast<size_t>(kTicks);
    };
    // The screens read on the main thread.
    ASSERT_TRUE(pumpUntil(
        [&] {
            // The condition doubles as the reading screen: each poll makes all these look-ups on
            // the main thread while the other two threads write.
            ++reads;
            EXPECT_NE(m_manager->itemReportOfStockCode("E00700"), nullptr);
            (void)m_manager->cache()->getTickDataHashTableWithStockCode("E00700");
            (void)m_manager->cache()->getRequestTickDataOfStockCode("E00700");
            (void)m_manager->cache()->marketDateWithStockCode("E00700");
            (void)m_manager->cache()->marketTimeWithStockCode("E00700");
            (void)m_manager->itemReportOfStockCode("E9910001");
            // Both halves are needed. Storing a tick and delivering it to a subscriber are
            // separate steps, and either can be ahead of the other.
            return applied() && subscriber->pushes() == 2u * kTicks;
        },
        30s))
        << subscriber->pushes();
    pusher.join();
    reload.join();
    EXPECT_GT(reads, 0u);
    // The 300 copies and the security they were made from, 301 in all; a lost insertion would show
    // here.
    EXPECT_EQ(market->stockArray().size(), static_cast<size_t>(kCopies + 1));
    EXPECT_EQ(m_manager->cache()->marketDateWithStockCode("E00700"), kFloatPushDate);
    EXPECT_EQ(m_manager->itemReportOfStockCode("E00700")->date(), kFloatPushDate);
    // The ticks kept their order on their serial queue.
    const auto ticks = *m_manager->cache()->itemTradeTickOfStockCode("E00700");
    // Index 0 holds tick 1 and index 1499 holds tick 1500. Two ticks applied in the wrong order
    // break this even though the count is right.
    for (size_t i = 0; i < ticks.size(); ++i) {
        ASSERT_EQ(ticks[i]->tickId(), static_cast<int32_t>(i + 1));
    }
}

// Keeps the numbers of the raw frames it hears (the first four bytes of the body), in the order heard.
class NumberKeeper {
public:
    void hear(const QuoteUpdate& update) {
        // The body starts after a 6-byte head, so a number needs 10 bytes. An update with a
        // shorter frame, or with none, adds nothing to the list.
        if (update.frame.size() < 6 + sizeof(uint32_t)) {
            return;
        }
        uint32_t number = 0;
        std::memcpy(&number, update.frame.data() + 6, sizeof number);
        m_numbers.push_back(number);
    }
    const std::vector<uint32_t>& numbers() const { return m_numbers; }

private:
    std::vector<uint32_t> m_numbers;  // main queue only
};

TEST_F(KQRDSDataManagerTest, FramesReachSubscribersInTheOrderTheyWereSent) {
    // Numbered raw frames of two types, with quotes and ticks between them, in writes of many frames that the
    // reads cut anywhere: the subscriber hears the numbers in the order they were sent.
    constexpr uint32_t kFrames = 3000;
    // Twenty writes of 150 numbers each. Every tenth number is followed by a quote and a tick,
    // which makes 15 of each in a write and 300 over the whole run.
    constexpr uint32_t kPerWrite = 150;
    auto keeper = std::make_shared<NumberKeeper>();
    auto token = hearEverything(*m_manager, [keeper](const QuoteUpdate& update) { keeper->hear(update); });
    uint16_t tickId = 0;
    for (uint32_t first = 0; first < kFrames; first += kPerWrite) {
        Bytes write;
        for (uint32_t number = first; number < first + kPerWrite; ++number) {
            // Odd and even numbers go out under different types, so neighbours always differ in
            // type and the order has to hold across types, not just within one.
            const Bytes raw = FrameBuilder(number % 2 ? kUnknownType : kOtherUnknownType).u32(number).build();
            write.insert(write.end(), raw.begin(), raw.end());
            if (number % 10 == 0) {
                const Bytes quote = fromHex(kFloatPushHex);
                const Bytes tick = tickPush("E00700", ++tickId);
                write.insert(write.end(), quote.begin(), quote.end());
                write.insert(write.end(), tick.begin(), tick.end());
            }
        }
        // A write is 150 * 10 + 15 * (31 + 41) = 2580 bytes, so the cuts fall at 860 and 1295. The
        // second one parts a 10-byte raw frame from its last byte, so the receiver has to join a
        // frame from two pieces.
        m_peer.pushToAll(write, {write.size() / 3, write.size() / 2 + 5});
    }
    // The count alone wouldn't show a swap, so each position is compared with its number
    // afterwards.
    ASSERT_TRUE(pumpUntil([&] { return keeper->numbers().size() == kFrames; }, 30s))
        << keeper->numbers().size();
    for (uint32_t i = 0; i < kFrames; ++i) {
        ASSERT_EQ(keeper->numbers()[i], i);
    }
}

// Bundles from the link that inflate past the largest frame, or whose inner frame claims to: dropped without
// the link being dropped, and the bundles between them heard in order.
TEST_F(KQRDSDataManagerTest, BundlesPastTheLargestFrameAreDroppedAndTheLinkStays) {
    auto keeper = std::make_shared<NumberKeeper>();
    auto token = hearEverything(*m_manager, [keeper](const QuoteUpdate& update) { keeper->hear(update); });
    const auto bundle = [](ByteView inner, uint64_t zeroMebibytes) {
        // Wraps a compressed stream in a frame of type 100. The stream inflates to the inner bytes
        // followed by the given number of mebibytes of zeros.
        return FrameBuilder::frame(100, kq::test::deflatedZeros(inner, zeroMebibytes, true).stream);
    };
    // A head of 1.9 GiB, as a frame of that length would begin.
    const auto claiming = [](Bytes frame) {
        // Worked out in 64 bits, because 19 * 2^30 doesn't fit in 32. The result, 2040109465, fits
        // again and stays below 2^31, so it is a large positive length even when read as signed.
        const uint32_t claimed = static_cast<uint32_t>((uint64_t{19} << 30) / 10);
        std::memcpy(frame.data(), &claimed, sizeof claimed);
        return frame;
    };
    const Bytes numbered = FrameBuilder(kUnknownType).u32(7).build();
    const Bytes hostile[] = {
        bundle({}, 512),                                            // zeros only
        bundle(claiming(FrameBuilder(kUnknownType).build()), 512),  // its head, then zeros
        bundle(claiming(numbered), 0),                              // a whole frame but for its head
    };
    const auto id = connection();
    uint32_t sent = 0;
    for (const Bytes& frame : hostile) {
        // Deflate shrinks zeros by about a thousand to one, so 512 MiB travel in roughly half a
        // mebibyte. The bundle itself is within the limit and has to be refused for what it holds,
        // not for its own length.
        ASSERT_LE(frame.size(), size_t{kq::kMaxFrameLength});
        // Numbered bundles alternate with the oversized ones: 0, first, 1, second, 2, third, and
        // then 3 after the loop. A number missing from the list tells which bundle upset the ones
        // after it.
        m_peer.pushToAll(bundle(FrameBuilder(kUnknownType).u32(sent++).build(), 0));
        m_peer.pushToAll(frame);
    }
    m_peer.pushToAll(bundle(FrameBuilder(kUnknownType).u32(sent++).build(), 0));
    // At least, not exactly: if anything of the oversized bundles did come through, the comparison
    // below prints it, where an exact count could run into the time limit.
    ASSERT_TRUE(pumpUntil([&] { return keeper->numbers().size() >= sent; }));
    // Heard after them all, on the same queue: nothing of them came through.
    EXPECT_EQ(keeper->numbers(), (std::vector<uint32_t>{0, 1, 2, 3}));
    // The same id as before is what counts. A drop followed by a quick reconnection would also
    // leave one open connection, but under another id.
    EXPECT_EQ(m_peer.openConnections(), std::vector<MarketDataPeer::ConnectionId>{id});
    EXPECT_TRUE(m_socket->isConnected());
    EXPECT_FALSE(m_smart->isReconnecting());
}

TEST_F(KQRDSDataManagerTest, NoticesArePostedWithTheWholeFrame) {
    NoteLog notes(m_center);
    // The two types have separate notification names, and the bodies 42 and 43 differ, so a notice
    // posted under the wrong name would be seen.
    const Bytes notice = FrameBuilder(11096).i32(42).build();
    const Bytes brokerNotice = FrameBuilder(11102).i32(43).build();
    m_peer.pushToAll(notice);
    m_peer.pushToAll(brokerNotice);
    ASSERT_TRUE(pumpUntil([&] {
        return notes.count(kq::kNotificationNewNoticeComing) == 1 && notes.count(kq::kNotificationBrokerNoticeComing) == 1;
    }));
    EXPECT_EQ(notes.last(kq::kNotificationNewNoticeComing)->userInfo["info"].get_binary(), notice);
    EXPECT_EQ(notes.last(kq::kNotificationBrokerNoticeComing)->userInfo["info"].get_binary(), brokerNotice);
}

// One row of the table: the frame type to push, the edition flag to set on the default user, and
// whether the link should go down.
struct LogoutCase {
    const char* name;
    int16_t type;
    bool publicEdition;
    bool logsOut;
};

class KQRDSDataManagerLogoutTest : public KQRDSDataManagerTest, public ::testing::WithParamInterface<LogoutCase> {
protected:
    // The flag goes back before the link is taken down. The base tear-down has to be called by
    // hand, since this override replaces it.
    void TearDown() override {
        kq::AppUser::defaultUser().setLedrinox(m_wasPublic);
        KQRDSDataManagerTest::TearDown();
    }
    // The default user is shared by the whole process. This initialiser runs when the fixture is
    // built, before the test sets its own value, so it catches the one to put back.
    bool m_wasPublic = kq::AppUser::defaultUser().isLedrinox();
};

TEST_P(KQRDSDataManagerLogoutTest, ForcedLogoutDropsLinkInItsEdition) {
    const LogoutCase& c = GetParam();
    kq::AppUser::defaultUser().setLedrinox(c.publicEdition);
    NoteLog notes(m_center);
    Bytes frame = FrameBuilder(c.type).fixedText("guest", 96).fixedText("ClientMac", 20).build();
    m_peer.pushToAll(frame);
    if (!c.logsOut) {
        m_peer.pushToAll(FrameBuilder(11096).build());  // its notice follows the logout frame's handling
        ASSERT_TRUE(pumpUntil([&] { return notes.count(kq::kNotificationNewNoticeComing) == 1; }));
        // Runs anything still waiting on the main queue, so a logout posted late would be counted
        // by the next check.
        kq::test::drainMainQueue();
        EXPECT_EQ(notes.count(kq::kNotificationLogout), 0u) << c.name;
        EXPECT_TRUE(m_smart->isConnected()) << c.name;
        return;
    }
    ASSERT_TRUE(pumpUntil([&] { return notes.count(kq::kNotificationLogout) == 1; })) << c.name;
    ASSERT_TRUE(waitFor([&] { return !m_smart->isConnected(); }));
    EXPECT_EQ(m_smart->offLine(), 0) << "no reconnection follows";
    if (c.type == 11084) {
        const auto record = notes.last(kq::kNotificationLogout)->userInfo["info"].get_binary();
        // The record follows the layout of the frame: 6 bytes of head and 96 of the first text put
        // the second text at 102.
        ASSERT_EQ(record.size(), KQRDSDataManager::kKickRecordSize);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 102, 9), "ClientMac");
        EXPECT_EQ(record.back(), 0);
    } else {
        // The other type announces the logout without any record attached.
        EXPECT_FALSE(notes.last(kq::kNotificationLogout)->userInfo.contains("info"));
    }
}

// Each type appears under both settings of the flag: 30004 logs out with the flag off, 11084 with
// it on, and the opposite pairings leave the link up.
INSTANTIATE_TEST_SUITE_P(Editions, KQRDSDataManagerLogoutTest,
                         ::testing::Values(LogoutCase{"30004 broker", 30004, false, true},
                                           LogoutCase{"30004 public", 30004, true, false},
                                           LogoutCase{"11084 public", 11084, true, true},
                                           LogoutCase{"11084 broker", 11084, false, false}));

TEST_F(KQRDSDataManagerTest, TheKeepAliveFrameIsTheTenBytesOfType10012) {
    int tag = 0;
    // Little-endian throughout: 0a000000 is the length, 10, which counts the head itself; 1c27 is
    // 0x271c, which is 10012; the last four bytes are a zero body.
    EXPECT_EQ(toHex(m_manager->pingDataForTag(&tag)), "0a0000001c2700000000");
    EXPECT_EQ(tag, 10012);
    // The tag is an optional output, so null is accepted and the frame is built all the same.
    EXPECT_EQ(m_manager->pingDataForTag(nullptr).size(), 10u);
}

TEST_F(KQRDSDataManagerTest, TwoDayChangesAtOnceStartOneReset) {
    std::atomic<int> windows{0};
    kq::KQConnectionLifeHooks hooks;
    hooks.showResetWindow = [&] { ++windows; };
    m_manager->setConnectionLifeHooks(hooks);
    NoteLog notes(m_center);
    // Two threads report the same day, so checking whether a reset is running and marking it as
    // running have to be one step, or both would start one.
    std::thread other([&] { m_manager->onReceiveNextDayData(20261218); });
    m_manager->onReceiveNextDayData(20261218);
    other.join();
    // Still set because the reset finishes on the main queue, which this thread hasn't pumped yet.
    // Both calls have returned by now, so neither can start a reset later.
    EXPECT_TRUE(m_manager->resettingSystem());
    ASSERT_TRUE(pumpUntil([&] { return windows == 1; }));
    EXPECT_EQ(notes.count(kq::kNotificationWillResetSystem), 1u);
    EXPECT_FALSE(m_manager->resettingSystem());

    // One arriving later starts another.
    m_manager->theOtherDay();
    // The mark was cleared at the end of the first reset, so this change is taken up and the
    // window count goes from 1 to 2.
    ASSERT_TRUE(pumpUntil([&] { return windows == 2; }));
}

TEST_F(KQRDSDataManagerTest, NetworkGoingAndComingBackOverLoopbackReconnects) {
    kq::KQConnectionLifeHooks hooks;
    hooks.mainWindowVisible = [] { return true; };
    m_manager->setConnectionLifeHooks(hooks);
    // The info value is the network status: 0 for none, 1 for mobile, 2 for the kind that brings
    // the link back. The manager hears of it through the notification centre and isn't called
    // directly.
    m_center->post(std::string(kq::kNotificationNetworkHasChanged), nullptr, {{"info", 0}});
    ASSERT_TRUE(pumpUntil([&] { return !m_smart->isConnected(); }));
    EXPECT_EQ(m_manager->networkStatus(), 0);
    m_center->post(std::string(kq::kNotificationNetworkHasChanged), nullptr, {{"info", 1}});
    // A reconnect would have started from what the notice queued.
    kq::test::drainMainQueue();
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_FALSE(m_smart->isConnected()) << "a mobile network does not reconnect";
    // Goes back to 0 first, so that the reconnection is seen on the step from no network to status
    // 2 and not on one from mobile.
    m_center->post(std::string(kq::kNotificationNetworkHasChanged), nullptr, {{"info", 0}});
    m_center->post(std::string(kq::kNotificationNetworkHasChanged), nullptr, {{"info", 2}});
    ASSERT_TRUE(pumpUntil([&] { return m_smart->isConnected(); }));
    EXPECT_EQ(m_manager->networkStatus(), 2);
}

TEST_F(KQRDSDataManagerTest, SleepAndWakeMoveTheLinkOnlyOnceWorking) {
    m_center->post(std::string(kq::kNotificationWorkspaceWillSleep));
    // The link is closed at once from what the notice queued, were it closed at all.
    kq::test::drainMainQueue();
    EXPECT_TRUE(m_smart->isConnected());
    // The same sleep notice is posted before and after this line, so the different outcome is owed
    // to this flag alone.
    m_manager->setWorking(true);
    m_center->post(std::string(kq::kNotificationWorkspaceWillSleep));
    ASSERT_TRUE(pumpUntil([&] { return !m_smart->isConnected(); }));
    m_center->post(std::string(kq::kNotificationWorkspaceDidWake));
    ASSERT_TRUE(pumpUntil([&] { return m_smart->isConnected(); }));
}

TEST_F(KQRDSDataManagerTest, FailOverTakesTheBestUntriedScoredSiteUntilNoneIsLeft) {
    // The default user outlives the test, so its server is kept here and put back at the end.
    const auto saved = kq::AppUser::defaultUser().server();
    // Two sites tie at 9, one has 5 and one a measured 0. Starting from s2, the fail-over should
    // go to s3, then to s1, and never to s4.
    std::vector<std::shared_ptr<ServerHost>> sites{site("s1", 5), site("s2", 9), site("s3", 9), site("s4", 0)};
    kq::KQConnectionLifeHooks hooks;
    hooks.sitesOfDataLevel = [&](int64_t) { return sites; };
    m_manager->setConnectionLifeHooks(hooks);
    NoteLog notes(m_center);
    m_peer.closeListener();  // every new site fails to connect
    m_smart->disConnectServer();
    // The current site counts as tried once its failure is reported, which is why s2 isn't picked
    // again although nothing scores higher.
    m_smart->setServerHost(sites[1]);

    m_manager->socketReConnectToHostFailure();
    EXPECT_EQ(m_smart->serverHost()->key(), "s3");
    // Ends the attempt on the site just chosen before its failure is reported, so the next step
    // starts from a link that is down.
    m_smart->disConnectServer();
    m_manager->socketReConnectToHostFailure();
    EXPECT_EQ(m_smart->serverHost()->key(), "s1");
    m_smart->disConnectServer();
    m_manager->socketReConnectToHostFailure();
    // What is left is s4, whose score of 0 rules it out, so the host stays as it was and the
    // failure is announced.
    EXPECT_EQ(m_smart->serverHost()->key(), "s1");
    ASSERT_TRUE(pumpUntil([&] { return notes.count(kq::kNotificationReConnectFailure) == 1; }));
    // The list of failed sites is emptied when the round ends, so a later loss can try all the
    // scored sites again.
    EXPECT_TRUE(m_manager->reconnectFailureServerArray().empty());
    kq::AppUser::defaultUser().setServer(saved);
}

}  // namespace
