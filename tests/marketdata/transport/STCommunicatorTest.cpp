#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/STCommunicator.h"
#include "marketdata/transport/STCommunicatorDelegate.h"
#include "net/StreamError.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace {

using kq::Bytes;
using kq::Error;
using kq::ManualClock;
using kq::ServerHost;
using kq::STCommunicator;
using kq::StreamError;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::kEventWait;
using kq::test::toHex;
using kq::test::waitUntil;
using namespace std::chrono_literals;

class StreamRecorder : public kq::STCommunicatorDelegate {
public:
    void onConnect() override { note("connect"); }
    void onDisconnect(const Error& error) override {
        std::lock_guard lock(m_mutex);
        m_errors.push_back(error);
        m_events.push_back("disconnect");
        m_changed.notify_all();
    }
    void onStepOver(double step) override { note("step" + std::to_string(static_cast<int>(step))); }

    bool waitFor(const std::string& event, size_t times = 1) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kEventWait, [&] {
            return static_cast<size_t>(std::count(m_events.begin(), m_events.end(), event)) >= times;
        });
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<Error> errors() const {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

private:
    void note(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;  // guarded by m_mutex
    std::vector<Error> m_errors;        // guarded by m_mutex
};

class STCommunicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_peer.start());
        m_comm.setReplayPause(0);
        m_comm.setDelegate(m_recorder);
        m_comm.setServerHost(ServerHost::serverWithHost(m_peer.host(), m_peer.port()));
    }

    void start() {
        ASSERT_TRUE(m_comm.startThread());
        ASSERT_TRUE(m_recorder->waitFor("connect"));
        ASSERT_TRUE(m_peer.waitForConnections(1, kEventWait));
    }

    double received() const {
        double receive = 0;
        m_comm.getCountReceive(&receive, nullptr);
        return receive;
    }
    double sent() const {
        double send = 0;
        m_comm.getCountReceive(nullptr, &send);
        return send;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    MarketDataPeer m_peer;
    std::shared_ptr<StreamRecorder> m_recorder = std::make_shared<StreamRecorder>();
    STCommunicator m_comm{m_clock};
};

TEST_F(STCommunicatorTest, CountsBytesBothWays) {
    start();
    EXPECT_EQ(m_recorder->events(), (std::vector<std::string>{"step5", "step1", "connect"}));
    EXPECT_TRUE(m_comm.isConnected());

    // Longer than a write chunk: it goes out whole all the same.
    const Bytes frame = FrameBuilder(5001).bytes(Bytes(2994, 0x33)).build();
    ASSERT_EQ(frame.size(), 3000u);
    EXPECT_TRUE(m_comm.sendData(frame));
    ASSERT_TRUE(m_peer.waitForFrames(5001, 1, kEventWait));
    EXPECT_EQ(m_peer.frames(5001)[0].body.size(), 2994u);
    EXPECT_EQ(sent(), 3000);

    const auto id = m_peer.openConnections().back();
    const Bytes small = FrameBuilder(5002).i32(1).build();  // 10 bytes
    const Bytes empty = FrameBuilder(5003).build();         // 6 bytes
    Bytes two = small;
    two.insert(two.end(), empty.begin(), empty.end());
    ASSERT_TRUE(m_peer.push(id, two));
    ASSERT_TRUE(m_peer.push(id, frame, {2, 5, 1500}));
    EXPECT_TRUE(waitUntil([&] { return received() == 3016; }));

    m_comm.resetCount();
    EXPECT_EQ(received(), 0);
    EXPECT_EQ(sent(), 0);
    EXPECT_FALSE(m_comm.sendData(Bytes{}));
}

TEST_F(STCommunicatorTest, BadPacketLengthsOpenTheLinkAgain) {
    start();
    const Bytes bad[] = {kq::test::fromHex("04000000"),
                         FrameBuilder::withLength(STCommunicator::kMaxPacketLength + 1, 5001),
                         FrameBuilder::withLength(std::numeric_limits<int32_t>::max(), 5001)};
    size_t accepted = 1;
    for (const Bytes& bytes : bad) {
        SCOPED_TRACE(toHex(bytes));
        ASSERT_TRUE(m_peer.push(m_peer.openConnections().back(), bytes));
        ++accepted;
        ASSERT_TRUE(m_peer.waitForConnections(accepted, kEventWait));
        ASSERT_TRUE(m_recorder->waitFor("connect", accepted));
        EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(1, kEventWait));
    }
    EXPECT_EQ(received(), 0);
    // Restarting is not a loss: the delegate hears of no disconnect.
    EXPECT_TRUE(m_recorder->errors().empty());
}

TEST_F(STCommunicatorTest, APacketOfTheLargestLengthIsCountedOnTheSameLink) {
    start();
    const Bytes largest = FrameBuilder(5001)
                              .bytes(Bytes(STCommunicator::kMaxPacketLength - FrameBuilder::kHeadSize, 0x5a))
                              .build();
    ASSERT_EQ(largest.size(), static_cast<size_t>(STCommunicator::kMaxPacketLength));
    ASSERT_TRUE(m_peer.push(m_peer.openConnections().back(), largest));
    EXPECT_TRUE(waitUntil([&] { return received() == STCommunicator::kMaxPacketLength; }));
    EXPECT_EQ(m_peer.openConnections().size(), 1u);
    EXPECT_EQ(m_recorder->events(), (std::vector<std::string>{"step5", "step1", "connect"}));
}

TEST_F(STCommunicatorTest, PingsAfterAMinuteWithoutStreamEvents) {
    start();
    for (int tick = 0; tick < 5; ++tick) m_clock->advance(10s);
    // Written after any ping the five ticks made; its write completion is a stream event at 50 s.
    ASSERT_TRUE(m_comm.sendData(FrameBuilder(5001).build()));
    ASSERT_TRUE(m_peer.waitForFrames(5001, 1, kEventWait));
    EXPECT_TRUE(m_peer.frames(10012).empty());
    const auto fifty = m_clock->now();
    ASSERT_TRUE(waitUntil([&] { return m_comm.lastEventDate() == fifty; }));

    // Silent from 50 s on: the ticks at 60 to 100 s find less than a minute, the one at 110 s pings.
    for (int tick = 0; tick < 5; ++tick) m_clock->advance(10s);
    // The first write may not have reported its completion yet, which only delays this one.
    m_comm.sendData(FrameBuilder(5002).build());
    ASSERT_TRUE(m_peer.waitForFrames(5002, 1, kEventWait));
    EXPECT_TRUE(m_peer.frames(10012).empty());
    // Its write completion, the last stream event, is taken at 100 s: the peer can read the frame before the
    // communicator hears that the write ended, and ticks given meanwhile would move the event past them.
    const auto hundred = m_clock->now();
    ASSERT_TRUE(waitUntil([&] { return m_comm.lastEventDate() == hundred; }));
    for (int tick = 0; tick < 6; ++tick) m_clock->advance(10s);
    ASSERT_TRUE(m_peer.waitForFrames(10012, 1, kEventWait));
    EXPECT_EQ(toHex(m_peer.frames(10012)[0].body), "ffffffff");
}

TEST_F(STCommunicatorTest, BytesWaitWhileTheLinkTakesNoMore) {
    start();
    m_peer.setReadPaused(true);
    // More than the socket buffers of both ends hold, so the writes back up.
    const Bytes big = FrameBuilder(5001).bytes(Bytes(24u << 20, 0x44)).build();
    ASSERT_TRUE(m_comm.sendData(big));
    const Bytes later = FrameBuilder(5002).i32(9).build();
    EXPECT_FALSE(m_comm.sendData(later));
    m_peer.setReadPaused(false);
    // 24 MB through an instrumented peer on a loaded core takes far more than the seconds it takes here.
    ASSERT_TRUE(m_peer.waitForFrames(5002, 1, 5min))
        << "the frame queued behind the large one did not arrive";
    EXPECT_EQ(m_peer.frames(5001)[0].body.size(), big.size() - 6);
    EXPECT_EQ(sent(), static_cast<double>(big.size())) << "queued bytes are not counted";
}

TEST_F(STCommunicatorTest, ReconnectsEveryTenSecondsAfterAnError) {
    m_peer.closeListener();
    m_comm.setAutoReconnect(true);
    // The keep-alive and, once the error has been dealt with, the reconnect timer.
    const auto reconnectPending = [&] { return waitUntil([&] { return m_clock->pendingCount() == 2; }); };
    ASSERT_TRUE(m_comm.startThread());
    ASSERT_TRUE(m_recorder->waitFor("disconnect"));
    const Error refused = m_recorder->errors()[0];
    EXPECT_EQ(refused.code, ECONNREFUSED);
    EXPECT_EQ(refused.description, kq::LocalizedString(StreamError::kTextRefused));
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isConnected(); }));

    ASSERT_TRUE(reconnectPending());
    m_clock->advance(10s);
    ASSERT_TRUE(m_recorder->waitFor("disconnect", 2));
    ASSERT_TRUE(m_peer.reopenListener());
    ASSERT_TRUE(reconnectPending());
    m_clock->advance(10s);
    ASSERT_TRUE(m_recorder->waitFor("connect"));
    EXPECT_TRUE(m_peer.waitForConnections(1, kEventWait));

    // The end of the input without an error of its own is "myDomain" 54.
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("disconnect", 3));
    const Error ended = m_recorder->errors()[2];
    EXPECT_EQ(ended.domain, "myDomain");
    EXPECT_EQ(ended.code, 54);
    EXPECT_EQ(ended.description, kq::LocalizedString(StreamError::kTextEnded));
    ASSERT_TRUE(reconnectPending());
    m_clock->advance(10s);
    ASSERT_TRUE(m_recorder->waitFor("connect", 2));
}

TEST_F(STCommunicatorTest, WithoutAutoReconnectALostLinkStaysDown) {
    start();
    const size_t keepAliveOnly = m_clock->pendingCount();
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_recorder->waitFor("disconnect"));
    // The delegate hears of it first, then the link closes.
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isConnected(); }));
    EXPECT_EQ(m_clock->pendingCount(), keepAliveOnly);
    EXPECT_FALSE(m_comm.sendData(FrameBuilder(5001).build()));
}

TEST_F(STCommunicatorTest, StoppingTheThreadClosesTheLink) {
    start();
    m_comm.setKeepRunning(false);
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kEventWait));
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isConnected(); }));
    EXPECT_FALSE(m_comm.play()) << "no loop runs";
    // The thread can run again.
    ASSERT_TRUE(m_comm.startThread());
    ASSERT_TRUE(m_recorder->waitFor("connect", 2));
}

}  // namespace
