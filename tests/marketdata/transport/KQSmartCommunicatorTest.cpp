#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "RecordingSmartDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/MarketDataPing.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::Bytes;
using kq::Error;
using kq::KQCommunicator;
using kq::KQSmartCommunicator;
using kq::ManualClock;
using kq::ServerHost;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::fromHex;
using kq::test::pumpMainUntil;
using kq::test::RecordingSmartDelegate;
using kq::test::toHex;
using kq::test::waitUntil;
using namespace std::chrono_literals;

constexpr auto kSmartWait = 30s;
const char* const kPingHex = "0a0000001c2700000000";

std::shared_ptr<ServerHost> site(const std::string& key, const MarketDataPeer& peer) {
    auto server = ServerHost::serverWithHost(peer.host(), peer.port());
    server->setKey(key);
    return server;
}

class KQSmartCommunicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_socket = std::make_shared<KQCommunicator>("smartTolmar");
        m_smart = KQSmartCommunicator::smartWithCommunicator(m_socket, m_clock);
        m_smart->setDelegate(m_delegate);
        m_smart->setServerHost(site("A", m_peer));
    }

    void TearDown() override {
        KQSmartCommunicator::setSimulateReconnectTimeOut(false);
        m_smart.reset();
        // Whatever the chain left for the main queue finds it gone.
        kq::test::drainMainQueue();
    }

    void connect() {
        Error error;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &error)) << error.description;
        ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("connect") >= m_connects + 1; }));
        ++m_connects;
        ASSERT_TRUE(m_peer.waitForConnections(m_connects, kSmartWait));
    }

    // The peer goes away: open connections drop and new ones are refused.
    void killPeer() {
        m_peer.closeListener();
        m_peer.dropAllConnections();
    }

    // Advances the clock by one reconnect interval and waits for the try it starts to fail.
    void failedTry(int64_t expectedCount) {
        m_clock->advance(KQSmartCommunicator::kDefaultReconnectInterval);
        ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == expectedCount; }))
            << "try " << expectedCount << ", count " << m_smart->reconnectCount();
    }

    std::vector<std::string> pingHexes() const {
        std::vector<std::string> out;
        for (const auto& frame : m_peer.frames(kq::kFrameTypePing)) out.push_back(toHex(frame.wire));
        return out;
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingSmartDelegate> m_delegate = std::make_shared<RecordingSmartDelegate>();
    std::shared_ptr<KQCommunicator> m_socket;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    size_t m_connects = 0;
};

TEST_F(KQSmartCommunicatorTest, StartsIdleWithTheDefaults) {
    EXPECT_EQ(m_smart->offLine(), 0);
    EXPECT_EQ(m_smart->reconnectCount(), 0);
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_FALSE(m_smart->isPinging());
    EXPECT_EQ(m_smart->pingInterval(), 40s);
    EXPECT_EQ(m_smart->reconnectInterval(), 4s);
    EXPECT_EQ(m_smart->reconnectTryTimeOut(), 1.0);
    EXPECT_EQ(m_smart->maxReconnectTries(), 30);
    EXPECT_EQ(m_smart->comm(), m_socket);
    // The endpoint record reaches the socket communicator.
    EXPECT_EQ(m_socket->host(), m_peer.host());
    EXPECT_EQ(m_socket->port(), m_peer.port());
    EXPECT_EQ(m_smart->serverHost()->key(), "A");
}

TEST_F(KQSmartCommunicatorTest, PingsAtOnceThenEveryInterval) {
    connect();
    EXPECT_EQ(m_smart->offLine(), 1);
    m_smart->startPingTimer();
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 1, kSmartWait));
    EXPECT_EQ(pingHexes(), (std::vector<std::string>{kPingHex}));

    m_clock->advance(40s);
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 2, kSmartWait));
    m_clock->advance(40s);
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 3, kSmartWait));
    EXPECT_EQ(pingHexes(), (std::vector<std::string>(3, kPingHex)));

    // Starting again replaces the keep-alive: another ping at once, and one timer left on the clock.
    m_smart->startPingTimer();
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 4, kSmartWait));
    EXPECT_EQ(m_clock->pendingCount(), 1u);
    m_smart->stopPingTimer();
    EXPECT_FALSE(m_smart->isPinging());
    EXPECT_EQ(m_clock->pendingCount(), 0u);
}

TEST_F(KQSmartCommunicatorTest, PassesFramesOnAtOnceAndEventsOnTheMainQueue) {
    connect();
    const Bytes frame = FrameBuilder(11009).hex("0102").build();
    m_peer.pushToAll(frame);
    ASSERT_TRUE(waitUntil([&] { return m_delegate->frames().size() == 1; }));
    EXPECT_EQ(m_delegate->frames()[0], frame);
    EXPECT_EQ(m_delegate->framesOnMain(), 0u);
    EXPECT_FALSE(m_delegate->eventsOffMain());
}

TEST_F(KQSmartCommunicatorTest, ALossReconnectsWhenThePeerComesBack) {
    connect();
    m_smart->startPingTimer();
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 1, kSmartWait));

    killPeer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("willReconnect") == 1; }));
    EXPECT_EQ(m_delegate->events(), (std::vector<std::string>{"connect", "loss", "willReconnect"}));
    EXPECT_FALSE(m_smart->isPinging());
    EXPECT_TRUE(m_smart->isReconnecting());
    // The first try runs at once, the next ones on the interval.
    ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == 1; }));
    failedTry(2);

    std::string error;
    ASSERT_TRUE(m_peer.reopenListener(&error)) << error;
    const size_t accepted = m_peer.acceptedCount();
    m_clock->advance(4s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    EXPECT_TRUE(m_smart->isConnected());
    EXPECT_TRUE(m_peer.waitForConnections(accepted + 1, kSmartWait));
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(m_smart->reconnectCount(), 0);
    EXPECT_EQ(m_smart->offLine(), 1);
    // The keep-alive waits for the next log-in.
    EXPECT_FALSE(m_smart->isPinging());
    EXPECT_EQ(m_delegate->count("loss"), 1u);
    EXPECT_EQ(m_delegate->count("failure"), 0u);
}

TEST_F(KQSmartCommunicatorTest, GivesUpOnceAfterThirtyFailedTries) {
    connect();
    killPeer();
    ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == 1; }));
    for (int64_t tries = 2; tries <= 30; ++tries) {
        failedTry(tries);
    }
    EXPECT_EQ(m_delegate->count("failure"), 0u);
    m_clock->advance(4s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("failure") == 1; }));
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(m_smart->reconnectCount(), 0);
    // Given up, not given up on request.
    EXPECT_EQ(m_smart->offLine(), 1);

    // Nothing more follows, however long the clock runs.
    m_clock->advance(120s);
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    // What the link told its delegate is on the main queue: drained, nothing more is on its way.
    kq::test::drainMainQueue();
    EXPECT_EQ(m_delegate->count("failure"), 1u);
    EXPECT_EQ(m_delegate->count("willReconnect"), 1u);
    EXPECT_EQ(m_delegate->count("loss"), 1u);
    EXPECT_EQ(m_delegate->count("didReconnect"), 0u);
}

TEST_F(KQSmartCommunicatorTest, ARequestedDisconnectNeverReconnects) {
    connect();
    m_smart->startPingTimer();
    EXPECT_TRUE(m_smart->disConnectServer());
    EXPECT_EQ(m_smart->offLine(), 0);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("disconnect") == 1; }));
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_FALSE(m_smart->isPinging());
    const size_t accepted = m_peer.acceptedCount();
    m_clock->advance(60s);
    // reconnectServer() respects the request; only reconnectServerAnyWay() overrides it.
    m_smart->reconnectServer();
    EXPECT_FALSE(m_smart->isReconnecting());
    kq::test::drainMainQueue();
    EXPECT_EQ(m_delegate->count("willReconnect"), 0u);
    EXPECT_EQ(m_peer.acceptedCount(), accepted);

    m_smart->reconnectServerAnyWay();
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    EXPECT_EQ(m_smart->offLine(), 1);
}

TEST_F(KQSmartCommunicatorTest, ADisconnectRequestedWhileReconnectingStopsIt) {
    connect();
    killPeer();
    ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == 1; }));
    m_smart->disConnectServer();
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(m_smart->reconnectCount(), 0);
    std::string error;
    ASSERT_TRUE(m_peer.reopenListener(&error)) << error;
    const size_t accepted = m_peer.acceptedCount();
    m_clock->advance(40s);
    EXPECT_EQ(m_peer.acceptedCount(), accepted);
    EXPECT_FALSE(m_smart->isConnected());
}

TEST_F(KQSmartCommunicatorTest, SimulatedDisconnectComesBackThroughReconnection) {
    connect();
    m_smart->simulateDisConnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("connect") == 2; }));
    auto events = m_delegate->events();
    ASSERT_EQ(events.size(), 5u);
    // The new link's own event and the decorator's report may come in either order.
    std::sort(events.begin() + 3, events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "disconnect", "willReconnect", "connect",
                                                "didReconnect"}));
    EXPECT_TRUE(m_smart->isConnected());
    EXPECT_TRUE(m_peer.waitForConnections(2, kSmartWait));

    // While down and not reconnecting, it starts reconnection itself.
    m_smart->disConnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("disconnect") == 2; }));
    m_smart->simulateDisConnectServer();
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 2; }));
    EXPECT_TRUE(m_peer.waitForConnections(3, kSmartWait));
}

TEST_F(KQSmartCommunicatorTest, ChangeServerMovesByKeyOnly) {
    MarketDataPeer other;
    std::string error;
    ASSERT_TRUE(other.start(&error)) << error;
    connect();

    // Same key, another address: the same site, nothing happens.
    m_smart->changeServer(site("A", other));
    EXPECT_TRUE(m_smart->isConnected());
    EXPECT_EQ(m_socket->port(), m_peer.port());

    m_smart->changeServer(site("B", other));
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    EXPECT_TRUE(m_smart->isConnected());
    EXPECT_TRUE(other.waitForConnections(1, kSmartWait));
    EXPECT_EQ(m_smart->serverHost()->key(), "B");
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kSmartWait));

    // While reconnecting it only replaces the endpoint: the next try goes there.
    other.closeListener();
    other.dropAllConnections();
    ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == 1; }));
    m_smart->changeServer(site("A", m_peer));
    EXPECT_EQ(m_socket->port(), m_peer.port());
    const size_t accepted = m_peer.acceptedCount();
    m_clock->advance(4s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 2; }));
    EXPECT_TRUE(m_peer.waitForConnections(accepted + 1, kSmartWait));
}

TEST_F(KQSmartCommunicatorTest, SimulatedReconnectTimeOutTriesNothingAndTurnsOff) {
    m_smart->setMaxReconnectTries(3);
    m_smart->setReconnectTryTimeOut(0.01);
    connect();
    KQSmartCommunicator::setSimulateReconnectTimeOut(true);
    m_smart->simulateDisConnectServer();
    ASSERT_TRUE(waitUntil([&] { return m_smart->reconnectCount() == 1; }));
    failedTry(2);
    failedTry(3);
    m_clock->advance(4s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("failure") == 1; }));
    EXPECT_EQ(m_peer.acceptedCount(), 1u);
    EXPECT_FALSE(KQSmartCommunicator::simulateReconnectTimeOut());
}

TEST_F(KQSmartCommunicatorTest, APingWhileDownSendsNothingAndStartsNothing) {
    m_smart->startPingTimer();
    ASSERT_TRUE(waitUntil([&] { return m_delegate->pingRequests() == 1; }));
    m_clock->advance(40s);
    ASSERT_TRUE(waitUntil([&] { return m_delegate->pingRequests() == 2; }));
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(m_peer.acceptedCount(), 0u);
}

TEST_F(KQSmartCommunicatorTest, ADroppedChainStopsTickingAndTellsNobody) {
    connect();
    m_smart->startPingTimer();
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 1, kSmartWait));
    m_smart.reset();
    m_socket.reset();
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kSmartWait));
    m_clock->advance(80s);
    EXPECT_EQ(m_clock->pendingCount(), 0u) << "a timer of the dropped chain still waits";
    kq::test::drainMainQueue();
    EXPECT_EQ(m_peer.frames(kq::kFrameTypePing).size(), 1u);
    EXPECT_EQ(m_delegate->count("loss") + m_delegate->count("disconnect"), 0u);
}

}  // namespace

namespace {

TEST_F(KQSmartCommunicatorTest, ABadHeadMidStreamReconnectsOnceAndReadsOn) {
    connect();
    const size_t accepted = m_peer.acceptedCount();
    const Bytes before = FrameBuilder(11009).hex("01").build();
    const Bytes bad = FrameBuilder::withLength(0, 200);
    const Bytes lost = FrameBuilder(11009).hex("02").build();
    Bytes write = before;
    write.insert(write.end(), bad.begin(), bad.end());
    write.insert(write.end(), lost.begin(), lost.end());
    m_peer.pushToAll(write);

    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    ASSERT_TRUE(m_peer.waitForConnections(accepted + 1, kSmartWait));
    ASSERT_TRUE(m_peer.waitForOpenConnectionsAtMost(1, kSmartWait));
    const Bytes after = FrameBuilder(11009).hex("03").build();
    m_peer.pushToAll(after);
    ASSERT_TRUE(waitUntil([&] { return m_delegate->frames().size() == 2; }));
    EXPECT_EQ(m_delegate->frames(), (std::vector<Bytes>{before, after}));

    // Exactly one loss and one reconnect.
    kq::test::drainMainQueue();
    EXPECT_EQ(m_delegate->count("loss"), 1u);
    EXPECT_EQ(m_delegate->count("willReconnect"), 1u);
    EXPECT_EQ(m_delegate->count("didReconnect"), 1u);
    EXPECT_EQ(m_peer.acceptedCount(), accepted + 1);
    EXPECT_TRUE(m_smart->isConnected());
}

TEST_F(KQSmartCommunicatorTest, LinkSilentForPingIntervalsIsLostAndReconnected) {
    EXPECT_EQ(m_smart->receiveWatchdogIntervals(), 3);
    m_peer.reply(kq::kFrameTypePing, kq::MarketDataPing::frame());
    connect();
    m_smart->startPingTimer();
    ASSERT_TRUE(waitUntil([&] { return m_delegate->frames().size() == 1; }));

    // A server that answers its pings is never taken for dead, however long the link stays up.
    for (size_t answered = 2; answered <= 6; ++answered) {
        m_clock->advance(40s);
        ASSERT_TRUE(waitUntil([&] { return m_delegate->frames().size() == answered; }));
    }

    // Now it takes the pings and answers nothing.
    m_peer.setStalled(true);
    const size_t accepted = m_peer.acceptedCount();
    const size_t pings = m_peer.frames(kq::kFrameTypePing).size();
    for (size_t silent = 1; silent <= 2; ++silent) {
        m_clock->advance(40s);
        ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, pings + silent, kSmartWait));
    }
    kq::test::drainMainQueue();
    EXPECT_EQ(m_delegate->count("loss"), 0u);
    EXPECT_TRUE(m_smart->isConnected());

    m_clock->advance(40s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("didReconnect") == 1; }));
    EXPECT_EQ(m_delegate->count("loss"), 1u);
    EXPECT_TRUE(m_peer.waitForConnections(accepted + 1, kSmartWait));
    EXPECT_TRUE(m_smart->isConnected());
    EXPECT_EQ(m_smart->offLine(), 1);
}

// Only the delegate knows what its frames show: those it takes as no answer (a transfer's that already ended)
// leave the link as silent as no frames at all, and three ping intervals of them are a lost link.
TEST_F(KQSmartCommunicatorTest, OnlyFramesTheDelegateTakesAsAnAnswerKeepTheLinkUp) {
    struct Case {
        const char* what;
        bool showsLife;
    };
    const Case cases[] = {{"frames that answer", true}, {"frames of an ended exchange", false}};
    connect();
    m_smart->startPingTimer();
    // The keep-alive's first ping goes at once: counted before the intervals are.
    ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, 1, kSmartWait));
    const Bytes push = FrameBuilder(11009).hex("0102").build();
    const auto pushed = [&] {
        const size_t frames = m_delegate->frames().size();
        m_peer.pushToAll(push);
        return waitUntil([&] { return m_delegate->frames().size() == frames + 1; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case counts from a frame that answered.
        m_delegate->setShowsLife({});
        ASSERT_TRUE(pushed());
        m_delegate->setShowsLife([showsLife = c.showsLife](const Bytes&) { return showsLife; });
        const size_t pings = m_peer.frames(kq::kFrameTypePing).size();
        for (size_t interval = 1; interval <= 3; ++interval) {
            ASSERT_TRUE(pushed());
            m_clock->advance(40s);
            if (interval < 3 || c.showsLife) {
                ASSERT_TRUE(m_peer.waitForFrames(kq::kFrameTypePing, pings + interval, kSmartWait));
            }
        }
        if (c.showsLife) {
            kq::test::drainMainQueue();
            EXPECT_EQ(m_delegate->count("loss"), 0u);
            EXPECT_TRUE(m_smart->isConnected());
        } else {
            ASSERT_TRUE(pumpMainUntil([&] { return m_delegate->count("loss") == 1; }));
        }
    }
}

}  // namespace

namespace {

// Logs in, as the data service does, on every reconnection.
class LoggingInDelegate : public RecordingSmartDelegate {
public:
    std::function<void()> logIn;
    void socketDidReconnectToHost() override {
        RecordingSmartDelegate::socketDidReconnectToHost();
        if (logIn) logIn();
    }
};

// The log-in the data service sends on every reconnection (record A), and the server's log-in side.
constexpr int16_t kLoginType = kq::VEZLoginRequest::kMessageTypes[0];

kq::Bytes loginFrame() {
    kq::VEZLoginRequest request;
    request.setLoginType(0);
    request.setUserName("demo");
    request.setUserPassword("demo1234");
    return request.toData();
}

// A server that breaks every connection right after it has answered its log-in: each link the reconnection
// brings back is one more failed try of the same reconnection, so the server sees a log-in each reconnect
// interval (the pace the notice names), the count grows to its bound and the failure comes once, about 120 s
// on. A link that has stood is another matter: its loss is tried again at once.
TEST_F(KQSmartCommunicatorTest, LinksBrokenAfterLogInAreTriedAtTheIntervalsPace) {
    auto delegate = std::make_shared<LoggingInDelegate>();
    const Bytes login = loginFrame();
    delegate->logIn = [this, login] { m_smart->sendData(login, kLoginType); };
    m_smart->setDelegate(delegate);
    kq::peers::MarketDataLoginScript server;
    server.passwords = {{"demo", "demo1234"}};
    server.loginState = 1;
    server.install(m_peer);
    m_peer.dropAfter(kLoginType);
    const auto logins = [&] { return m_peer.frames(kLoginType).size(); };

    Error error;
    ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &error)) << error.description;
    m_smart->sendData(login, kLoginType);
    // The user's link had not stood either, but no reconnection brought it: its loss is tried at once, and
    // that link is the first the reconnection brings back.
    ASSERT_TRUE(pumpMainUntil(
        [&] {
            return logins() == 2 && m_smart->reconnectCount() == 1 && m_smart->isReconnecting() &&
                   m_clock->pendingCount() >= 1;
        },
        kSmartWait));

    const auto interval = std::chrono::duration_cast<std::chrono::seconds>(m_smart->reconnectInterval());
    ASSERT_EQ(interval, 4s);
    // Each second settles before the next: one log-in more at each interval, none between; after 30 tries in
    // all, about 120 s after the first loss, the failure once.
    for (int64_t second = 1; second <= 120; ++second) {
        m_clock->advance(1s);
        const auto tries = static_cast<size_t>(std::min<int64_t>(second / interval.count(), 29));
        ASSERT_TRUE(pumpMainUntil(
            [&] {
                if (second == 120) return delegate->count("failure") == 1;
                return logins() == 2 + tries &&
                       m_smart->reconnectCount() == static_cast<int64_t>(1 + tries) &&
                       m_smart->isReconnecting() && m_clock->pendingCount() >= 1;
            },
            kSmartWait))
            << "at " << second << " s: " << logins() << " log-ins, count " << m_smart->reconnectCount();
        if (second == 60) {
            EXPECT_LE(logins(), 2u + 60u / 4u) << "counted at the server";
        }
        if (second < 120) {
            EXPECT_EQ(delegate->count("failure"), 0u);
        }
    }
    ASSERT_TRUE(pumpMainUntil([&] { return delegate->count("failure") == 1; }, kSmartWait));
    EXPECT_EQ(logins(), 2u + 29u);
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(m_smart->reconnectCount(), 0);

    // A link that stands past its time: its loss is tried again at once, the clock never moved.
    m_peer.clearScript();
    m_smart->reconnectServerAnyWay();
    ASSERT_TRUE(pumpMainUntil([&] { return logins() == 32 && m_smart->isConnected(); }, kSmartWait));
    m_clock->advance(KQSmartCommunicator::kMinLinkLifetime);
    const size_t reconnects = delegate->count("didReconnect");
    m_peer.dropAllConnections();
    ASSERT_TRUE(pumpMainUntil(
        [&] { return delegate->count("didReconnect") == reconnects + 1 && logins() == 33; }, kSmartWait));
    // Every one of them a log-in the server took: the right account and password.
    for (const auto& frame : m_peer.frames(kLoginType)) {
        EXPECT_EQ(server.stateForRecordA(frame.wire), 1);
    }
}

}  // namespace
