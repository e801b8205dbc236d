/*
 * Drives a KQCommunicator over real sockets against peers run by the test, and checks what its
 * delegate hears. The fixture starts a MarketDataPeer, points the communicator at it and records
 * events; a test connects, lets the peer push bytes or drop the link, then waits for frames or
 * disconnects to be counted. Frames reach the delegate on a reader thread while connects and
 * disconnects come from the socket queue, so tests wait on conditions before they assert. The last
 * part destroys the communicator from inside its own events and from an unrelated thread.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "net/FramedLink.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using kq::Bytes;
using kq::Error;
using kq::KQCommunicator;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::peers::SilentListener;
using kq::test::fromHex;
using kq::test::RecordingDelegate;
using kq::test::toHex;
using kq::test::waitUntil;
using namespace std::chrono_literals;

// A ceiling, not a delay: waits with a predicate return as soon as it holds, so the full time is
// spent just when something has failed.
constexpr auto kWait = 30s;

// Frames are compared as hex strings, so a mismatch prints readable bytes.
std::vector<std::string> frameHexes(const std::vector<Bytes>& frames) {
    std::vector<std::string> out;
    for (const auto& frame : frames) out.push_back(toHex(frame));
    return out;
}

class KQCommunicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test runs against a peer that did
        // not start.
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_comm = std::make_unique<KQCommunicator>("smartTolmar");
        m_comm->setDelegate(m_delegate);
        m_comm->setEndpoint(m_peer.host(), m_peer.port());
    }

    // Connects and returns the peer's id of the new connection.
    MarketDataPeer::ConnectionId connect() {
        // Taken before connecting, so the wait below is for one more accept than earlier
        // connections of the same test have made.
        const size_t before = m_peer.acceptedCount();
        Error error;
        // EXPECT rather than ASSERT, because the fatal macros can only be used in functions
        // returning void. After a failure the method therefore goes on and may return 0.
        EXPECT_TRUE(m_comm->connectServerWithTimeOut(3, &error)) << error.description;
        EXPECT_FALSE(error.isSet());
        EXPECT_TRUE(m_peer.waitForConnections(before + 1, kWait));
        // The newest connection is taken to be the last in the list. Tests that reconnect rely on
        // this to push to the new link and not to an old one.
        const auto open = m_peer.openConnections();
        return open.empty() ? 0 : open.back();
    }

    // Waits until the reader has dealt with every byte pushed so far.
    bool readerCaughtUp(uint64_t bytesPushed) {
        return waitUntil(
            [&] { return m_comm->receivedByteCount() >= bytesPushed && m_comm->dataBuffer().empty(); });
    }

    // Members are destroyed in reverse order: the communicator goes first, while its delegate and
    // the peer still exist. Keep m_comm last.
    MarketDataPeer m_peer;
    std::shared_ptr<RecordingDelegate> m_delegate = std::make_shared<RecordingDelegate>();
    std::unique_ptr<KQCommunicator> m_comm;
};

TEST_F(KQCommunicatorTest, StartsIdleWithTheDefaultBounds) {
    EXPECT_EQ(m_comm->queueName(), "smartTolmar");
    EXPECT_FALSE(m_comm->isConnected());
    EXPECT_TRUE(m_comm->isStopRead());
    EXPECT_EQ(m_comm->connectWaitLimit(), 3.0);
    EXPECT_EQ(m_comm->socketConnectTimeOut(), 3.0);
    EXPECT_EQ(m_comm->writeTimeOut(), 3.0);
    // Without a link, sending is refused through the return value. The bytes are a bare head:
    // length 6 in little-endian order, then type 0x4a39, which is 19001. The length counts the
    // head itself.
    EXPECT_FALSE(m_comm->sendData(fromHex("06000000 394a"), 19001));
}

TEST_F(KQCommunicatorTest, ConnectsSendsAndReceivesWholeFrames) {
    const Bytes ticks = FrameBuilder(11040).i32(7).hex("0102").build();
    // Two replies are set for the same request type, and the single request sent below brings
    // both, in this order.
    m_peer.reply(19001, FrameBuilder::frame(19001, {}));
    m_peer.reply(19001, ticks);

    connect();
    EXPECT_TRUE(m_comm->isConnected());
    EXPECT_FALSE(m_comm->isStopRead());
    EXPECT_TRUE(m_delegate->waitForConnects(1));
    ASSERT_TRUE(m_comm->sendData(fromHex("06000000 394a"), 19001));

    ASSERT_TRUE(m_peer.waitForFrames(19001, 1, kWait));
    EXPECT_TRUE(m_peer.frames(19001)[0].body.empty());
    ASSERT_TRUE(m_delegate->waitForFrames(2));
    EXPECT_EQ(frameHexes(m_delegate->frames()), (std::vector<std::string>{"06000000394a", toHex(ticks)}));
}

TEST_F(KQCommunicatorTest, CutsFramesSplitOverWritesAndMergedInOne) {
    // 6 bytes of head and 300 of body make 306 bytes; the next frame has 6 + 5 = 11, and the
    // hand-written one declares and has 10.
    const Bytes big = FrameBuilder(11003).bytes(Bytes(300, 0x5a)).build();
    const Bytes small = FrameBuilder(11009).hex("0102030405").build();
    const Bytes ping = fromHex("0a000000 1c27 00000000");
    const auto id = connect();

    // One frame over three writes, then two frames in one write.
    ASSERT_TRUE(m_peer.push(id, big, {5, 200}));
    Bytes merged = small;
    merged.insert(merged.end(), ping.begin(), ping.end());
    ASSERT_TRUE(m_peer.push(id, merged));
    // Two frames cut across their boundary: the second head arrives in halves.
    Bytes across = small;
    across.insert(across.end(), big.begin(), big.end());
    // The cut is at 11 + 3 = 14 bytes: the first frame is whole and the second has 3 of its 6 head
    // bytes.
    ASSERT_TRUE(m_peer.push(id, across, {small.size() + 3}));

    ASSERT_TRUE(m_delegate->waitForFrames(5));
    EXPECT_EQ(frameHexes(m_delegate->frames()),
              (std::vector<std::string>{toHex(big), toHex(small), toHex(ping), toHex(small), toHex(big)}));
}

TEST_F(KQCommunicatorTest, ABadHeadEndsTheLinkAndAFreshOneReadsOn) {
    struct Case {
        const char* what;
        Bytes bad;
    };
    // Lengths from 6 to 921600 are accepted by other tests here, so 5 and 921601 lie just outside.
    // Types are signed 16-bit values: 0x8000 becomes -32768 and 0xffff is -1, which covers both
    // ends of the negative range.
    const Case cases[] = {
        {"length 0", FrameBuilder::withLength(0, 200)},
        {"negative length", FrameBuilder::withLength(-1, 200)},
        {"length shorter than the head", FrameBuilder::withLength(5, 200)},
        {"length above 921600", FrameBuilder::withLength(921601, 200, fromHex("01020304"))},
        {"type 99", FrameBuilder::frame(99, fromHex("0102"))},
        {"type 0", FrameBuilder::frame(0, {})},
        {"type 0x8000", FrameBuilder::frame(static_cast<int16_t>(0x8000), fromHex("01"))},
        {"type 0xffff", FrameBuilder::frame(-1, {})},
    };
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto id = connect();
        // The valid frame before the bad head arrives; the one behind it in the same write cannot be told
        // from garbage and goes with the stream.
        const Bytes before = FrameBuilder(201).u8(static_cast<uint8_t>(i)).build();
        // Type 202 is valid by itself. If the reader skipped the bad head and carried on, this
        // frame would turn up in the delegate's list and break the final comparison.
        const Bytes lost = FrameBuilder(202).u8(static_cast<uint8_t>(i)).build();
        Bytes write = before;
        write.insert(write.end(), cases[i].bad.begin(), cases[i].bad.end());
        write.insert(write.end(), lost.begin(), lost.end());
        ASSERT_TRUE(m_peer.push(id, write));
        expected.push_back(toHex(before));

        // The delegate is shared by all rounds and its lists keep growing, so round i waits for i
        // + 1 disconnects and looks at entry i.
        ASSERT_TRUE(m_delegate->waitForDisconnects(i + 1)) << cases[i].what;
        const auto loss = m_delegate->disconnects()[i];
        ASSERT_TRUE(loss) << cases[i].what;
        EXPECT_EQ(loss->code, EPROTO) << cases[i].what;
        EXPECT_FALSE(m_comm->isConnected()) << cases[i].what;
        EXPECT_TRUE(m_comm->dataBuffer().empty()) << cases[i].what;
        // The communicator closes its side by itself: nothing in the test disconnects. The next
        // round's connect() needs this, since connecting while still connected fails.
        EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kWait)) << cases[i].what;
    }
    // A fresh link reads from a clean start.
    const auto id = connect();
    const Bytes next = FrameBuilder(203).u8(1).build();
    ASSERT_TRUE(m_peer.push(id, next));
    expected.push_back(toHex(next));
    ASSERT_TRUE(m_delegate->waitForFrames(expected.size()));
    EXPECT_EQ(frameHexes(m_delegate->frames()), expected);
}

// Notes how many frames it had heard at each end of a batch.
class BatchRecorder : public RecordingDelegate {
public:
    void onReceiveBatchEnd() override {
        // Counted before m_endsMutex is taken, so no code of the base class runs under that lock.
        const size_t heard = frames().size();
        std::lock_guard lock(m_endsMutex);
        m_ends.push_back(heard);
    }
    std::vector<size_t> ends() const {
        std::lock_guard lock(m_endsMutex);
        return m_ends;
    }

private:
    mutable std::mutex m_endsMutex;
    std::vector<size_t> m_ends;  // guarded by m_endsMutex
};

TEST_F(KQCommunicatorTest, EveryBatchOfFramesEndsWithABatchEnd) {
    auto delegate = std::make_shared<BatchRecorder>();
    // Replaces the fixture's delegate before the link exists, so the recorder hears everything
    // from the first frame on.
    m_comm->setDelegate(delegate);
    const auto id = connect();
    Bytes write;
    for (uint8_t i = 0; i < 3; ++i) {
        const Bytes frame = FrameBuilder(11003).u8(i).build();
        write.insert(write.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(m_peer.push(id, write));
    ASSERT_TRUE(delegate->waitForFrames(3));
    // The end of a batch comes after its last frame, so having three frames does not yet mean that
    // the last end was recorded.
    ASSERT_TRUE(waitUntil([&] { return !delegate->ends().empty() && delegate->ends().back() == 3; }));
    // An end follows at least one frame, and never comes before the frames of its batch.
    size_t previous = 0;
    // TCP may deliver the single write in several reads, so the number of batches is not fixed:
    // {3}, {1, 3} and {1, 2, 3} all pass. A repeated count would mean an end without a frame, and
    // {0, 3} fails against the starting value of 0.
    for (const size_t heard : delegate->ends()) {
        EXPECT_GT(heard, previous);
        previous = heard;
    }
}

TEST_F(KQCommunicatorTest, TakesAFrameOfTheLargestLengthAndTheBodilessProbe) {
    // The body is 921594 bytes, which with the head gives exactly 921600, the largest length
    // accepted. One more is refused, as the bad-head test shows.
    const Bytes largest = FrameBuilder(11036).bytes(Bytes(921600 - 6, 0x11)).build();
    const Bytes probe = FrameBuilder::frame(19001, {});
    const auto id = connect();
    ASSERT_TRUE(m_peer.push(id, largest));
    // Waiting here keeps the probe out of the same push, so it also shows that the reader still
    // finds the next head after a frame of the largest length.
    ASSERT_TRUE(m_delegate->waitForFrames(1));
    ASSERT_TRUE(m_peer.push(id, probe));
    ASSERT_TRUE(m_delegate->waitForFrames(2));
    const auto frames = m_delegate->frames();
    EXPECT_EQ(frames[0].size(), 921600u);
    EXPECT_EQ(frames[0], largest);
    EXPECT_EQ(frames[1], probe);
}

TEST_F(KQCommunicatorTest, ManyFramesInOneReadLongAmongShortArriveIntact) {
    // The reader cuts each batch into the buffers of the one before: thousands of frames in one go, then long
    // frames among short ones, each with its own length and contents.
    const std::vector<std::pair<size_t, size_t>> pushes = {{3000, 0}, {60, 10000}, {3000, 5000}, {40, 0}};
    const auto id = connect();
    std::vector<std::string> expected;
    uint32_t sequence = 0;
    for (const auto& [count, longSize] : pushes) {
        Bytes push;
        for (size_t i = 0; i < count; ++i, ++sequence) {
            // With a long size set, frames 0, 20, 40 and so on of a push are long and the others
            // carry 0 to 36 filler bytes. Frame 20 of the second push has sequence 3020, so it
            // gets 10020 filler bytes of value 0xcc and type 11020. Bytes left over from an
            // earlier buffer would show up as a wrong length or filler.
            const size_t size = longSize > 0 && i % 20 == 0 ? longSize + i : sequence % 37;
            const auto type = static_cast<int16_t>(11000 + sequence % 40);
            const Bytes frame =
                FrameBuilder(type).u32(sequence).bytes(Bytes(size, static_cast<uint8_t>(sequence))).build();
            push.insert(push.end(), frame.begin(), frame.end());
            expected.push_back(toHex(frame));
        }
        ASSERT_TRUE(m_peer.push(id, push));
        // The whole push must be delivered before the next one is sent, so the batches of one push
        // are finished before those of the next begin.
        ASSERT_TRUE(m_delegate->waitForFrames(expected.size())) << m_delegate->frames().size();
    }
    EXPECT_EQ(hexes(m_delegate->frames()), expected);
}

TEST_F(KQCommunicatorTest, ADelegateThatFallsBehindLosesNothingOfABurst) {
    // The delegate stalls on the first frame of a burst until the reader is this far behind.
    struct Case {
        const char* what;
        std::function<bool(KQCommunicator&)> behind;
    };
    const Case cases[] = {
        {"the socket is no longer read",
         [](KQCommunicator& comm) {
             // The buffer is allowed to pass the bound by the read that reaches it, hence at least
             // and not equal.
             return comm.dataBuffer().size() >= kq::FramedLink::kDefaultReceiveBound;
         }},
        {"fifteen reads behind",
         [](KQCommunicator& comm) { return comm.dataBuffer().size() >= 15 * kq::FramedLink::kReadChunk; }},
    };
    for (const auto& test : cases) {
        // A new delegate for each case starts its frame and disconnect counts at zero, which the
        // waits below depend on.
        auto delegate = std::make_shared<RecordingDelegate>();
        m_comm->setDelegate(delegate);
        const auto id = connect();

        // 200 frames of about 10 KB, then 20 small ones. The delegate stalls in the first.
        Bytes first;
        Bytes burst;
        std::vector<std::string> expected;
        for (uint32_t i = 0; i < 220; ++i) {
            const size_t size = i < 200 ? 10000 + i : 4;
            const auto type = static_cast<int16_t>(11000 + i % 40);
            const Bytes frame = FrameBuilder(type).u32(i).bytes(Bytes(size, 0x5a)).build();
            // Frame 0 goes out alone so that the delegate is already stalled when the rest
            // arrives. The burst is then 2,012,170 bytes and must exceed kDefaultReceiveBound, or
            // the first case could never be reached; raising the bound means enlarging the burst.
            Bytes& into = i == 0 ? first : burst;
            into.insert(into.end(), frame.begin(), frame.end());
            expected.push_back(toHex(frame));
        }
        // Must come before the push, or the first frame could pass through without stalling. The
        // delegate counts a frame before it stalls, which is why waiting for one frame still
        // returns.
        delegate->holdFrames();
        ASSERT_TRUE(m_peer.push(id, first));
        ASSERT_TRUE(delegate->waitForFrames(1));
        ASSERT_TRUE(m_peer.push(id, burst));
        ASSERT_TRUE(waitUntil([&] { return test.behind(*m_comm); })) << test.what;
        // However far behind, the buffer never holds more than its bound and a read.
        EXPECT_LE(m_comm->dataBuffer().size(),
                  kq::FramedLink::kDefaultReceiveBound + kq::FramedLink::kReadChunk);
        delegate->releaseFrames();

        ASSERT_TRUE(delegate->waitForFrames(220)) << test.what << ": " << delegate->frames().size();
        EXPECT_EQ(frameHexes(delegate->frames()), expected) << test.what;
        EXPECT_TRUE(m_comm->isConnected()) << test.what;
        // The next case connects the same communicator again, and that fails while a link is open.
        // Waiting for the disconnect also lets the event reach this case's delegate before it is
        // replaced.
        m_comm->disConnectServer();
        ASSERT_TRUE(delegate->waitForDisconnects(1));
    }
}

TEST_F(KQCommunicatorTest, FramesThatArrivedBeforeThePeerHungUpAreStillDelivered) {
    const auto id = connect();
    std::vector<std::string> expected;
    Bytes burst;
    for (uint32_t i = 0; i < 50; ++i) {
        const Bytes frame = FrameBuilder(11003).u32(i).bytes(Bytes(5000, 0x11)).build();
        burst.insert(burst.end(), frame.begin(), frame.end());
        expected.push_back(toHex(frame));
    }
    // Half a frame at the very end can never be whole.
    const Bytes half = fromHex("10000000 c82a 0102");
    burst.insert(burst.end(), half.begin(), half.end());

    m_delegate->holdFrames();
    ASSERT_TRUE(m_peer.push(id, burst));
    // The peer may hang up only after the bytes have been taken from the socket, or the test would
    // depend on what the system does with unread data. This works while the burst, 250,508 bytes,
    // fits in the buffer with the delegate stalled.
    ASSERT_TRUE(waitUntil([&] { return m_comm->receivedByteCount() >= burst.size(); }));
    ASSERT_TRUE(m_peer.dropConnection(id));
    // The loss is reported while the reader is still held in a frame, so a disconnect event can
    // overtake frames that arrived before it. A delegate must not take it as the end of the data;
    // the receive end marks that.
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    m_delegate->releaseFrames();

    ASSERT_TRUE(m_delegate->waitForFrames(expected.size()));
    EXPECT_EQ(frameHexes(m_delegate->frames()), expected);
    EXPECT_TRUE(waitUntil([&] { return m_comm->isStopRead(); }));
    EXPECT_TRUE(m_comm->dataBuffer().empty());
    // The end of the reading is told once, after the last whole frame.
    ASSERT_TRUE(m_delegate->waitForReceiveEnds(1));
    // The braces build a list with one element, 50. One end is expected, told when 50 frames had
    // been heard.
    EXPECT_EQ(m_delegate->framesAtReceiveEnds(), std::vector<size_t>{expected.size()});
}

TEST_F(KQCommunicatorTest, ConnectWithoutEndpointFails) {
    KQCommunicator comm("nowhere");
    Error error;
    EXPECT_FALSE(comm.connectServerWithTimeOut(3, &error));
    // The domain "myDomain" marks errors the communicator raises itself. Errors from the socket
    // carry another domain, which the refused and dropped connection tests check.
    EXPECT_EQ(error.domain, "myDomain");
    EXPECT_EQ(error.code, -3);
    EXPECT_EQ(error.description, "服务器为空");
}

TEST_F(KQCommunicatorTest, TheServerRecordIsTheEndpoint) {
    auto server = kq::ServerHost::serverWithHost(m_peer.host(), m_peer.port());
    server->setKey("A");
    m_comm->setServerHost(server);
    EXPECT_EQ(m_comm->serverHost(), server);
    connect();
    // Ends the link before the bad records are tried, so their failures come from the endpoint and
    // not from a connection that is still open, which would give code 58.
    m_comm->disConnectServer();
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));

    // A port no socket can have, or no record at all, is no endpoint.
    for (const int32_t port : {0, -1, 65536}) {
        auto bad = kq::ServerHost::serverWithHost(m_peer.host(), 0);
        bad->setPort(port);
        m_comm->setServerHost(bad);
        Error error;
        EXPECT_FALSE(m_comm->connectServerWithTimeOut(3, &error)) << port;
        EXPECT_EQ(error.code, -3) << port;
    }
    m_comm->setServerHost(nullptr);
    Error error;
    EXPECT_FALSE(m_comm->connectServerWithTimeOut(3, &error));
    EXPECT_EQ(error.code, -3);

    // A bare endpoint becomes a record of its own.
    m_comm->setEndpoint(m_peer.host(), m_peer.port());
    ASSERT_TRUE(m_comm->serverHost());
    EXPECT_EQ(m_comm->serverHost()->host(), m_peer.host());
    EXPECT_EQ(m_comm->serverHost()->port(), m_peer.port());
    // The record made by setEndpoint starts without a key; the "A" set on the first record is not
    // carried over.
    EXPECT_TRUE(m_comm->serverHost()->key().empty());
}

TEST_F(KQCommunicatorTest, ConnectRefusedGivesTheSocketsError) {
    // With nobody listening on the port, the system refuses the connection at once, so the error
    // is the socket's own and not the time-out.
    m_peer.closeListener();
    Error error;
    EXPECT_FALSE(m_comm->connectServerWithTimeOut(3, &error));
    EXPECT_EQ(error.code, ECONNREFUSED) << error.domain << " " << error.description;
    EXPECT_NE(error.domain, "myDomain");
    EXPECT_FALSE(m_comm->isConnected());
    ASSERT_TRUE(m_comm->lastError());
    EXPECT_EQ(m_comm->lastError()->code, ECONNREFUSED);
    // The failed attempt is a loss like any other for the delegate.
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    ASSERT_TRUE(m_delegate->disconnects()[0]);
    EXPECT_EQ(m_delegate->disconnects()[0]->code, ECONNREFUSED);
}

TEST_F(KQCommunicatorTest, ConnectToASilentServerGivesUpWithinTheWait) {
    SilentListener silent;
    std::string startError;
    ASSERT_TRUE(silent.start(&startError)) << startError;
    m_comm->setEndpoint(silent.host(), silent.port());

    // A time-out below the limit is waited as given; one above it is cut to the limit.
    const std::pair<double, double> cases[] = {{0.2, KQCommunicator::kDefaultConnectWaitLimit}, {12.0, 0.2}};
    for (const auto& [timeOut, limit] : cases) {
        m_comm->setConnectWaitLimit(limit);
        Error error;
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_FALSE(m_comm->connectServerWithTimeOut(timeOut, &error));
        const auto waited = std::chrono::steady_clock::now() - begin;
        EXPECT_EQ(error.domain, "myDomain");
        EXPECT_EQ(error.code, 60);
        EXPECT_EQ(error.description, "无法连接到服务器.连接超时,请稍候再试.");
        // The margin is wide for slow machines but below 3 seconds, so waiting for the default
        // limit in the first case or for the full 12 seconds in the second would fail.
        EXPECT_LT(waited, 2500ms) << "time-out " << timeOut;
        EXPECT_FALSE(m_comm->isConnected());
    }
}

TEST_F(KQCommunicatorTest, ConnectWhileConnectedDisconnectsAndFails) {
    connect();
    Error error;
    // The refused call is not without effect: it closes the existing link, and the delegate hears
    // of it as a disconnect without an error.
    EXPECT_FALSE(m_comm->connectServerWithTimeOut(3, &error));
    EXPECT_EQ(error.domain, "myDomain");
    EXPECT_EQ(error.code, 58);
    EXPECT_EQ(error.description, "must disconnect previous before connect next server");
    EXPECT_FALSE(m_comm->isConnected());
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    EXPECT_FALSE(m_delegate->disconnects()[0]);

    // Asked again, it connects.
    EXPECT_TRUE(m_comm->connectServerWithTimeOut(3, &error));
    // The same Error object still holds code 58 from the refused call, so a successful connect has
    // to clear it.
    EXPECT_FALSE(error.isSet());
}

TEST_F(KQCommunicatorTest, RequestedDisconnectIsReportedWithoutError) {
    connect();
    ASSERT_TRUE(m_delegate->waitForConnects(1));
    EXPECT_TRUE(m_comm->disConnectServer());
    EXPECT_FALSE(m_comm->isConnected());
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    // An empty optional tells a requested disconnect from a loss; lastError() stays empty for the
    // same reason.
    EXPECT_FALSE(m_delegate->disconnects()[0]);
    EXPECT_FALSE(m_comm->lastError());
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kWait));
    EXPECT_FALSE(m_comm->sendData(fromHex("06000000 394a"), 19001));
}

TEST_F(KQCommunicatorTest, PeerDropEndsTheReaderAndAReconnectStartsAFreshOne) {
    const auto id = connect();
    // Half a frame is waiting when the peer goes.
    ASSERT_TRUE(m_peer.push(id, fromHex("10000000 c82a 0102")));
    // Makes sure the 8 bytes are in the buffer before the peer goes. Otherwise the test could pass
    // without the reader ever having had half a frame to discard.
    ASSERT_TRUE(waitUntil([&] { return m_comm->dataBuffer().size() == 8; }));
    ASSERT_TRUE(m_peer.dropConnection(id));

    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    const auto loss = m_delegate->disconnects()[0];
    ASSERT_TRUE(loss);
    EXPECT_NE(loss->domain, "myDomain");
    EXPECT_FALSE(m_comm->isConnected());
    // The reader ends once it has cut what arrived whole; the half frame goes.
    EXPECT_TRUE(waitUntil([&] { return m_comm->isStopRead(); }));
    EXPECT_TRUE(m_comm->dataBuffer().empty());
    ASSERT_TRUE(m_comm->lastError());

    const auto again = connect();
    // Connecting again clears the previous loss and starts the reader anew.
    EXPECT_FALSE(m_comm->lastError());
    EXPECT_FALSE(m_comm->isStopRead());
    const Bytes frame = FrameBuilder(11009).hex("aa").build();
    ASSERT_TRUE(m_peer.push(again, frame));
    ASSERT_TRUE(m_delegate->waitForFrames(1));
    // If the old 8 bytes had been kept, they would stand in front of this frame and be read as its
    // head, with a length of 16.
    EXPECT_EQ(m_delegate->frames()[0], frame);
}

TEST_F(KQCommunicatorTest, AWriteThatCannotFinishEndsTheConnection) {
    m_comm->setWriteTimeOut(0.2);
    connect();
    m_peer.setReadPaused(true);
    // Far more than the loopback buffers hold while nobody reads.
    const Bytes chunk = FrameBuilder(11003).bytes(Bytes(4 << 20, 0)).build();
    for (int i = 0; i < 16 && m_comm->isConnected(); ++i) {
        m_comm->sendData(chunk, 11003);
    }
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    const auto loss = m_delegate->disconnects()[0];
    ASSERT_TRUE(loss);
    EXPECT_EQ(loss->code, ETIMEDOUT) << loss->domain << " " << loss->description;
    EXPECT_FALSE(m_comm->isConnected());
    m_peer.setReadPaused(false);
}

TEST_F(KQCommunicatorTest, StopWorkingEndsTheReaderAndDropsWhatArrivesAfter) {
    const auto id = connect();
    m_comm->stopWorking();
    // Checked without a wait: the reader has ended by the time stopWorking returns. The link
    // itself stays up.
    EXPECT_TRUE(m_comm->isStopRead());
    EXPECT_TRUE(m_comm->isConnected());
    const Bytes frame = FrameBuilder(11009).hex("aa").build();
    ASSERT_TRUE(m_peer.push(id, frame));
    // Bytes are still taken from the socket and counted after the reader has stopped. The count
    // shows that the frame did arrive, so the empty buffer below means it was dropped and not
    // merely late.
    ASSERT_TRUE(waitUntil([&] { return m_comm->receivedByteCount() >= frame.size(); }));
    EXPECT_TRUE(m_comm->dataBuffer().empty());
    EXPECT_TRUE(m_delegate->frames().empty());
}

TEST_F(KQCommunicatorTest, NoEventReachesTheDelegateOnceTheCommunicatorIsGone) {
    const auto id = connect();
    // Lets the connect event pass first, so that the destruction below does not compete with it.
    ASSERT_TRUE(m_delegate->waitForConnects(1));
    m_comm.reset();
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kWait));
    // The result is ignored, since the connection is already closed. Destroying the communicator
    // reports no disconnect either, unlike disConnectServer.
    m_peer.push(id, FrameBuilder(11009).hex("aa").build());
    EXPECT_TRUE(m_delegate->disconnects().empty());
    EXPECT_TRUE(m_delegate->frames().empty());
}

}  // namespace

namespace {

// Drops the last hold on its communicator from inside the event it is told to, as an owner torn down by one
// of its own events would.
class DroppingDelegate : public kq::KQCommunicationDelegate {
public:
    // Names the event that drops the communicator. With Never no event does, and the test calls
    // drop() from a thread of its own.
    enum class On { Connect, Frame, Disconnect, Never };

    explicit DroppingDelegate(On on) : m_on(on) {}

    void hold(std::shared_ptr<KQCommunicator> comm) {
        std::lock_guard lock(m_mutex);
        m_comm = std::move(comm);
    }
    void onConnect() override { dropIf(On::Connect); }
    void onDisconnect(const std::optional<Error>&) override { dropIf(On::Disconnect); }
    void onReceiveData(const Bytes&) override {
        {
            // Counted before dropIf, which may block or destroy the communicator, so waitForFrames
            // sees the frame in either case.
            std::lock_guard lock(m_mutex);
            ++m_frames;
        }
        m_changed.notify_all();
        dropIf(On::Frame);
    }
    // The test has let go of its own hold: the delegate's is the last.
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    // From any thread.
    void drop() {
        std::shared_ptr<KQCommunicator> last;
        {
            std::lock_guard lock(m_mutex);
            // Moving leaves m_comm empty, so a later event that calls drop() again has nothing
            // left to destroy.
            last = std::move(m_comm);
        }
        // Destroyed outside the lock: frames may still be arriving on the reader thread, and
        // onReceiveData takes m_mutex. A destructor that waited for that thread while the lock was
        // held would deadlock.
        last.reset();
        {
            std::lock_guard lock(m_mutex);
            // Set after the reset has returned, so waitDropped() also proves that the destructor
            // came back and did not hang.
            m_dropped = true;
        }
        m_changed.notify_all();
    }
    bool waitDropped() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kWait, [&] { return m_dropped; });
    }
    bool waitForFrames(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kWait, [&] { return m_frames >= count; });
    }

private:
    void dropIf(On on) {
        if (on != m_on) {
            return;
        }
        {
            std::unique_lock lock(m_mutex);
            // The event can fire before the test has let go of its own hold, and then dropping
            // here would destroy nothing. m_released stays true, so later events pass straight
            // through. On a time-out nothing is dropped and the test fails in waitDropped().
            if (!m_changed.wait_for(lock, kWait, [&] { return m_released; })) {
                return;
            }
        }
        drop();
    }

    // Constant after construction, so dropIf reads it without the lock.
    const On m_on;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<KQCommunicator> m_comm;  // guarded by m_mutex
    size_t m_frames = 0;                     // guarded by m_mutex
    bool m_released = false;                 // guarded by m_mutex
    bool m_dropped = false;                  // guarded by m_mutex
};

TEST(KQCommunicatorLifetimeTest, DroppedFromOwnOrOtherThreadsWithWorkInFlight) {
    struct Case {
        const char* what;
        DroppingDelegate::On on;
    };
    const Case cases[] = {
        {"on the socket queue, in onConnect", DroppingDelegate::On::Connect},
        {"on the reader thread, in onReceiveData", DroppingDelegate::On::Frame},
        {"on the socket queue, in onDisconnect", DroppingDelegate::On::Disconnect},
        {"on another thread, mid-burst", DroppingDelegate::On::Never},
    };
    for (const auto& test : cases) {
        MarketDataPeer peer;
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        auto delegate = std::make_shared<DroppingDelegate>(test.on);
        auto comm = std::make_shared<KQCommunicator>("smartTolmar");
        comm->setDelegate(delegate);
        comm->setEndpoint(peer.host(), peer.port());
        delegate->hold(comm);
        // In the Connect case onConnect blocks until release(), which comes further down. The call
        // therefore has to return without waiting for the delegate to finish with the event.
        ASSERT_TRUE(comm->connectServerWithTimeOut(3)) << test.what;
        ASSERT_TRUE(peer.waitForConnections(1, kWait)) << test.what;

        // Frames keep coming while the communicator goes.
        Bytes burst;
        for (int i = 0; i < 400; ++i) {
            const Bytes frame = FrameBuilder(11003).bytes(Bytes(4000, 0x33)).build();
            burst.insert(burst.end(), frame.begin(), frame.end());
        }
        // Nobody hangs up in this test, so a bad head at the end of the burst is what brings about
        // the disconnect.
        if (test.on == DroppingDelegate::On::Disconnect) {
            const Bytes bad = FrameBuilder::withLength(0, 200);
            burst.insert(burst.end(), bad.begin(), bad.end());
        }
        peer.pushToAll(burst);
        // Must come before release(), so that the delegate's hold is the last and the destructor
        // runs on the delegate's thread and not on this one.
        comm.reset();
        delegate->release();
        if (test.on == DroppingDelegate::On::Never) {
            // With one frame heard, the reader is at work on the burst when the other thread drops
            // the communicator.
            ASSERT_TRUE(delegate->waitForFrames(1)) << test.what;
            std::thread([&] { delegate->drop(); }).join();
        }
        ASSERT_TRUE(delegate->waitDropped()) << test.what;
        // The peer seeing its connection close shows that the socket went with the communicator,
        // whichever thread destroyed it.
        EXPECT_TRUE(peer.waitForOpenConnectionsAtMost(0, kWait)) << test.what;
    }
}

}  // namespace
