/*
 * Tests the scripted market data peer, its frame and hex helpers and the silent listener over real
 * loopback TCP. A typical test tells the peer how to answer a frame type, connects a client,
 * writes raw bytes and compares what comes back, then looks at the peer's own record of frames,
 * bytes and connections. Frames are written as hex: a four-byte length that counts the whole
 * frame, a two-byte type, both little-endian, then the body. Since client and peer progress
 * independently, tests wait for the peer to reach a state before they rely on it.
 */
#include <gtest/gtest.h>

#include "peers/FrameBuilder.h"
#include "peers/Hex.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"

#include "platform/Asio.h"

#include <optional>

namespace {

using asio::ip::tcp;
using kq::Bytes;
using kq::peers::FrameBuilder;
namespace peers = kq::peers;
using kq::peers::MarketDataPeer;
using namespace std::chrono_literals;

// An upper limit for a stuck test; a wait that succeeds returns as soon as its condition holds.
constexpr auto kPeerWait = 30s;

// A plain socket standing in for the terminal; every wait is bounded.
class LoopbackClient {
public:
    // Returns a clear error code on success, so callers assert that it is false. A time-out is
    // reported as timed_out here, whatever the cancelled operation itself ended with.
    std::error_code connect(uint16_t port, std::chrono::milliseconds timeout = kPeerWait) {
        std::error_code result;
        m_socket.async_connect({asio::ip::make_address_v4("127.0.0.1"), port},
                               [&](std::error_code ec) { result = ec; });
        return run(timeout) ? result : asio::error::timed_out;
    }

    void write(const Bytes& bytes) {
        std::error_code ec;
        asio::write(m_socket, asio::buffer(bytes), ec);
        ASSERT_FALSE(ec) << ec.message();
    }

    // Exactly `count` bytes, or null on time-out or end of stream.
    std::optional<Bytes> read(size_t count, std::chrono::milliseconds timeout = kPeerWait) {
        // The buffer and the result are locals that the pending operation refers to. That works
        // because run() does not return before the handler has been called, even on a time-out.
        Bytes bytes(count);
        std::error_code result;
        asio::async_read(m_socket, asio::buffer(bytes), [&](std::error_code ec, size_t) { result = ec; });
        // If the stream ends early, the bytes that did arrive are dropped with the buffer: callers
        // get the full count or nothing.
        if (!run(timeout) || result) return std::nullopt;
        return bytes;
    }

    // Whatever one read brings; empty on time-out or end of stream.
    Bytes readSome(std::chrono::milliseconds timeout = kPeerWait) {
        Bytes bytes(64 * 1024);
        size_t got = 0;
        m_socket.async_read_some(asio::buffer(bytes),
                                 [&](std::error_code ec, size_t n) { got = ec ? 0 : n; });
        if (!run(timeout)) return {};
        bytes.resize(got);
        return bytes;
    }

    // True when the peer closed the connection within the time-out.
    bool waitForEndOfStream(std::chrono::milliseconds timeout = kPeerWait) {
        // One byte of room is enough, as no data is expected. If a byte does arrive, the result
        // stays clear and the method returns false.
        uint8_t byte;
        std::error_code result;
        m_socket.async_read_some(asio::buffer(&byte, 1), [&](std::error_code ec, size_t) { result = ec; });
        // A reset counts as a close as well, because TCP may report one instead of an orderly end
        // when a socket is closed with unread data.
        return run(timeout) && (result == asio::error::eof || result == asio::error::connection_reset);
    }

private:
    // Runs the one pending operation; on time-out cancels it and returns false.
    bool run(std::chrono::milliseconds timeout) {
        // An io_context that has run out of work stays stopped, and without the restart the next
        // run would return at once.
        m_io.restart();
        m_io.run_for(timeout);
        // Stopped means that no work was left, so the handler has run. If the time ran out first,
        // the operation is still pending and the context is not stopped.
        if (m_io.stopped()) return true;
        std::error_code ignored;
        // Closing cancels the operation, and the second run delivers its aborted handler while the
        // caller's locals still exist. The connection is gone after a time-out, so a test cannot
        // go on reading from it.
        m_socket.close(ignored);
        m_io.restart();
        m_io.run();
        return false;
    }

    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context m_io;
    tcp::socket m_socket{m_io};
};

class MarketDataPeerTest : public ::testing::Test {
protected:
    // Each test gets a fresh peer, so connection numbers and counters start anew. A failed start
    // ends the test before its body runs.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
    }

    MarketDataPeer m_peer;
};

TEST(FrameBuilder, WritesTheHeadFromTheByteTable) {
    struct Case {
        const char* what;
        Bytes frame;
        const char* hex;
    };
    // The length includes the six bytes of the head: "integers" has 2 + 2 + 4 + 4 bytes of body,
    // so 18 in all, written 12000000. Fixed text is filled with zeros up to its width or cut at it
    // without a terminator: "AB" in 4 gives 41420000, "toolong" in 3 gives 746f6f.
    const Case cases[] = {
        {"empty body", FrameBuilder(0x0102).build(), "06000000 0201"},
        {"negative type", FrameBuilder(-2).u8(0x7f).build(), "07000000 feff 7f"},
        {"integers", FrameBuilder(1).i16(-2).u16(0xabcd).i32(-1).u32(0x01020304).build(),
         "12000000 0100 feff cdab ffffffff 04030201"},
        {"wide and real", FrameBuilder(1).i64(0x0102030405060708).f32(1.0f).f64(-2.0).build(),
         "1a000000 0100 0807060504030201 0000803f 00000000000000c0"},
        {"fixed text", FrameBuilder(9).fixedText("AB", 4).fixedText("toolong", 3).hex("ee").build(),
         "0e000000 0900 41420000 746f6f ee"},
    };
    for (const auto& c : cases) {
        // Passing the expected text through fromHex and back removes its spaces, and a failure
        // then prints readable hex instead of raw bytes.
        EXPECT_EQ(peers::toHex(c.frame), peers::toHex(peers::fromHex(c.hex))) << c.what;
    }
    const auto head = FrameBuilder::readHead(peers::fromHex("0a000000 3412 deadbeef"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->length, 10);
    EXPECT_EQ(head->type, 0x1234);
    // Five bytes cannot hold the six-byte head, so there is no result.
    EXPECT_FALSE(FrameBuilder::readHead(peers::fromHex("0a000000 34")));
}

TEST(PeerHex, ReadsSeparatedDigitsAndRejectsAnOddCount) {
    bool ok = false;
    EXPECT_EQ(peers::fromHex("01 0A:ff\n10", &ok), (Bytes{0x01, 0x0a, 0xff, 0x10}));
    EXPECT_TRUE(ok);
    // An empty result alone could also come from empty text; the flag is what tells a rejected
    // string apart.
    EXPECT_TRUE(peers::fromHex("abc", &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(peers::toHex(Bytes{0x00, 0xab}, ' '), "00 ab");
}

TEST_F(MarketDataPeerTest, AnswersAFrameThenDropsTheConnection) {
    const Bytes first = peers::fromHex("08000000 0201 aaaa");
    const Bytes second = peers::fromHex("06000000 0301");
    m_peer.on(0x0101, {.replies = {first, second}, .dropAfter = true});

    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    client.write(peers::fromHex("0a000000 0101 deadbeef"));

    // Reads 8 + 6 bytes, so both replies must arrive in the order listed, and before the peer
    // closes.
    const auto reply = client.read(first.size() + second.size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(peers::toHex(*reply), peers::toHex(first) + peers::toHex(second));
    EXPECT_TRUE(client.waitForEndOfStream());

    ASSERT_TRUE(m_peer.waitForFrames(0x0101, 1, kPeerWait));
    const auto frames = m_peer.frames(0x0101);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(peers::toHex(frames[0].body), "deadbeef");
    EXPECT_EQ(frames[0].connection, 1u);
    EXPECT_EQ(m_peer.bytesReceived(), 10u);
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kPeerWait));
    EXPECT_EQ(m_peer.acceptedCount(), 1u);
}

TEST_F(MarketDataPeerTest, ResponderAnswersFromTheReceivedFrame) {
    // Echoes the body back under type + 1, twice.
    m_peer.respond(0x0010, [](const MarketDataPeer::Frame& frame) {
        // The sum is an int and needs the cast back to the type's width. Type 0x0010 is answered
        // as 0x0011, in two frames of 8 bytes each, the 16 read below.
        const Bytes echo = FrameBuilder(static_cast<int16_t>(frame.type + 1)).bytes(frame.body).build();
        return std::vector<Bytes>{echo, echo};
    });
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    client.write(peers::fromHex("08000000 1000 0102"));

    const auto reply = client.read(16);
    ASSERT_TRUE(reply);
    EXPECT_EQ(peers::toHex(*reply), peers::toHex(peers::fromHex("08000000 1100 0102  08000000 1100 0102")));
}

TEST_F(MarketDataPeerTest, SplitReplyArrivesInSlicesAndReassembles) {
    // Twenty bytes in all: the first frame takes bytes 0 to 11, the second 12 to 19. Cuts at 3 and
    // 17 make slices of 3, 14 and 3 bytes.
    const Bytes reply = peers::fromHex("0c000000 2000 0102030405 06 08000000 2100 0708");
    // Cuts inside the first head and inside the second frame's body.
    m_peer.on(0x0020, {.replies = {reply}, .cuts = {3, 17}, .pause = 300ms});
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    client.write(peers::fromHex("06000000 2000"));

    Bytes received;
    int reads = 0;
    while (received.size() < reply.size()) {
        const Bytes slice = client.readSome();
        // An empty slice means a time-out or a closed connection; stopping here keeps the loop
        // from running forever.
        ASSERT_FALSE(slice.empty()) << "after " << received.size() << " bytes";
        received.insert(received.end(), slice.begin(), slice.end());
        ++reads;
    }
    EXPECT_EQ(peers::toHex(received), peers::toHex(reply));
    // Three writes 300 ms apart cannot all land in one read unless this thread slept through both pauses.
    EXPECT_GE(reads, 2);
}

TEST_F(MarketDataPeerTest, MergedRepliesGoOutInOneWrite) {
    const Bytes first = peers::fromHex("07000000 3100 01");
    const Bytes second = peers::fromHex("07000000 3200 02");
    m_peer.on(0x0030, {.replies = {first, second}, .merge = true});
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    client.write(peers::fromHex("06000000 3000"));

    // TCP keeps no write boundaries, so even a single write may be read in pieces. The loop
    // collects both frames and the check is on their bytes and order.
    Bytes received = client.readSome();
    while (!received.empty() && received.size() < first.size() + second.size()) {
        const Bytes more = client.readSome();
        if (more.empty()) break;
        received.insert(received.end(), more.begin(), more.end());
    }
    EXPECT_EQ(peers::toHex(received), peers::toHex(first) + peers::toHex(second));
}

TEST_F(MarketDataPeerTest, CutsFramesOutOfWhateverArrives) {
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));

    // Two frames in one write.
    client.write(peers::fromHex("07000000 4000 01  08000000 4100 0203"));
    // Waiting for the second frame is enough, since the first comes before it in the same stream.
    ASSERT_TRUE(m_peer.waitForFrames(0x0041, 1, kPeerWait));
    ASSERT_EQ(m_peer.frames().size(), 2u);
    EXPECT_EQ(m_peer.frames()[0].type, 0x0040);
    EXPECT_EQ(peers::toHex(m_peer.frames()[0].body), "01");
    EXPECT_EQ(peers::toHex(m_peer.frames()[1].body), "0203");

    // One frame in two writes, cut inside the head: nothing is logged until the rest arrives.
    client.write(peers::fromHex("09000000 42"));
    // There is no frame to wait for yet, so the test waits for bytes: 7 + 8 from before and these
    // 5 make 20. Without this, the check below could pass just because the peer had not read them.
    ASSERT_TRUE(m_peer.waitForBytesReceived(20, kPeerWait));
    EXPECT_EQ(m_peer.frames().size(), 2u);
    client.write(peers::fromHex("00 aabbcc"));
    ASSERT_TRUE(m_peer.waitForFrames(0x0042, 1, kPeerWait));
    EXPECT_EQ(peers::toHex(m_peer.frames(0x0042).at(0).body), "aabbcc");
    EXPECT_EQ(m_peer.bytesReceived(), 24u);
}

TEST_F(MarketDataPeerTest, HeadShorterThanItselfDropsTheConnection) {
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    // The length field says 3, less than the head's own 6 bytes, so no frame can be cut from it.
    client.write(peers::fromHex("03000000 0100"));
    EXPECT_TRUE(client.waitForEndOfStream());
    EXPECT_TRUE(m_peer.frames().empty());
}

TEST_F(MarketDataPeerTest, PushesToOneConnectionOrToAll) {
    LoopbackClient first;
    LoopbackClient second;
    ASSERT_FALSE(first.connect(m_peer.port()));
    // The second client connects after the first was accepted, so that ids[0] belongs to the
    // first.
    ASSERT_TRUE(m_peer.waitForConnections(1, kPeerWait));
    ASSERT_FALSE(second.connect(m_peer.port()));
    ASSERT_TRUE(m_peer.waitForConnections(2, kPeerWait));
    const auto ids = m_peer.openConnections();
    ASSERT_EQ(ids.size(), 2u);

    const Bytes onlyFirst = peers::fromHex("07000000 5000 01");
    const Bytes everyone = peers::fromHex("07000000 5100 02");
    // The push is cut after two bytes, inside the length field. The frame for everyone follows at
    // once and must not land between the two slices.
    ASSERT_TRUE(m_peer.push(ids[0], onlyFirst, {2}, 10ms));
    EXPECT_FALSE(m_peer.push(999, onlyFirst));
    m_peer.pushToAll(everyone);

    const auto firstGot = first.read(onlyFirst.size() + everyone.size());
    ASSERT_TRUE(firstGot);
    EXPECT_EQ(peers::toHex(*firstGot), peers::toHex(onlyFirst) + peers::toHex(everyone));
    // Had the first push gone to both, these seven bytes would be that frame instead.
    const auto secondGot = second.read(everyone.size());
    ASSERT_TRUE(secondGot);
    EXPECT_EQ(peers::toHex(*secondGot), peers::toHex(everyone));
}

TEST_F(MarketDataPeerTest, StalledPeerReadsButNeverAnswers) {
    // A reply is set up on purpose: the silence below then comes from the stall and not from a
    // type without an answer.
    m_peer.reply(0x0060, peers::fromHex("06000000 6100"));
    m_peer.setStalled(true);
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    client.write(peers::fromHex("06000000 6000"));
    // Proves that the peer has read the request before the 200 ms of silence are measured.
    ASSERT_TRUE(m_peer.waitForFrames(0x0060, 1, kPeerWait));
    EXPECT_TRUE(client.readSome(200ms).empty());
}

TEST_F(MarketDataPeerTest, DropsAConnectionOnDemand) {
    LoopbackClient client;
    ASSERT_FALSE(client.connect(m_peer.port()));
    // A connect can complete in the system's backlog before the peer has accepted it, and the list
    // read next might still be empty.
    ASSERT_TRUE(m_peer.waitForConnections(1, kPeerWait));
    EXPECT_TRUE(m_peer.dropConnection(m_peer.openConnections().at(0)));
    EXPECT_TRUE(client.waitForEndOfStream());
    EXPECT_EQ(m_peer.openConnectionCount(), 0u);
}

TEST_F(MarketDataPeerTest, RefusesConnections) {
    m_peer.closeListener();
    LoopbackClient refused;
    // The peer still reports its port with the listener closed, which gives the client an address
    // where nothing listens.
    EXPECT_EQ(refused.connect(m_peer.port()), asio::error::connection_refused);

    std::string error;
    ASSERT_TRUE(m_peer.reopenListener(&error)) << error;
    m_peer.setCloseOnAccept(true);
    LoopbackClient hungUp;
    ASSERT_FALSE(hungUp.connect(m_peer.port()));
    EXPECT_TRUE(hungUp.waitForEndOfStream());
    // The refused attempt never reached the peer and is not counted; the connection that was
    // accepted and closed at once is.
    EXPECT_EQ(m_peer.acceptedCount(), 1u);
    EXPECT_EQ(m_peer.openConnectionCount(), 0u);

    m_peer.setCloseOnAccept(false);
    LoopbackClient welcome;
    ASSERT_FALSE(welcome.connect(m_peer.port()));
    // Two accepted in total, the one hung up on and this one, of which one is still open.
    ASSERT_TRUE(m_peer.waitForConnections(2, kPeerWait));
    EXPECT_EQ(m_peer.openConnectionCount(), 1u);
}

TEST(SilentListener, ConnectHangsUntilTheCallerGivesUp) {
    kq::peers::SilentListener listener;
    std::string error;
    ASSERT_TRUE(listener.start(&error)) << error;
    LoopbackClient client;
    // The error comes from the client's own 300 ms limit: the listener neither completes nor
    // refuses the connection.
    EXPECT_EQ(client.connect(listener.port(), 300ms), asio::error::timed_out);
}

}  // namespace
