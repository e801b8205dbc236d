#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "peers/FileTreePeer.h"
#include "peers/MarketDataFaultProxy.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime answers this; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define KQ_SANITIZER_ALLOCATOR 1
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

// Named: the test binary is built in batches of files, whose helpers share one unnamed namespace.
namespace hostile_market_link {

namespace fs = std::filesystem;

using kq::FileManager;
using kq::KQRDSDataManager;
using kq::VEZFileWithTimeRequest;
using kq::peers::FileTreePeer;
using kq::peers::MarketDataFaultProxy;
using kq::peers::MarketDataPeer;
using kq::test::pumpUntil;
using kq::test::ScopedVariable;
using kq::test::TempDir;
using namespace std::chrono_literals;

constexpr double kServerTime = 1767312000;  // 2026-01-02 00:00:00 UTC
const std::string kServerName = "Data\\Base\\SHBaseInfo.dat.Zip";
// What a body frame carries besides its bytes: the frame's head, its sequence number and its length.
constexpr size_t kBodyFrameOverhead = 14;
constexpr int16_t kLoginType = kq::VEZLoginRequest::kMessageTypes[0];

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& content, double time) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    kq::Tools::modifyFileAttibutesByKey(kq::Tools::kFileModificationDate, time, path.string());
}

// The process's resident set in bytes, as the kernel counts it: the terminal's link runs in this process.
// Freed blocks the allocator's arenas still keep are handed back first, so that what is counted is what is
// held (the server and the relay run here too, each on a thread and arena of its own). Under a sanitizer it
// is the bytes its allocator counts in use: that allocator keeps freed blocks in a quarantine of its own, so
// the resident set grows with every byte that passed through.
uint64_t residentBytes() {
#if defined(KQ_SANITIZER_ALLOCATOR)
    return __sanitizer_get_current_allocated_bytes();
#else
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
#endif
}

std::string patterned(size_t size) {
    std::string content(size, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    return content;
}

// The data service's link to a market-data server through the fault proxy, which turns the server hostile on
// cue: the server's file desk and log-in side are the test peers', the link and its clock the terminal's.
class HostileMarketLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_files.serveOn(m_peer);
        m_logins.passwords = {{"demo", "demo1234"}};
        m_logins.loginState = 1;
        m_logins.install(m_peer);
        m_proxy = std::make_unique<MarketDataFaultProxy>(m_peer.host(), m_peer.port());
        ASSERT_TRUE(m_proxy->start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart = kq::KQSmartCommunicator::smartWithCommunicator(
            std::make_shared<kq::KQCommunicator>("smartVeltor"), m_clock);
        m_smart->setEndpoint(m_proxy->host(), m_proxy->port());
        m_manager->setCommunicator(m_smart);
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3));
        m_root = FileManager::rootPath();
    }

    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        if (m_proxy) m_proxy->stop();
        m_peer.waitForOpenConnectionsAtMost(0, 30s);
        kq::test::drainMainQueue();
    }

    int16_t request(VEZFileWithTimeRequest& file) { return m_manager->requestFileWithReq(file, true); }

    // The log-in the data service sends, record A of the demo account.
    void logIn() {
        kq::VEZLoginRequest login;
        login.setLoginType(0);
        login.setUserName("demo");
        login.setUserPassword("demo1234");
        m_smart->sendData(login.toData(), kLoginType);
    }

    size_t loginsAtServer() const { return m_peer.frames(kLoginType).size(); }

    TempDir m_home;
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
    TempDir m_serverTreeDir;
    fs::path m_serverTree = m_serverTreeDir.path();
    FileTreePeer m_files{m_serverTree};
    kq::peers::MarketDataLoginScript m_logins;
    MarketDataPeer m_peer;
    std::unique_ptr<MarketDataFaultProxy> m_proxy;
    std::shared_ptr<kq::ManualClock> m_clock = std::make_shared<kq::ManualClock>();
    std::shared_ptr<kq::NotificationCenter> m_center = kq::NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<kq::KQSmartCommunicator> m_smart;
    fs::path m_root;
};

// A transfer of a 1,570-byte file whose body the relay sends 600,000 times (942 MB), and one whose frames
// come ahead of their turn past what a transfer keeps: each is dropped as it passes its bound, the cached
// copy kept, the link kept for the next file, and the process's memory where it stood.
TEST_F(HostileMarketLinkTest, FloodedAndReorderedTransfersLeaveMemoryWhereItStood) {
    const fs::path cached = m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip";
    const fs::path serverFile = m_serverTree / "data" / "base" / "shbaseinfo.dat.zip";
#if defined(__GLIBC__)
    // Large blocks mapped and unmapped as they come and go, so that the resident set is what is held: once
    // one is freed the allocator otherwise raises the size it maps from, and keeps the next ones (the
    // test's own file strings among them) in its heap after they are freed.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // A whole file first, as large as the largest hostile one: the level is the process's after an ordinary
    // transfer, its allocator's pools grown to what the link, the server and the relay use for it.
    const std::string ordinary = patterned(8 << 20);
    writeFile(serverFile, ordinary, kServerTime);
    m_files.setChunkSize(512 * 1024);
    VEZFileWithTimeRequest first(kServerName);
    ASSERT_EQ(request(first), 1);
    ASSERT_EQ(readFile(cached), ordinary);
    const uint64_t losses = m_smart->lossCount();
    struct Case {
        const char* what;
        size_t fileSize;
        size_t chunk;
        size_t copies;
        bool firstLast;
        size_t bound;  // the most the transfer may have held
    };
    using Reply = kq::VEZFileWithTimeResponse;
    const Case cases[] = {
        {"600,000 times its announced size", 1570, 1570, 600000, false, 1570},
        {"ahead of their turn past the frames kept", 200 * 1024, 1024, 1, true,
         Reply::kMaxKeptFrames * (1024 + kBodyFrameOverhead)},
        {"ahead of their turn past the bytes kept", 8 << 20, 512 * 1024, 1, true, Reply::kMaxKeptBytes},
    };
    const uint64_t level = residentBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(cached, "kept", kServerTime - 60);
        writeFile(serverFile, patterned(c.fileSize), kServerTime);
        m_files.setChunkSize(c.chunk);
        m_proxy->setBodyCopies(c.copies);
        m_proxy->setFirstBodyFrameLast(c.firstLast);
        const size_t bodiesBefore = m_proxy->bodyFramesSent();
        VEZFileWithTimeRequest hostile(kServerName);
        ASSERT_EQ(request(hostile), kq::KQDownloadManager::kFileRefused) << "dropped, and the download knows";
        EXPECT_FALSE(hostile.up2date());
        EXPECT_EQ(readFile(cached), "kept");
        const size_t held = m_manager->downloader()->lastTransferBytesHeld();
        EXPECT_LE(held, c.bound);
        EXPECT_GT(held, 0u) << "dropped as it passed the bound, not at its end";

        // The next file comes after the whole hostile transfer on the same link: by its end every byte of
        // that one has been read.
        m_proxy->setBodyCopies(1);
        m_proxy->setFirstBodyFrameLast(false);
        writeFile(serverFile, "abcdefghij", kServerTime);
        VEZFileWithTimeRequest next(kServerName);
        ASSERT_EQ(request(next), 1);
        EXPECT_EQ(readFile(cached), "abcdefghij");
        EXPECT_EQ(m_smart->lossCount(), losses) << "the link stayed";
        EXPECT_EQ(m_proxy->bodyFramesSent() - bodiesBefore,
                  c.copies * ((c.fileSize + c.chunk - 1) / c.chunk) + 1);
        kq::test::drainMainQueue();
        const uint64_t now = residentBytes();

        RecordProperty(std::string("residentMiB ") + c.what,
                       std::to_string(level >> 20) + " then " + std::to_string(now >> 20));
        EXPECT_LE(now, level + (uint64_t{20} << 20)) << "from " << level << " to " << now << " bytes";
    }
}

// A server stuck inside a transfer, sending body frames of 100 bytes that carry none at 2 KB/s for as long as
// it runs: the transfer ends at its frame bound or its deadline, long before its requester would give up, and
// the frames that keep coming after it leave the link silent, so that the keep-alive takes it as lost and
// brings it back, whether they come bare or each wrapped in a bundle.
TEST_F(HostileMarketLinkTest, EmptyFramesEndTheTransferInTimeTheLinkComesBack) {
    using Reply = kq::VEZFileWithTimeResponse;
    constexpr size_t kFileSize = 4096;
    struct Case {
        const char* what;
        std::optional<int32_t> announced;
        // On the link's clock from the head: by then the frame that passes its bound has come.
        kq::Clock::Duration endsBy;
        bool bundled = false;
    };
    // A loaded reader may take a frame some seconds of the link's clock after the relay sent it: the head,
    // from which the transfer's time counts, and the last frame that showed the link alive.
    constexpr kq::Clock::Duration kReaderLag = 10s;
    // 20 frames a second: the 80 frames a 4,096-byte file may come in are gone in 4 s.
    const Case cases[] = {
        {"announcing its size: its frames", std::nullopt, 5s},
        {"announcing none: its deadline", 0, Reply::kMaxTransferTime + 2s},
        {"bundled frames, announcing its size", std::nullopt, 5s, true},
    };
    const fs::path cached = m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip";
    const fs::path serverFile = m_serverTree / "data" / "base" / "shbaseinfo.dat.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(cached, "kept", kServerTime - 60);
        writeFile(serverFile, patterned(kFileSize), kServerTime);
        m_files.setAnnouncedSize(c.announced);
        m_smart->startPingTimer();
        const uint64_t losses = m_smart->lossCount();
        // The relay takes a link some time after the terminal's connect has returned.
        ASSERT_TRUE(pumpUntil([&] { return m_proxy->connections() > 0; }));
        const size_t links = m_proxy->connections();
        const size_t heads = m_proxy->headsSent();
        m_proxy->setStallAfterHead(true);
        VEZFileWithTimeRequest stuck(kServerName);
        stuck.setTimeOut(600);
        auto answer = std::async(std::launch::async, [&] { return request(stuck); });
        // A case that stops at a failed assertion lets the stuck request go before its answer is waited for.
        struct LetGo {
            kq::KQDownloadManager& downloads;
            ~LetGo() { downloads.abandonWaiting(); }
        } letGo{*m_manager->downloader()};
        ASSERT_TRUE(pumpUntil([&] { return m_proxy->headsSent() == heads + 1; }));
        m_proxy->setStallAfterHead(false);
        m_files.setAnnouncedSize(std::nullopt);
        const auto ended = [&] { return answer.wait_for(0s) == std::future_status::ready; };
        size_t sent = m_proxy->bodyFramesSent();
        // A second of the server's frames at a time, until `until` on the link's clock or `stop`.
        kq::Clock::Duration elapsed{};
        const auto paceUntil = [&](kq::Clock::Duration until, const std::function<bool()>& stop) {
            while (elapsed < until && !stop()) {
                m_proxy->injectEmptyBodies(20, 100, c.bundled);
                sent += 20;
                // A link taken as lost meanwhile takes no more frames.
                ASSERT_TRUE(pumpUntil([&] { return m_proxy->bodyFramesSent() >= sent || stop(); }));
                m_clock->advance(1s);
                elapsed += 1s;
            }
        };
        paceUntil(c.endsBy + kReaderLag, ended);
        ASSERT_TRUE(pumpUntil(ended)) << "still going on after its last frame";
        EXPECT_EQ(answer.get(), kq::KQDownloadManager::kFileRefused);
        EXPECT_EQ(readFile(cached), "kept");
        EXPECT_EQ(m_smart->lossCount(), losses) << "not yet taken as lost";

        // The frames go on, and nothing else arrives: three keep-alive intervals of that are a lost link.
        const auto silence = m_smart->pingInterval() * (m_smart->receiveWatchdogIntervals() + 1);
        paceUntil(elapsed + silence + kReaderLag, [&] { return m_smart->lossCount() > losses; });
        ASSERT_TRUE(pumpUntil([&] { return m_smart->lossCount() == losses + 1; }));
        ASSERT_TRUE(pumpUntil([&] { return m_smart->isConnected() && m_proxy->connections() == links + 1; }));

        // Brought back: the next file comes whole on the new link.
        writeFile(serverFile, "abcdefghij", kServerTime);
        VEZFileWithTimeRequest next(kServerName);
        ASSERT_EQ(request(next), kq::KQDownloadManager::kFileDone);
        EXPECT_EQ(readFile(cached), "abcdefghij");
    }
}

// Frames kept ahead of their turn are counted by the bytes they came with, not the length they give: 64 of
// 900,000 bytes each giving 0 are dropped at the bytes a transfer may keep, the link kept for the next file.
TEST_F(HostileMarketLinkTest, FramesKeptAheadCountTheBytesTheyCameWith) {
    using Reply = kq::VEZFileWithTimeResponse;
    constexpr size_t kFrame = 900000;
    const fs::path cached = m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip";
    const fs::path serverFile = m_serverTree / "data" / "base" / "shbaseinfo.dat.zip";
    writeFile(cached, "kept", kServerTime - 60);
    writeFile(serverFile, patterned(1570), kServerTime);
    const uint64_t losses = m_smart->lossCount();
    m_proxy->setFramesAheadAfterHead(64, kFrame);
    VEZFileWithTimeRequest hostile(kServerName);
    ASSERT_EQ(request(hostile), kq::KQDownloadManager::kFileRefused);
    const size_t held = m_manager->downloader()->lastTransferBytesHeld();
    EXPECT_LE(held, Reply::kMaxKeptBytes);
    EXPECT_EQ(held, Reply::kMaxKeptBytes / kFrame * kFrame) << "dropped at the frame past the byte bound";
    EXPECT_EQ(readFile(cached), "kept");

    m_proxy->setFramesAheadAfterHead(0, 0);
    writeFile(serverFile, "abcdefghij", kServerTime);
    VEZFileWithTimeRequest next(kServerName);
    ASSERT_EQ(request(next), kq::KQDownloadManager::kFileDone);
    EXPECT_EQ(readFile(cached), "abcdefghij");
    EXPECT_EQ(m_smart->lossCount(), losses) << "the link stayed";
}

// A server that takes every log-in and breaks the link right after, for 60 s on the link's clock: the log-ins
// it sees keep the pace of the reconnect interval the toast names, one more each interval, none between.
TEST_F(HostileMarketLinkTest, LinksBrokenAfterEachLogInAreLoggedInAtTheToastsPace) {
    kq::KQConnectionLifeHooks hooks;
    hooks.reLogin = [this](bool) { logIn(); };
    m_manager->setConnectionLifeHooks(std::move(hooks));
    m_proxy->setBreakAfterLogin(true);
    logIn();
    // The first loss is tried at once; the link it brings back is broken after its log-in in turn.
    ASSERT_TRUE(pumpUntil([&] {
        return loginsAtServer() == 2 && m_smart->reconnectCount() == 1 && m_smart->isReconnecting() &&
               m_clock->pendingCount() >= 1;
    }));
    const auto interval = std::chrono::duration_cast<std::chrono::seconds>(m_smart->reconnectInterval());
    ASSERT_EQ(interval, 4s);
    for (int64_t second = 1; second <= 60; ++second) {
        m_clock->advance(1s);
        const auto tries = static_cast<size_t>(second / interval.count());
        ASSERT_TRUE(pumpUntil([&] {
            return loginsAtServer() == 2 + tries && m_proxy->linksBroken() == 2 + tries &&
                   m_smart->isReconnecting() && m_clock->pendingCount() >= 1;
        })) << "at "
            << second << " s: " << loginsAtServer() << " log-ins";
    }
    EXPECT_LE(loginsAtServer(), 2u + 60u / 4u);
    // Each one a log-in the server took.
    for (const auto& frame : m_peer.frames(kLoginType)) {
        EXPECT_EQ(m_logins.stateForRecordA(frame.wire), 1);
    }
}

}  // namespace hostile_market_link
