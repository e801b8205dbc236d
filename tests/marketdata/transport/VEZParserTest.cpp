/*
 * Runs a VEZParser over a connection to a MarketDataPeer and checks what its blocking calls return
 * when a reply comes, when none comes and when the link breaks. A case usually scripts the peer,
 * calls connect(), and then reads two results together: the returned frame and the timedOut flag.
 * In these tests an empty result with the flag false means that there was no link or that it was
 * lost, while true means that the wait ran out. The waits use real time, so those meant to run out
 * are held to fractions of a second.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZParser.h"
#include "marketdata/transport/VEZSpeedTest.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"
#include "support/TestSupport.h"

#include <chrono>
#include <mutex>

namespace {

using kq::Bytes;
using kq::ServerHost;
using kq::VEZParser;
using kq::VEZSpeedTest;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::kEventWait;
using kq::test::toHex;
using kq::test::waitUntil;
using namespace std::chrono_literals;

class VEZParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_peer.start());
        m_parser = VEZParser::create();
    }

    bool connect() {
        return m_parser->connectServer(ServerHost::serverWithHost(m_peer.host(), m_peer.port()));
    }

    // Declared before the parser and so destroyed after it: the far end of the link is still there
    // when the fixture lets go of m_parser.
    MarketDataPeer m_peer;
    std::shared_ptr<VEZParser> m_parser;
};

TEST_F(VEZParserTest, SpeedTestReportsTheRoundTripInMilliseconds) {
    MarketDataPeer::SpeedTestRecord record;
    record.netType = 1;
    record.userCount = 321;
    record.respTime = 12;
    record.total = 88;
    record.cpuRate = 0.25f;
    record.memRate = 0.5f;
    m_peer.serveSpeedTest(record);
    struct Seen {
        std::mutex mutex;
        std::vector<int16_t> types;
    };
    // The observer runs on the link's delivery queue and may outlive this scope.
    const auto seen = std::make_shared<Seen>();
    m_parser->setOnReceiveData([seen](const Bytes& frame) {
        std::lock_guard lock(seen->mutex);
        seen->types.push_back(FrameBuilder::readHead(frame)->type);
    });
    ASSERT_TRUE(connect());

    // Starts at -1 so that a run which stored no measurement shows up: the expected body below
    // would then be ffffffff, and reportFrame gives 0 for a negative time.
    std::chrono::milliseconds roundTrip{-1};
    const auto reply = VEZSpeedTest::run(*m_parser, 1.0, &roundTrip);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->netType(), 1);
    EXPECT_EQ(reply->userCount(), 321);
    EXPECT_EQ(reply->respTime(), 12);
    EXPECT_EQ(reply->total(), 88);
    EXPECT_FLOAT_EQ(reply->cpuRate(), 0.25f);
    EXPECT_FLOAT_EQ(reply->memRate(), 0.5f);

    ASSERT_EQ(m_peer.frames(19001).size(), 1u);
    EXPECT_TRUE(m_peer.frames(19001)[0].body.empty());
    ASSERT_EQ(m_peer.frames(19002).size(), 1u);
    const int32_t reported = static_cast<int32_t>(roundTrip.count());
    EXPECT_EQ(toHex(m_peer.frames(19002)[0].body), toHex(FrameBuilder(0).i32(reported).body()));
    // The peer logged 19001 and 19002, the two frames sent; the observer sees the frames that come
    // back, 19001 and then 19003. It is polled because the observer may still be running after
    // run() has returned.
    EXPECT_TRUE(waitUntil([&] {
        std::lock_guard lock(seen->mutex);
        return seen->types == std::vector<int16_t>{19001, 19003};
    }));
}

TEST(VEZSpeedTestTest, ReportFramesCarryMilliseconds) {
    struct Case {
        std::chrono::steady_clock::duration roundTrip;
        const char* hex;
    };
    // The time is cut to whole milliseconds and kept between 0 and the largest int32: 1500 ms is
    // 0x05dc, sent low byte first as dc05, 999 us and -5 ms both give 0, and 30 days, 2592000000
    // ms, exceed 2147483647 and go out as ffffff7f. The length 0a counts itself: 4 + 2 + 4 bytes.
    const Case cases[] = {
        {400ms, "0a000000 3a4a 90010000"},
        {1500ms, "0a000000 3a4a dc050000"},
        {999us, "0a000000 3a4a 00000000"},
        {-5ms, "0a000000 3a4a 00000000"},
        {std::chrono::hours(24 * 30), "0a000000 3a4a ffffff7f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toHex(VEZSpeedTest::reportFrame(c.roundTrip)), toHex(kq::test::fromHex(c.hex)));
    }
    EXPECT_EQ(toHex(VEZSpeedTest::probeFrame()), "06000000394a");
}

TEST_F(VEZParserTest, OneRequestOneReply) {
    const Bytes reply = FrameBuilder(5001).i32(42).build();
    m_peer.reply(5000, reply);
    ASSERT_TRUE(connect());
    EXPECT_TRUE(connect());  // already connected: at once

    // Starts true so that the check proves the call clears the flag when a reply arrives.
    bool timedOut = true;
    const auto got = m_parser->writeDataWaitUntil(FrameBuilder(5000).i32(1).build(), 1.0, &timedOut);
    EXPECT_FALSE(timedOut);
    ASSERT_TRUE(got);
    EXPECT_EQ(toHex(*got), toHex(reply));

    std::optional<Bytes> response;
    EXPECT_TRUE(m_parser->writeDataWaitUntilResponseData(FrameBuilder(5000).i32(2).build(), 1.0, &response));
    ASSERT_TRUE(response && response->size() == reply.size());
    EXPECT_EQ(m_peer.frames(5000).size(), 2u);
}

TEST_F(VEZParserTest, AWaitWithoutWriteTakesTheFrameReceivedOrTheNext) {
    const Bytes reply = FrameBuilder(5001).i32(7).build();
    m_peer.reply(5000, reply);
    bool timedOut = false;
    EXPECT_FALSE(m_parser->waitUntilData(0.2, &timedOut));  // not connected
    ASSERT_TRUE(connect());
    // With a wait of 0 the frame is written and nothing is awaited, so its reply is left for
    // waitUntilData below. That call uses the reply up, and the wait after it runs out.
    EXPECT_FALSE(m_parser->writeDataWaitUntil(FrameBuilder(5000).build(), 0));
    const auto got = m_parser->waitUntilData(1.0, &timedOut);
    EXPECT_FALSE(timedOut);
    ASSERT_TRUE(got);
    EXPECT_EQ(toHex(*got), toHex(reply));
    EXPECT_FALSE(m_parser->waitUntilData(0.2, &timedOut));
    EXPECT_TRUE(timedOut);
}

TEST_F(VEZParserTest, WaitsAreCappedAndWritesWithoutWaitReturnNothing) {
    m_peer.setStalled(true);
    bool timedOut = false;
    EXPECT_FALSE(m_parser->writeDataWaitUntil(FrameBuilder(5000).build(), 1.0, &timedOut));
    EXPECT_FALSE(timedOut) << "not connected: the flag is not touched";
    EXPECT_FALSE(m_parser->writeData(FrameBuilder(5000).build()));

    ASSERT_TRUE(connect());
    m_parser->setReplyWaitLimit(0.2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_parser->writeDataWaitUntil(FrameBuilder(5000).build(), 10.0, &timedOut));
    EXPECT_TRUE(timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "the wait is capped by the limit";

    // Filled beforehand to show that a failed wait leaves the caller's response as it was.
    std::optional<Bytes> response = Bytes{1, 2, 3};
    EXPECT_FALSE(m_parser->writeDataWaitUntilResponseData(FrameBuilder(5000).build(), 1.0, &response));
    EXPECT_EQ(response, (Bytes{1, 2, 3}));

    // The stalled peer still reads and logs frames, so this one can be waited for although the
    // call returned nothing.
    EXPECT_FALSE(m_parser->writeDataWaitUntil(FrameBuilder(5003).build(), 0, &timedOut));
    EXPECT_TRUE(m_peer.waitForFrames(5003, 1, kEventWait));
}

TEST_F(VEZParserTest, ALostLinkEndsTheWaitWithoutATimeOut) {
    m_peer.dropAfter(5000);
    ASSERT_TRUE(connect());
    bool timedOut = true;
    EXPECT_FALSE(m_parser->writeDataWaitUntil(FrameBuilder(5000).build(), 3.0, &timedOut));
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(waitUntil([&] { return !m_parser->isConnected(); }));
}

TEST_F(VEZParserTest, ConnectFailures) {
    // Listening before the peer's port is let go: a port taken afterwards could be the very one the peer opens
    // again below.
    kq::peers::SilentListener silent;
    ASSERT_TRUE(silent.start());
    m_peer.closeListener();
    EXPECT_FALSE(connect());

    m_parser->setConnectWait(0.2);
    EXPECT_FALSE(m_parser->connectServer(ServerHost::serverWithHost(silent.host(), silent.port())));
    EXPECT_FALSE(m_parser->isConnected());

    // The abandoned attempt does not come back to life, and the parser still works afterwards.
    ASSERT_TRUE(m_peer.reopenListener());
    // The 0.2 s made the attempt on the silent listener fail quickly; the connection to the real
    // peer must not be held to it.
    m_parser->setConnectWait(VEZParser::kDefaultConnectWait);
    EXPECT_TRUE(connect());
    m_parser->disconnectServer();
    EXPECT_TRUE(waitUntil([&] { return !m_parser->isConnected(); }));
}

}  // namespace
