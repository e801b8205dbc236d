/*
 * Runs an XQCommunicator against a local MarketDataPeer and checks framing, sending, connect
 * failures and shutdown, then tests the run-loop command source by itself. The peer pushes bytes,
 * the communicator cuts them into frames on its own thread, and a delegate records each event with
 * the thread it came on. Because those events arrive asynchronously, the tests wait for a count or
 * a state before they look at the records. The fixture sets the delegate and endpoint, but each
 * test makes its own connection.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/XQCommunicator.h"
#include "marketdata/transport/XQRunLoopInputSource.h"
#include "marketdata/transport/XQRunLoopInputSourceDelegate.h"
#include "net/StreamError.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include "platform/Asio.h"

#include <cerrno>
#include <cmath>
#include <set>
#include <thread>

namespace {

using kq::Bytes;
using kq::Error;
using kq::XQCommunicator;
using kq::peers::FrameBuilder;
using kq::peers::MarketDataPeer;
using kq::test::fromHex;
using kq::test::kEventWait;
using kq::test::RecordingDelegate;
using kq::test::toHex;
using kq::test::waitUntil;

// Also notes the thread of every event.
class ThreadRecordingDelegate : public RecordingDelegate {
public:
    void onConnect() override {
        // The thread is noted before the base class records the event, so a test woken by the
        // recorded event already finds its thread in the set.
        noteThread();
        RecordingDelegate::onConnect();
    }
    // Disconnects are kept apart from the other events because they can be reported on the thread
    // that calls disConnectServer. In the shared set they would spoil the check that connects and
    // frames use a single thread. The inner scope releases the lock before the base class is
    // called.
    void onDisconnect(const std::optional<Error>& error) override {
        {
            std::lock_guard lock(m_threadMutex);
            m_disconnectThreads.push_back(std::this_thread::get_id());
        }
        RecordingDelegate::onDisconnect(error);
    }
    void onReceiveData(const Bytes& frame) override {
        noteThread();
        RecordingDelegate::onReceiveData(frame);
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard lock(m_threadMutex);
        return m_threads;
    }
    std::vector<std::thread::id> disconnectThreads() const {
        std::lock_guard lock(m_threadMutex);
        return m_disconnectThreads;
    }

private:
    void noteThread() {
        std::lock_guard lock(m_threadMutex);
        m_threads.insert(std::this_thread::get_id());
    }

    mutable std::mutex m_threadMutex;
    std::set<std::thread::id> m_threads;               // guarded by m_threadMutex
    std::vector<std::thread::id> m_disconnectThreads;  // guarded by m_threadMutex
};

// Whole lists are compared as hex, so a failed check prints readable frames and also shows a
// missing, extra or misplaced one.
std::vector<std::string> xqFrameHexes(const std::vector<Bytes>& frames) {
    std::vector<std::string> out;
    for (const auto& frame : frames) out.push_back(toHex(frame));
    return out;
}

class XQCommunicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_peer.start());
        m_comm.setDelegate(m_delegate);
        m_comm.setEndpoint(m_peer.host(), m_peer.port());
        m_comm.setLossPause(0);
    }

    // Connects and returns the peer's id for the newest open connection, or 0 if there is none. It
    // waits for both ends, since the client can finish connecting before the peer has accepted.
    // The waits count from the start of the test, so they prove something only for its first
    // connection. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    MarketDataPeer::ConnectionId connect() {
        Error error;
        EXPECT_TRUE(m_comm.connectServerWithTimeOut(3, &error)) << error.description;
        EXPECT_TRUE(m_delegate->waitForConnects(1));
        EXPECT_TRUE(m_peer.waitForConnections(1, kEventWait));
        const auto open = m_peer.openConnections();
        return open.empty() ? 0 : open.back();
    }

    // bytesPushed is the total since the connection began, not the size of the last push. Both
    // conditions are needed: the buffer is also empty before the bytes arrive, and the count can
    // be reached before they are processed. With an unfinished frame left in the buffer this would
    // time out.
    bool readerCaughtUp(uint64_t bytesPushed) {
        return waitUntil(
            [&] { return m_comm.receivedByteCount() >= bytesPushed && m_comm.readBuf().empty(); });
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ThreadRecordingDelegate> m_delegate = std::make_shared<ThreadRecordingDelegate>();
    // Declared last and so destroyed first, while the delegate and the peer still exist.
    XQCommunicator m_comm{"xq"};
};

TEST_F(XQCommunicatorTest, CutsFramesOnItsOwnThread) {
    const auto id = connect();
    const Bytes a = FrameBuilder(5001).i32(1).build();
    // A head with no body, the shortest frame there is: six bytes. It shares a push with the
    // ten-byte frame before it, so one read may hold two frames.
    const Bytes b = FrameBuilder(100).build();
    const Bytes c = FrameBuilder(5002).bytes(Bytes(3000, 0x11)).build();
    Bytes ab = a;
    ab.insert(ab.end(), b.begin(), b.end());
    ASSERT_TRUE(m_peer.push(id, ab));
    ASSERT_TRUE(m_peer.push(id, c, {1, 5, 1024, 2048}));
    const Bytes fiveBytes = fromHex("0a000000 89");  // not yet a head: nothing is cut
    ASSERT_TRUE(m_peer.push(id, fiveBytes));
    ASSERT_TRUE(m_delegate->waitForFrames(3));
    // The third frame can be delivered before the last five bytes arrive, so the buffer is read
    // only once the count reaches 16 + 3006 + 5 = 3027.
    ASSERT_TRUE(waitUntil([&] { return m_comm.receivedByteCount() == ab.size() + c.size() + 5; }));
    EXPECT_EQ(toHex(m_comm.readBuf()), toHex(fiveBytes));
    EXPECT_EQ(xqFrameHexes(m_delegate->frames()), xqFrameHexes({a, b, c}));

    const auto threads = m_delegate->threads();
    EXPECT_EQ(threads.size(), 1u) << "connect and frames on one thread";
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(XQCommunicatorTest, BadHeadsEmptyTheWholeBuffer) {
    const auto id = connect();
    const Bytes good = FrameBuilder(5001).i32(7).build();
    // A length of 0, which is less than the head itself, then type 99 with a plain length of 6,
    // then a length of 921601.
    const Bytes heads[] = {fromHex("00000000 8913"), fromHex("06000000 6300"),
                           FrameBuilder::withLength(921601, 5001)};
    uint64_t pushed = 0;
    for (const Bytes& head : heads) {
        SCOPED_TRACE(toHex(head));
        Bytes bytes = head;
        bytes.insert(bytes.end(), good.begin(), good.end());
        ASSERT_TRUE(m_peer.push(id, bytes));
        pushed += bytes.size();
        // Each round must finish before the next push. Bytes that joined a buffer about to be
        // emptied would vanish with it, and the next head, or the marker after the loop, would go
        // untested.
        ASSERT_TRUE(readerCaughtUp(pushed));
    }
    const Bytes marker = FrameBuilder(5009).build();
    ASSERT_TRUE(m_peer.push(id, marker));
    ASSERT_TRUE(m_delegate->waitForFrames(1));
    // Frames arrive in order, so a good frame that had survived behind a bad head would stand
    // before the marker here.
    EXPECT_EQ(xqFrameHexes(m_delegate->frames()), xqFrameHexes({marker}));
    EXPECT_TRUE(m_comm.isConnected()) << "the link stays up";
}

TEST_F(XQCommunicatorTest, SendsAndRefusesWhatCannotGo) {
    EXPECT_FALSE(m_comm.sendData(FrameBuilder(5001).build(), 5001)) << "not connected";
    connect();
    EXPECT_FALSE(m_comm.sendData(Bytes{}, 0));
    // The type argument is 0, yet the peer files the frame under 5001, the type in its head.
    EXPECT_TRUE(m_comm.sendData(FrameBuilder(5001).i32(3).build(), 0));
    ASSERT_TRUE(m_peer.waitForFrames(5001, 1, kEventWait));
    EXPECT_EQ(toHex(m_peer.frames(5001)[0].body), "03000000");
}

TEST_F(XQCommunicatorTest, ConnectingAConnectedLinkChangesNothing) {
    connect();
    Error untouched{"mine", 777, "as it was"};
    // False here means that nothing was done, not that the link is down. The caller's error keeps
    // its old contents, so it cannot be used to tell the two apart.
    EXPECT_FALSE(m_comm.connectServerWithTimeOut(3, &untouched));
    EXPECT_EQ(untouched.code, 777);
    EXPECT_TRUE(m_comm.isConnected());
    EXPECT_EQ(m_peer.acceptedCount(), 1u);
}

TEST_F(XQCommunicatorTest, ConnectFailures) {
    // Refused: the socket's error, to the caller and the delegate.
    m_peer.closeListener();
    Error error;
    EXPECT_FALSE(m_comm.connectServerWithTimeOut(3, &error));
    EXPECT_EQ(error.code, ECONNREFUSED);
    EXPECT_EQ(error.description, kq::LocalizedString(kq::StreamError::kTextRefused));
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    EXPECT_EQ(m_delegate->disconnects()[0]->code, ECONNREFUSED);

    // No endpoint: no socket can be made; only the caller hears of it.
    m_comm.setServerHost(nullptr);
    EXPECT_FALSE(m_comm.connectServerWithTimeOut(3, &error));
    EXPECT_EQ(error.domain, "myDomain");
    EXPECT_EQ(error.code, XQCommunicator::kErrorNoStream);
    // Still the one report from the refused attempt.
    EXPECT_EQ(m_delegate->disconnects().size(), 1u);

    // No answer: the wait is capped, the half-open link is cut and the delegate hears -2, never onConnect.
    kq::peers::SilentListener silent;
    ASSERT_TRUE(silent.start());
    m_comm.setEndpoint(silent.host(), silent.port());
    m_comm.setConnectWaitLimit(0.2);
    // NaN is tried because comparisons with it are false, so a simple test for exceeding the limit
    // would let it through.
    for (const double timeOut : {10.0, std::nan("")}) {
        Error left{"mine", 777, ""};
        EXPECT_FALSE(m_comm.connectServerWithTimeOut(timeOut, &left));
        // A timeout leaves the caller's error as it was, unlike a refusal; the code reaches the
        // delegate alone.
        EXPECT_EQ(left.code, 777);
    }
    // One report from the refusal and one from each timeout, hence indexes 1 and 2 below.
    ASSERT_TRUE(m_delegate->waitForDisconnects(3));
    EXPECT_EQ(m_delegate->disconnects()[1]->code, XQCommunicator::kErrorCut);
    EXPECT_EQ(m_delegate->disconnects()[2]->code, XQCommunicator::kErrorCut);
    EXPECT_EQ(m_delegate->connects(), 0u);
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isThreadRunning(); }));
}

TEST_F(XQCommunicatorTest, EndOfInputIsMyDomain54) {
    connect();
    m_peer.dropAllConnections();
    ASSERT_TRUE(m_delegate->waitForDisconnects(1));
    const auto error = m_delegate->disconnects()[0];
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "myDomain");
    EXPECT_EQ(error->code, 54);
    EXPECT_EQ(error->description, kq::LocalizedString(kq::StreamError::kTextEnded));
    EXPECT_FALSE(m_comm.isConnected());
    // The thread may still be winding down when the delegate hears of the loss, so its end is
    // waited for.
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isThreadRunning(); }));
}

TEST_F(XQCommunicatorTest, ClosingEndsTheThread) {
    // With no connection there is nothing to close: the call returns false and the delegate hears
    // nothing.
    EXPECT_FALSE(m_comm.disConnectServer());
    EXPECT_TRUE(m_delegate->disconnects().empty());

    connect();
    ASSERT_TRUE(m_comm.disConnectServer());
    // No wait is needed, because the delegate is called before disConnectServer returns.
    ASSERT_EQ(m_delegate->disconnects().size(), 1u);
    EXPECT_EQ(m_delegate->disconnects()[0]->code, XQCommunicator::kErrorCut);
    EXPECT_EQ(m_delegate->disconnectThreads()[0], std::this_thread::get_id()) << "told on the calling thread";
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isThreadRunning(); }));
    EXPECT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, kEventWait));

    // Connect again, then close without telling anyone.
    Error error;
    ASSERT_TRUE(m_comm.connectServerWithTimeOut(3, &error));
    m_comm.stopWorking();
    EXPECT_TRUE(waitUntil([&] { return !m_comm.isThreadRunning(); }));
    EXPECT_FALSE(m_comm.isConnected());
    // Checked after the thread has ended, when it can no longer deliver a late report. The one
    // entry is from the first close.
    EXPECT_EQ(m_delegate->disconnects().size(), 1u);
}

class CommandRecorder : public kq::XQRunLoopInputSourceDelegate {
public:
    // Runs on the loop's thread while the test reads from its own, hence the lock.
    void source(kq::XQRunLoopInputSource& /*source*/, int64_t command) override {
        std::lock_guard lock(mutex);
        commands.push_back(command);
    }
    std::mutex mutex;
    std::vector<int64_t> commands;  // guarded by mutex
};

TEST(XQRunLoopInputSourceTest, OneCommandPerFiring) {
    asio::io_context loop;
    // Without the guard, run() would return as soon as the loop had nothing to do, and later
    // firings would find no thread to run them.
    auto work = asio::make_work_guard(loop);
    std::thread thread([&] { loop.run(); });
    auto recorder = std::make_shared<CommandRecorder>();
    auto source = kq::XQRunLoopInputSource::create();
    source->setDelegate(recorder);
    source->addToRunLoop(loop);
    const auto commands = [&] {
        std::lock_guard lock(recorder->mutex);
        return recorder->commands;
    };

    source->addCommand(1);
    source->addCommand(2);
    source->fire();
    EXPECT_TRUE(waitUntil([&] { return commands().size() == 1; }));
    // Two commands were queued and one firing takes the older, so one must be left. The second
    // firing then delivers 2.
    EXPECT_TRUE(waitUntil([&] { return source->commandCount() == 1; }));
    EXPECT_EQ(commands(), (std::vector<int64_t>{1}));
    source->fire();
    EXPECT_TRUE(waitUntil([&] { return commands().size() == 2; }));
    EXPECT_EQ(commands(), (std::vector<int64_t>{1, 2}));

    source->invalidate();
    source->addCommand(3);
    source->fire();
    EXPECT_EQ(source->runLoop(), nullptr);
    // A later firing on the loop itself still finds the source off it.
    source->fireAllCommandsOnRunLoop(loop);
    std::promise<void> drained;
    // The loop has one thread and runs posted handlers in order. Once this one has run, anything
    // posted earlier has too, so an unchanged list shows that command 3 was not delivered.
    asio::post(loop, [&] { drained.set_value(); });
    drained.get_future().wait();
    EXPECT_EQ(commands(), (std::vector<int64_t>{1, 2}));

    // Releasing the guard lets run() return; otherwise join() would block forever.
    work.reset();
    thread.join();
}

}  // namespace
