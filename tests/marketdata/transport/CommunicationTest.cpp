/*
 * Drives a Communication client against a local MarketDataPeer and checks framing, pings, drop
 * states, reconnection, server changes and teardown. Bytes pushed by the peer come back as whole
 * frames in the recorder, which also logs each connection event under a name such as
 * "disconnect:0". The number there is the drop state: 0 for a lost link, 1 for a requested drop,
 * and it decides whether reconnectServer() does anything. Events arrive asynchronously, so tests
 * wait on the recorder or the peer before they assert. Intervals run on a manual clock in the
 * fixture's tests, so seconds pass only when a test advances it.
 */
#include <gtest/gtest.h>

#include "LegacyRecorder.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/Communication.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using kq::Bytes;
using kq::Communication;
using kq::MainQueue;
using kq::ManualClock;
using kq::ServerHost;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::fromHex;
using kq::test::kEventWait;
using kq::test::LegacyRecorder;
using kq::test::pumpMainUntil;
using kq::test::toHex;
using kq::test::waitUntil;
using namespace std::chrono_literals;

// The key names the site and is independent of host and port: two endpoints on different ports
// with the same key count as one site to changeServer().
std::shared_ptr<ServerHost> endpoint(const MarketDataPeer& peer, std::string key) {
    auto server = ServerHost::serverWithHost(peer.host(), peer.port());
    server->setKey(std::move(key));
    return server;
}

std::vector<std::string> hexes(const std::vector<Bytes>& frames) {
    std::vector<std::string> out;
    for (const auto& frame : frames) out.push_back(toHex(frame));
    return out;
}

// Timer ticks run on the main queue, which this (the first) thread drains (pumpMainUntil).
class CommunicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_peer.start());
        m_comm = Communication::create("mainComm", m_clock);
        m_comm->setDelegate(m_recorder);
        m_comm->setServerHost(endpoint(m_peer, "site-a"));
    }

    // Connects and returns the peer's id of the connection.
    MarketDataPeer::ConnectionId connect() {
        // Events of earlier links stay in the recorder, so the wait below looks for a rise in the
        // count, not for the event's mere presence. Both event names count as a successful
        // connection.
        const size_t before = m_recorder->count("connect") + m_recorder->count("reconnected");
        EXPECT_TRUE(m_comm->connectServer(3));
        EXPECT_TRUE(waitUntil(
            [&] { return m_recorder->count("connect") + m_recorder->count("reconnected") > before; }));
        EXPECT_TRUE(m_comm->isConnected());
        // The peer may register the connection later than the client reports it, so this waits
        // before asking for the id.
        EXPECT_TRUE(waitUntil([&] { return m_peer.openConnectionCount() > 0; }));
        const auto open = m_peer.openConnections();
        return open.empty() ? 0 : open.back();
    }

    // Waits until the reader has dealt with every byte pushed so far.
    bool readerCaughtUp(uint64_t bytesPushed) {
        return waitUntil(
            [&] { return m_comm->receivedByteCount() >= bytesPushed && m_comm->dataBuffer().empty(); });
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    MarketDataPeer m_peer;
    std::shared_ptr<LegacyRecorder> m_recorder = std::make_shared<LegacyRecorder>();
    // Declared last and so destroyed first: the fixture gives up the client while the peer,
    // recorder and clock still exist.
    std::shared_ptr<Communication> m_comm;
};

TEST_F(CommunicationTest, CutsFramesOfAnyLengthFromOneWrite) {
    const auto id = connect();
    const Bytes good = FrameBuilder(5001).i32(7).build();
    // The head is a little-endian four-byte length and a two-byte type: 06000000 is 6 and 6400 is
    // 100. The length counts the head itself, so this frame has no body and is the shortest
    // possible.
    const Bytes bare = fromHex("06000000 6400");
    Bytes write = bare;
    write.insert(write.end(), good.begin(), good.end());
    write.insert(write.end(), good.begin(), good.end());
    ASSERT_TRUE(m_peer.push(id, write));
    ASSERT_TRUE(m_recorder->waitForFrames(3));
    EXPECT_EQ(hexes(m_recorder->frames()), hexes({bare, good, good}));
}

TEST_F(CommunicationTest, ABadHeadDropsTheLinkAsLost) {
    const Bytes good = FrameBuilder(5001).i32(7).build();
    // Each case spoils one field of the head: types 99 and 0x8000 (-32768 as a signed 16-bit
    // number), and lengths 0 and 921601. The other field stays acceptable in the hex cases, 8913
    // being type 5001.
    const std::pair<const char*, Bytes> cases[] = {
        {"type 99", fromHex("06000000 6300")},
        {"length 0", fromHex("00000000 8913")},
        {"length 921601", FrameBuilder::withLength(921601, 5001)},
        {"negative type", fromHex("06000000 0080")},
    };
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        // Without this, the waits below would be met at once by the previous case's drop and
        // frame.
        m_recorder->clear();
        const auto id = connect();
        // Makes the coming drop count as lost; otherwise the client would report it as
        // "disconnect:1" in the first case.
        m_comm->reset();
        // The frame before the bad head arrives; the one behind it goes with the stream.
        Bytes write = good;
        write.insert(write.end(), bad.begin(), bad.end());
        write.insert(write.end(), good.begin(), good.end());
        ASSERT_TRUE(m_peer.push(id, write));
        ASSERT_TRUE(m_recorder->waitFor("disconnect:0"));
        EXPECT_FALSE(m_comm->isConnected());
        // The next case must not start while the peer still lists this link, or connect() could
        // return the id of the old one.
        EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kEventWait));
        ASSERT_TRUE(m_recorder->waitForFrames(1));
        EXPECT_EQ(hexes(m_recorder->frames()), hexes({good}));
    }
}

TEST_F(CommunicationTest, FrameSplitOverReadsIsDeliveredOnceComplete) {
    const auto id = connect();
    const Bytes frame = FrameBuilder(5001).bytes(Bytes(3000, 0x5a)).build();
    // The first piece ends after 3 bytes, inside the four-byte length, so the reader has to wait
    // before it even knows how long the frame is.
    ASSERT_TRUE(m_peer.push(id, frame, {3, 1000, 2999}));
    ASSERT_TRUE(m_recorder->waitForFrames(1));
    EXPECT_EQ(hexes(m_recorder->frames()), hexes({frame}));
}

TEST_F(CommunicationTest, WritesFramesAndPingsOnItsOwnInterval) {
    connect();
    m_comm->writeData(FrameBuilder(5001).i32(1).build());
    ASSERT_TRUE(m_peer.waitForFrames(5001, 1, kEventWait));

    m_comm->ping();
    EXPECT_TRUE(m_comm->isPinging());
    // One second short of the 45 s interval: no ping may be due yet. The 5003 frame written below
    // then serves as a marker, since a ping sent earlier would have reached the peer before it.
    m_clock->advance(44s);
    // A tick that fell due is on the main queue by now, and its write goes out before the next one.
    MainQueue::shared().drain();
    m_comm->writeData(FrameBuilder(5003).build());
    ASSERT_TRUE(m_peer.waitForFrames(5003, 1, kEventWait));
    EXPECT_TRUE(m_peer.frames(10012).empty());
    m_clock->advance(1s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_peer.frames(10012).size() == 1; }));
    m_clock->advance(45s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_peer.frames(10012).size() == 2; }));
    EXPECT_EQ(toHex(m_peer.frames(10012)[0].body), "00000000");

    // The disconnect event ends the pings.
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:1"));
    EXPECT_FALSE(m_comm->isPinging());
}

TEST_F(CommunicationTest, DropStates) {
    // A fresh link counts every drop as asked for until reset().
    connect();
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:1"));
    EXPECT_EQ(m_comm->userData(), Communication::kDropRequested);

    m_comm->reset();
    connect();
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:0"));

    // No reset() is needed here: the lost state set before the previous connection carries over,
    // and a simulated drop is reported as lost too, making the second "disconnect:0".
    connect();
    m_comm->simulateDisConnectServer();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:0", 2));

    connect();
    m_comm->disconnectServer();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:1", 2));
    EXPECT_FALSE(m_comm->isConnected());
    // After a requested drop only the any-way form reconnects.
    m_comm->reconnectServer();
    EXPECT_FALSE(m_comm->isReconnecting());
    m_comm->reconnectServerAnyWay();
    ASSERT_TRUE(m_recorder->waitFor("reconnected"));
    // Exactly one announcement shows that the plain reconnectServer() above did not start an
    // attempt of its own.
    EXPECT_EQ(m_recorder->count("willReconnect:0"), 1u);
    EXPECT_TRUE(waitUntil([&] { return !m_comm->isReconnecting(); }));
}

TEST_F(CommunicationTest, ConnectWhileConnectedDropsTheLink) {
    connect();
    EXPECT_FALSE(m_comm->connectServer(3));
    ASSERT_TRUE(m_recorder->waitFor("disconnect:1"));
    EXPECT_FALSE(m_comm->isConnected());

    m_comm->setServerHost(nullptr);
    EXPECT_FALSE(m_comm->connectServer(3));
}

TEST_F(CommunicationTest, ReconnectsAfterALostLink) {
    // As the session proxy does: a loss (state 0) starts reconnection.
    m_recorder->onDisconnect = [](int32_t state, Communication& comm) {
        if (state == Communication::kDropLost)
            comm.reconnectServer();
    };
    m_comm->reset();
    connect();
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("reconnected"));
    EXPECT_EQ(m_recorder->events(),
              (std::vector<std::string>{"connect", "disconnect:0", "willReconnect:0", "reconnected"}));
    EXPECT_TRUE(m_comm->isConnected());
    EXPECT_TRUE(waitUntil([&] { return !m_comm->isReconnecting(); }));
    // A successful reconnection sets the count back to zero, so a later loss gets the full number
    // of attempts again.
    EXPECT_EQ(m_comm->reconnectCount(), 0);
}

TEST_F(CommunicationTest, GivesUpAfterFifteenAttemptsAndMovesToAnotherServer) {
    for (const bool offersChange : {true, false}) {
        SCOPED_TRACE(offersChange ? "delegate changes server" : "delegate does not");
        MarketDataPeer spare;
        ASSERT_TRUE(spare.start());
        m_recorder->clear();
        m_recorder->offersChange = offersChange;
        m_recorder->onChange = [&] {
            m_comm->changeServer(endpoint(spare, "site-b"));
            m_comm->reconnectServer();
        };
        m_peer.closeListener();
        // Needed in both rounds: the first starts from a fresh client and the second after
        // disconnectServer(), and in the requested state reconnectServer() would do nothing.
        m_comm->reset();

        const auto started = m_clock->now();
        m_comm->reconnectServer();
        // The first attempt runs at once, the others 4 s apart; each refused one ends with a drop.
        for (size_t attempt = 1; attempt <= 15; ++attempt) {
            // Each attempt must have failed before the clock moves on, so that one advance of 4 s
            // triggers just one further attempt.
            ASSERT_TRUE(pumpMainUntil([&] { return m_recorder->count("disconnect:0") >= attempt; }))
                << attempt;
            if (attempt < 15)
                m_clock->advance(4s);
        }
        EXPECT_EQ(m_comm->reconnectCount(), 15);
        // Attempt 15 ran at 14 x 4 = 56 s. The tick at 60 s makes no sixteenth attempt but
        // delivers the verdict, which is why the drop count below is still 15.
        m_clock->advance(4s);
        const std::string verdict = offersChange ? "change" : "failure";
        ASSERT_TRUE(pumpMainUntil([&] { return m_recorder->count(verdict) == 1; }));
        EXPECT_EQ(m_clock->now() - started, 60s);
        EXPECT_EQ(m_recorder->count("disconnect:0"), 15u);

        if (offersChange) {
            ASSERT_TRUE(m_recorder->waitFor("reconnected"));
            EXPECT_EQ(m_comm->serverHost()->key(), "site-b");
            EXPECT_TRUE(spare.waitForConnections(1, kEventWait));
            // The spare is destroyed at the end of this round, so the link to it is closed on
            // request first and not left to be lost.
            m_comm->disconnectServer();
            ASSERT_TRUE(m_recorder->waitFor("disconnect:1"));
        } else {
            EXPECT_FALSE(m_comm->isReconnecting());
            EXPECT_EQ(m_comm->userData(), Communication::kDropLost);
        }
        m_comm->setServerHost(endpoint(m_peer, "site-a"));
        ASSERT_TRUE(m_peer.reopenListener());
    }
}

TEST_F(CommunicationTest, ChangeServerMovesOnlyToAnotherSite) {
    MarketDataPeer spare;
    ASSERT_TRUE(spare.start());
    m_recorder->onDisconnect = [](int32_t state, Communication& comm) {
        if (state == Communication::kDropLost)
            comm.reconnectServer();
    };
    connect();

    // Another port but the same key: the client keeps both its server and its link.
    auto sameSite = endpoint(spare, "site-a");
    m_comm->changeServer(sameSite);
    EXPECT_EQ(m_comm->serverHost()->port(), m_peer.port());
    EXPECT_TRUE(m_comm->isConnected());

    // A new key makes the client drop the link as lost although reset() was never called. The
    // handler above answers that state with reconnectServer(), which then dials the spare.
    m_comm->changeServer(endpoint(spare, "site-b"));
    ASSERT_TRUE(m_recorder->waitFor("reconnected"));
    EXPECT_TRUE(spare.waitForConnections(1, kEventWait));
    EXPECT_EQ(m_recorder->count("disconnect:0"), 1u);
    // Before the spare goes away, or its loss would start reconnecting.
    m_comm->disconnectServer();
    ASSERT_TRUE(m_recorder->waitFor("disconnect:1"));
}

TEST_F(CommunicationTest, KilledReaderDeliversNothingUntilMadeLive) {
    const auto id = connect();
    m_comm->killComm();
    EXPECT_TRUE(m_comm->isStopRead());
    const Bytes frame = FrameBuilder(5001).build();
    ASSERT_TRUE(m_peer.push(id, frame));
    // Waiting for the byte count proves that the bytes were read and discarded. It also keeps the
    // order: had the client been made live earlier, this frame could have been delivered.
    ASSERT_TRUE(waitUntil([&] { return m_comm->receivedByteCount() >= frame.size(); }));
    EXPECT_TRUE(m_comm->dataBuffer().empty());

    m_comm->makeCommLive();
    EXPECT_FALSE(m_comm->isStopRead());
    ASSERT_TRUE(m_peer.push(id, frame));
    ASSERT_TRUE(m_recorder->waitForFrames(1));
    // A single frame means the one pushed while the reader was killed was not kept for later.
    EXPECT_EQ(hexes(m_recorder->frames()), hexes({frame}));
}

TEST_F(CommunicationTest, DroppedClientTellsNoOne) {
    connect();
    // This resets the shared pointer, giving up the test's hold on the client; it is not
    // Communication::reset(). The link closes, but the delegate hears nothing of it.
    m_comm.reset();
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kEventWait));
    EXPECT_EQ(m_recorder->count("disconnect:1"), 0u);
}

}  // namespace

namespace {

// Lets go of the client from inside its own events, as an owner torn down by one of them would.
class DroppingRecorder : public kq::CommunicationDelegate {
public:
    void hold(std::shared_ptr<Communication> comm) {
        std::lock_guard lock(m_mutex);
        m_comm = std::move(comm);
    }
    // The test has let go of its own hold: the recorder's is the last.
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    void socketDidConnectToHost(Communication&) override {
        {
            std::unique_lock lock(m_mutex);
            // Holds the connect event back until the test's own pointer is gone, so that drop()
            // gives up the last hold outside the event itself. The wait is bounded, so a failed
            // test cannot hang here.
            m_changed.wait_for(lock, kEventWait, [&] { return m_released; });
        }
        drop();
    }
    void onReceiveData(const Bytes&) override {}
    bool waitDropped() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kEventWait, [&] { return m_dropped; });
    }

private:
    void drop() {
        std::shared_ptr<Communication> last;
        {
            std::lock_guard lock(m_mutex);
            // Moved out under the lock but released after it, so that a client destroyed here is
            // never torn down while m_mutex is held.
            last = std::move(m_comm);
        }
        last.reset();
        {
            std::lock_guard lock(m_mutex);
            // Set only after the pointer is released, so waitDropped() returning true means the
            // recorder no longer holds the client.
            m_dropped = true;
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<Communication> m_comm;  // guarded by m_mutex
    bool m_released = false;                // guarded by m_mutex
    bool m_dropped = false;                 // guarded by m_mutex
};

TEST(CommunicationLifetimeTest, MayBeDroppedFromItsOwnSocketQueue) {
    MarketDataPeer peer;
    ASSERT_TRUE(peer.start());
    auto recorder = std::make_shared<DroppingRecorder>();
    std::weak_ptr<Communication> watch;
    {
        auto comm = Communication::create("mainComm");
        comm->setDelegate(recorder);
        comm->setServerHost(endpoint(peer, "site-a"));
        // Must precede connectServer(): the connect event may come at once, and drop() would
        // otherwise have nothing to let go of.
        recorder->hold(comm);
        // Observes the client's end without prolonging its life.
        watch = comm;
        ASSERT_TRUE(comm->connectServer(3));
    }
    recorder->release();
    ASSERT_TRUE(recorder->waitDropped());
    // The event's own hold on the client is the very last.
    EXPECT_TRUE(waitUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(peer.waitForOpenConnectionsAtMost(0, kEventWait));
}

}  // namespace
