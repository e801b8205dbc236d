/*
 * Runs the developer console's window against a market-data peer in the same process that sends
 * unusable or oversized bytes, or stops answering. The fixture links one service to the peer and
 * hands it to the window, so what the peer pushes and what the user types share one event loop.
 * The first test pushes each payload, checks that the window still reacts, then reconnects before
 * the next one. The second leaves two queries unanswered until their time-out clears them.
 */
#include "ScreenTest.h"

#include "devconsole/client/VEZService.h"
#include "devconsole/ui/DevConsoleWindow.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using devconsole::DevConsoleWindow;
using devconsole::VEZService;
using peers::FrameBuilder;
using namespace std::chrono_literals;

Bytes hostileCompressed(const Bytes& data) {
    // compressBound gives the worst-case size; compress2 then overwrites size with the bytes
    // really written, and the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

struct HostileCase {
    std::string name;
    // A function, not a buffer, so each payload of up to several megabytes exists only while its
    // own case runs.
    std::function<Bytes()> bytes;
    // Whether the client throws bytes away for it.
    bool discards;
};

// The console's window over a hostile test server: while the server sends, the window's event loop goes on
// (a timer fires, typing reaches the code field, the window paints) and every discard is logged.
class ConsolesHostileScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Static, so the folder outlives each fixture while the process-wide log may still write
        // into it.
        static TempDir logFolder;
        Log::start("kq_devconsole_ui_tests", logFolder.path().string());
        ASSERT_TRUE(m_peer.start());
        // Host and port are read once the peer has started and before the window takes the
        // settings; the fixture never calls setServer itself.
        m_settings.host = m_peer.host();
        m_settings.port = m_peer.port();
        // Managers of its own: the process-wide ones are left to the screen list's tests.
        devconsole::Console2Managers managers;
        managers.dataManager = KQRDSDataManager::create(nullptr, NotificationCenter::create());
        managers.legacyProxy = VEZProxy::create();
        managers.legacyManager =
            VEZDataManager::create(managers.legacyProxy, nullptr, NotificationCenter::create());
        m_window = std::make_unique<DevConsoleWindow>(m_service, m_settings, nullptr, managers);
        m_window->resize(1100, 700);
        m_window->show();
        m_window->showConsole2();
        ASSERT_TRUE(m_service.connectSocket());
        ASSERT_TRUE(pumpEventsUntil([&] { return m_service.isConnected(); }, 20s));
        // The client's connected state does not show that the peer has registered the link, and
        // the test pushes over the peer's own list of connections.
        ASSERT_TRUE(m_peer.waitForConnections(1, 20s));
    }
    void TearDown() override {
        // The window goes before the link it was given is closed. After a failed SetUp the pointer
        // may be null, and reset is then harmless.
        m_window.reset();
        m_service.disconnectSocket();
        ScreenTest::TearDown();
    }

    size_t discardLines() const {
        // Buffered lines must reach the file before it is read back.
        Log::flush();
        const std::string log = readFile(Log::currentFile());
        size_t lines = 0;
        // Stepping one past each match keeps find from returning the same one again.
        for (size_t at = 0; (at = log.find("bytes discarded", at)) != std::string::npos; ++at)
            ++lines;
        return lines;
    }

    // A timer set now fires, and keys typed now reach the code field, while the server goes on sending.
    bool windowAnswers(const std::string& typed) {
        bool fired = false;
        QTimer::singleShot(0, m_window.get(), [&] { fired = true; });
        QLineEdit* field = m_window->console2()->itemCodeTextField();
        // Clearing first lets the final comparison hold for the new keys alone.
        field->clear();
        field->setFocus();
        // The keys are posted, not sent, so they arrive only if the event loop really turns; Qt
        // owns and deletes each posted event.
        for (const char key : typed)
            QApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(key)));
        return pumpEventsUntil([&] { return fired && field->text().toStdString() == typed; }, 2s);
    }

    peers::MarketDataPeer m_peer;
    VEZService m_service;
    devconsole::DevConsoleSettings m_settings;
    std::unique_ptr<DevConsoleWindow> m_window;
};

TEST_F(ConsolesHostileScreenTest, TheWindowAnswersWhileTheServerSendsHostileBytes) {
    const std::vector<HostileCase> cases = {
        {"random bytes",
         [] {
             // The fixed seed repeats the same noise in every run.
             std::mt19937 random(20261220);
             Bytes noise(1u << 20);
             for (auto& byte : noise)
                 byte = static_cast<uint8_t>(random());
             return noise;
         },
         true},
        {"megabyte frames",
         [] {
             // Six bytes under the limit, this payload must still pass as a valid frame, so the
             // case expects no discard.
             const Bytes largest = FrameBuilder::frame(12001, Bytes(VEZService::kMaxFrameLength - 6, 1));
             Bytes all;
             for (int i = 0; i < 3; ++i)
                 all.insert(all.end(), largest.begin(), largest.end());
             return all;
         },
         false},
        {"inflation bomb",
         [] {
             // A 16 MiB body, nearly all zeros, deflates to some tens of kilobytes at most, so a
             // small frame asks for a huge inflation.
             Bytes bomb = FrameBuilder(12001).build();
             bomb.resize(16u << 20, 0);
             return FrameBuilder::frame(100, hostileCompressed(bomb));
         },
         true},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // The counter runs on across cases, so each case compares against its own starting value.
        const uint64_t discards = m_service.discardCount();
        const Bytes bytes = hostile.bytes();
        std::vector<size_t> cuts;
        // One mebibyte of noise gets 15 cuts, at 64 KiB up to 960 KiB; the compressed case is
        // shorter than one step and gets none.
        for (size_t at = 64 * 1024; at < bytes.size(); at += 64 * 1024)
            cuts.push_back(at);
        const auto open = m_peer.openConnections();
        ASSERT_FALSE(open.empty());
        ASSERT_TRUE(m_peer.push(open.front(), bytes, cuts, 5ms));
        EXPECT_TRUE(windowAnswers("E00700"));
        if (hostile.discards) {
            ASSERT_TRUE(pumpEventsUntil([&] { return m_service.discardCount() > discards; }, 20s));
        }
        EXPECT_FALSE(m_window->grab().isNull());
        // A fresh link for the next case: random bytes leave the stream without frame bounds.
        m_service.disconnectSocket();
        // Waiting for the old link to vanish makes the later count of one mean the new link.
        ASSERT_TRUE(m_peer.waitForOpenConnectionsAtMost(0, 20s));
        ASSERT_TRUE(m_service.connectSocket());
        ASSERT_TRUE(pumpEventsUntil(
            [&] { return m_service.isConnected() && m_peer.openConnectionCount() == 1; }, 20s));
    }
    // Both totals cover all the cases, so a discard without its log line fails here.
    EXPECT_EQ(discardLines(), m_service.discardCount());
}

TEST_F(ConsolesHostileScreenTest, ASilentServerLeavesTheWindowAnswering) {
    // The link is already up from SetUp, so only the answers are held back.
    m_peer.setStalled(true);
    m_service.setSweepInterval(20ms);
    m_service.setDelegateTimeout(0.2);
    m_service.startTimer();
    // Console 2's account query and items-data query wait for their time-out.
    m_window->console2()->setItemCode("E00700");
    // The code is set beforehand because entry 2 sends nothing for an empty one.
    m_window->console2()->testAction(1);
    m_window->console2()->testAction(2);
    EXPECT_TRUE(windowAnswers("E00005"));
    // With no reply coming, only the sweep's time-out can empty the pending calls.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_service.pendingCount() == 0; }, 20s));
    EXPECT_TRUE(windowAnswers("E00001"));
}

}  // namespace
}  // namespace kq::test
