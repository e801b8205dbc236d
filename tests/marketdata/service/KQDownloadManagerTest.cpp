#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "net/KQCommunicator.h"
#include "peers/FileTreePeer.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

using kq::FileManager;
using kq::KQDownloadManager;
using kq::KQRDSDataManager;
using kq::VEZFileWithTimeRequest;
using kq::peers::FileTreePeer;
using kq::peers::MarketDataPeer;
using kq::test::pumpUntil;
using kq::test::ScopedVariable;
using kq::test::TempDir;
using kq::test::waitFor;
using namespace std::chrono_literals;

constexpr auto kWait = 30s;
constexpr int16_t kFileRequest = 10014;
constexpr double kServerTime = 1767312000;  // 2026-01-02 00:00:00 UTC
const std::string kServerName = "Data\\Base\\SHBaseInfo.dat.Zip";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& content, double time) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    kq::Tools::modifyFileAttibutesByKey(kq::Tools::kFileModificationDate, time, path.string());
}

class KQDownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_files.serveOn(m_peer);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart = kq::KQSmartCommunicator::smartWithCommunicator(
            std::make_shared<kq::KQCommunicator>("smartZaziv"), m_clock);
        m_smart->setEndpoint(m_peer.host(), m_peer.port());
        m_manager->setCommunicator(m_smart);
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3));
        m_root = FileManager::rootPath();
        writeFile(m_serverTree / "data" / "base" / "shbaseinfo.dat.zip", "abcdefghij", kServerTime);
    }

    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        kq::test::drainMainQueue();
    }

    int16_t request(VEZFileWithTimeRequest& request, bool afterLogin = true) {
        return m_manager->requestFileWithReq(request, afterLogin);
    }

    // Runs a request that will wait, then lets its time-out pass on the clock.
    int16_t timedOut(VEZFileWithTimeRequest& request, bool afterLogin = true) {
        auto result = std::async(std::launch::async,
                                 [&] { return m_manager->requestFileWithReq(request, afterLogin); });
        EXPECT_TRUE(waitFor([&] { return m_clock->pendingCount() >= 1; }));
        m_clock->advance(std::chrono::seconds(KQDownloadManager::kDefaultTimeOutSeconds));
        return result.get();
    }

    TempDir m_home;
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
    TempDir m_serverTreeDir;
    fs::path m_serverTree = m_serverTreeDir.path();
    FileTreePeer m_files{m_serverTree};
    MarketDataPeer m_peer;
    std::shared_ptr<kq::ManualClock> m_clock = std::make_shared<kq::ManualClock>();
    std::shared_ptr<kq::NotificationCenter> m_center = kq::NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<kq::KQSmartCommunicator> m_smart;
    fs::path m_root;
};

TEST_F(KQDownloadManagerTest, BodyFramesOutOfOrderGiveTheFileInOrderServersTime) {
    std::vector<std::string> changed;
    auto token = m_center->addObserver(
        std::string(kq::kNotificationFileHasChanged),
        [&](const kq::Notification& note) { changed.push_back(note.userInfo["fileName"]); });
    m_files.setChunkSize(4);
    m_files.setBodyOrder({0, 2, 1});
    VEZFileWithTimeRequest file(kServerName);
    EXPECT_EQ(file.fileSize(), 0);
    ASSERT_EQ(request(file), 1);
    EXPECT_FALSE(file.up2date());
    const fs::path written = m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip";
    EXPECT_EQ(readFile(written), "abcdefghij");
    EXPECT_EQ(kq::Tools::getFileModifyDateWithFilePath(written.string()), kServerTime);
    EXPECT_EQ(m_manager->downloader()->failureCount(), 0);
    // No market is loaded yet: nothing reads reference files, so nobody is told; a notice would be queued.
    kq::test::drainMainQueue();
    EXPECT_TRUE(changed.empty());
}

TEST_F(KQDownloadManagerTest, SecondRequestFindsTheCopyCurrentInAnyLetterCase) {
    writeFile(m_root / "data" / "BASE" / "shbaseinfo.DAT.zip", "abcdefghij", kServerTime);
    VEZFileWithTimeRequest file(kServerName);
    EXPECT_EQ(file.fileSize(), 10);
    EXPECT_EQ(file.lastModifyTime(), kServerTime);
    ASSERT_EQ(request(file), 1);
    EXPECT_TRUE(file.up2date());

    // An out-of-date copy is replaced where it lies, not beside it under the server's spelling.
    writeFile(m_root / "data" / "BASE" / "shbaseinfo.DAT.zip", "old", kServerTime - 60);
    VEZFileWithTimeRequest stale(kServerName);
    ASSERT_EQ(request(stale), 1);
    EXPECT_FALSE(stale.up2date());
    EXPECT_EQ(readFile(m_root / "data" / "BASE" / "shbaseinfo.DAT.zip"), "abcdefghij");
    EXPECT_FALSE(fs::exists(m_root / "Data"));
}

TEST_F(KQDownloadManagerTest, AHeadNamingAPathOutsideTheDataRootWritesNothing) {
    m_files.setHeadName("..\\..\\x");
    VEZFileWithTimeRequest file(kServerName);
    ASSERT_EQ(request(file), kq::KQDownloadManager::kFileRefused) << "the server answered, with no file";
    EXPECT_FALSE(file.up2date());
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "x"));
    EXPECT_FALSE(fs::exists(m_root.parent_path().parent_path() / "x"));
    EXPECT_FALSE(fs::exists(m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip"));
}

TEST_F(KQDownloadManagerTest, AHeadNamingALinkOutOfTheDataRootWritesNothing) {
    fs::create_directories(m_root / "bin");
    TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), m_root / "bin" / "out");
    m_files.setHeadName("BIN\\out\\stolen.txt");
    VEZFileWithTimeRequest file(kServerName);
    ASSERT_EQ(request(file), kq::KQDownloadManager::kFileRefused);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "stolen.txt"));
}

TEST_F(KQDownloadManagerTest, BodyBytesShortOfTheAnnouncedSizeWriteNothing) {
    writeFile(m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip", "kept", kServerTime - 60);
    m_files.setAnnouncedSize(11);
    VEZFileWithTimeRequest file(kServerName);
    ASSERT_EQ(request(file), kq::KQDownloadManager::kFileRefused) << "the transfer ended short of its word";
    EXPECT_FALSE(file.up2date());
    EXPECT_EQ(readFile(m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip"), "kept");
}

// A server that sends far more than its head announced, more than a file of the kind may hold, or frames
// ahead of their turn past what a transfer keeps: the transfer is dropped as the frame that passes the bound
// arrives, having held no more than the bound, the cached copy stays, and the same link serves the next file.
TEST_F(KQDownloadManagerTest, TransfersPastTheirBoundsDropOnArrivalTheLinkStays) {
    using Reply = kq::VEZFileWithTimeResponse;
    const fs::path cached = m_root / "Data" / "Base" / "SHBaseInfo.dat.Zip";
    const fs::path serverFile = m_serverTree / "data" / "base" / "shbaseinfo.dat.zip";
    constexpr size_t kKiB = 1024;
    constexpr size_t kLargest = size_t{16} << 20;  // a file of its kind, as the reference files give it
    struct Case {
        const char* what;
        size_t fileSize;
        size_t chunk;
        std::optional<int32_t> announced;
        bool reversed;  // every frame but the first ahead of its turn, the first last
        size_t bound;   // the most the transfer may have held
    };
    const Case cases[] = {
        {"far past its announced size", 1024 * kKiB, kKiB, 1570, false, 1570},
        {"past the largest file of its kind, announcing none", kLargest + 512 * kKiB, 512 * kKiB, 0, false,
         kLargest},
        // Kept frames count as they came: each with its 14 bytes of head, sequence and length.
        {"ahead of their turn past the frames kept", 100 * kKiB, kKiB, std::nullopt, true,
         Reply::kMaxKeptFrames * (kKiB + 14)},
        {"ahead of their turn past the bytes kept", 8192 * kKiB, 512 * kKiB, std::nullopt, true,
         Reply::kMaxKeptBytes},
    };
    const uint64_t losses = m_smart->lossCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(cached, "kept", kServerTime - 60);
        std::string content(c.fileSize, '\0');
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 7 % 251);
        writeFile(serverFile, content, kServerTime);
        m_files.setChunkSize(c.chunk);
        m_files.setAnnouncedSize(c.announced);
        std::vector<int32_t> order;
        if (c.reversed) {
            const auto frames = static_cast<int32_t>((c.fileSize + c.chunk - 1) / c.chunk);
            for (int32_t i = 1; i < frames; ++i)
                order.push_back(i);
            order.push_back(0);
        }
        m_files.setBodyOrder(order);
        VEZFileWithTimeRequest file(kServerName);
        ASSERT_EQ(request(file), kq::KQDownloadManager::kFileRefused) << "dropped, and the download knows";
        EXPECT_FALSE(file.up2date());
        EXPECT_EQ(readFile(cached), "kept");
        const size_t held = m_manager->downloader()->lastTransferBytesHeld();
        EXPECT_LE(held, c.bound);
        EXPECT_GT(held, 0u) << "dropped as it passed the bound, not at the end";
        EXPECT_GT(held, 0u);

        // The same link brings the whole file next.
        m_files.setAnnouncedSize(std::nullopt);
        m_files.setBodyOrder({});
        m_files.setChunkSize(256 * kKiB);
        writeFile(serverFile, "abcdefghij", kServerTime);
        VEZFileWithTimeRequest again(kServerName);
        ASSERT_EQ(request(again), 1);
        EXPECT_EQ(readFile(cached), "abcdefghij");
        EXPECT_EQ(m_smart->lossCount(), losses);
    }
}

TEST_F(KQDownloadManagerTest, ADisconnectedLinkAnswersAtOnceAndCountsNothing) {
    m_smart->disConnectServer();
    VEZFileWithTimeRequest file(kServerName);
    EXPECT_EQ(request(file, false), -1);
    EXPECT_EQ(m_manager->downloader()->failureCount(), 0);
}

TEST_F(KQDownloadManagerTest, ThreeTimeOutsStopStartUpRequestsUntilOneCompletes) {
    m_peer.clearScript();  // the server stays silent
    for (int i = 1; i <= 3; ++i) {
        VEZFileWithTimeRequest file(kServerName);
        EXPECT_EQ(timedOut(file, false), -1);
        EXPECT_EQ(m_manager->downloader()->failureCount(), i);
    }
    ASSERT_TRUE(m_peer.waitForFrames(kFileRequest, 3, kWait));
    VEZFileWithTimeRequest refused(kServerName);
    EXPECT_EQ(request(refused, false), -1);

    m_files.serveOn(m_peer);
    VEZFileWithTimeRequest tick(kServerName);
    EXPECT_EQ(request(tick, true), 1);
    EXPECT_EQ(m_manager->downloader()->failureCount(), 0);
    EXPECT_EQ(m_peer.frames(kFileRequest).size(), 4u) << "the refused one never went out";
}

// A request waiting on a link that goes (the server drops it, or the link is taken away) ends at once: the
// clock never reaches its time-out here, only the link's end can end the wait.
TEST_F(KQDownloadManagerTest, AWaitingRequestEndsWithItsLinkAndCountsNoTimeOut) {
    const std::function<void()> ends[] = {
        [&] { EXPECT_TRUE(m_peer.dropConnection(m_peer.openConnections().at(0))); },
        [&] { m_manager->setCommunicator(nullptr); },
    };
    m_peer.clearScript();  // the server stays silent
    for (size_t i = 0; i < std::size(ends); ++i) {
        SCOPED_TRACE(i);
        VEZFileWithTimeRequest file(kServerName);
        auto result = std::async(std::launch::async, [&] { return request(file, false); });
        ASSERT_TRUE(m_peer.waitForFrames(kFileRequest, 1, kWait));
        ASSERT_TRUE(waitFor([&] { return m_clock->pendingCount() >= 1; }));
        ends[i]();
        // A loss reaches the manager on the main queue.
        ASSERT_TRUE(pumpUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
        EXPECT_EQ(result.get(), -1);
        EXPECT_EQ(m_manager->downloader()->failureCount(), 0);
        if (i + 1 < std::size(ends)) {
            m_peer.clearLog();
            // The link finds its server again by itself.
            ASSERT_TRUE(pumpUntil([&] { return m_smart->isConnected(); }));
        }
    }
}

TEST_F(KQDownloadManagerTest, ARequestsOwnTimeOutIsWaitedInWholeSeconds) {
    m_peer.clearScript();
    VEZFileWithTimeRequest file(kServerName);
    file.setTimeOut(3.7);
    auto result = std::async(std::launch::async, [&] { return request(file); });
    ASSERT_TRUE(waitFor([&] { return m_clock->pendingCount() >= 1; }));
    m_clock->advance(2999ms);
    EXPECT_EQ(result.wait_for(20ms), std::future_status::timeout);
    m_clock->advance(1ms);
    EXPECT_EQ(result.get(), -1);
}

// --- past days' ticks

// A tick file from its byte table: tag "tradetick" in 20 bytes, float 0, one byte, int32 count, then
// 22-byte records (type, uint16 frame time, 2 bytes, float price, shares, turnover, uint16 id, int8 side,
// uint16 broker). `cut` bytes are left off the end.
std::string tickFile(int32_t count, size_t records, size_t cut = 0) {
    std::string out = kq::test::toHex({});
    kq::Bytes bytes(20, 0);
    std::copy_n("tradetick", 9, bytes.begin());
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i)));
    for (size_t i = 0; i < records; ++i) {
        const auto record = kq::test::fromHex(
            "41 1c 02 00 00 00 00 af 43 00 00 c8 42 00 00 7a 45"
            "07 00 ff 00 00");
        bytes.insert(bytes.end(), record.begin(), record.end());
        bytes[bytes.size() - 5] = static_cast<uint8_t>(i);
    }
    bytes.resize(bytes.size() - cut);
    return std::string(bytes.begin(), bytes.end());
}

TEST(KQDownloadManagerTickTest, TickFilesLieInTheFolderOfTheirMarket) {
    const struct {
        const char* code;
        const char* server;
    } cases[] = {
        {"E00700", "Data\\History\\tradetick\\hk\\20261217\\hk00700.ht"},
        {"NAAPL", "Data\\History\\tradetick\\us\\20261217\\usaapl.ht"},
        {"W2330", "Data\\History\\tradetick\\tw\\20261217\\tw2330.ht"},
        {"A000001", "Data\\History\\tradetick\\sz\\20261217\\sz000001.ht"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQDownloadManager::tickFileServerPath(c.code, 20261217),
                  std::optional<std::string>(c.server));
    }
    EXPECT_EQ(KQDownloadManager::fileTypeOfStockCode("Z123"), std::nullopt);
    EXPECT_EQ(KQDownloadManager::tickFileLocalPath("Z123", 20261217), std::nullopt);
    // A code from the wire names no other file: only plain letters and digits make a path.
    for (const char* code : {"E../../x", "E00700/..", "NBRK.B", "E", "E00 700"}) {
        EXPECT_EQ(KQDownloadManager::tickFileLocalPath(code, 20261217), std::nullopt) << code;
        EXPECT_EQ(KQDownloadManager::tickFileServerPath(code, 20261217), std::nullopt) << code;
    }
}

TEST_F(KQDownloadManagerTest, ATickFileIsReadWhenWholeAndFetchedWhenNot) {
    const auto local = *KQDownloadManager::tickFileLocalPath("E00700", 20261217);
    EXPECT_EQ(fs::path(local).lexically_relative(m_root).generic_string(),
              "Data/History/tradetick/hk/20261217/hk00700.ht");
    writeFile(local, tickFile(3, 3), kServerTime - 60);
    const auto ticks = m_manager->downloader()->readBufferOfStockCode("E00700", 20261217);
    ASSERT_TRUE(ticks);
    ASSERT_EQ(ticks->size(), 3u);
    EXPECT_EQ((*ticks)[2]->tickId(), 2);
    EXPECT_EQ((*ticks)[0]->price(), 350.0f);
    EXPECT_EQ((*ticks)[0]->itemCode(), std::optional<std::string>("E00700"));
    EXPECT_EQ((*ticks)[0]->date(), 20261217);

    // One byte short: unreadable, so the query fetches the server's copy.
    writeFile(local, tickFile(3, 3, 1), kServerTime - 60);
    EXPECT_FALSE(m_manager->downloader()->readBufferOfStockCode("E00700", 20261217));
    writeFile(m_serverTree / "Data/History/tradetick/hk/20261217/hk00700.ht", tickFile(2, 2), kServerTime);
    m_manager->downloader()->setFailureCount(KQDownloadManager::kMaxFailures);  // not applied to tick files
    std::optional<std::tuple<bool, std::optional<KQDownloadManager::TickList>, bool>> answer;
    m_manager->downloader()->queryHistoryTickDataWithItemCode(
        "E00700", 20261217,
        [&](bool done, auto ticks, bool fromFile) { answer.emplace(done, ticks, fromFile); });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(std::get<0>(*answer));
    ASSERT_TRUE(std::get<1>(*answer));
    EXPECT_EQ(std::get<1>(*answer)->size(), 2u);
    EXPECT_FALSE(std::get<2>(*answer));
}

// A tick file cut on the server is refused as it arrives: the exchange ends without ticks and nothing is
// written where the next query would read it.
TEST_F(KQDownloadManagerTest, ACutServedTickFileIsRefusedAndNotWritten) {
    const std::string whole = tickFile(3, 3);
    const auto local = *KQDownloadManager::tickFileLocalPath("E00700", 20261217);
    for (const size_t length : {size_t{10}, size_t{28}, size_t{29}, size_t{50}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        std::filesystem::remove(local);
        writeFile(m_serverTree / "Data/History/tradetick/hk/20261217/hk00700.ht", whole.substr(0, length),
                  kServerTime);
        EXPECT_TRUE(KQDownloadManager::whyTickFileNotWhole(kq::asBytes(whole.substr(0, length))));
        std::optional<bool> read;
        m_manager->downloader()->queryHistoryTickDataWithItemCode(
            "E00700", 20261217, [&](bool, auto ticks, bool) { read = ticks.has_value(); });
        ASSERT_TRUE(pumpUntil([&] { return read.has_value(); }));
        EXPECT_FALSE(*read);
        EXPECT_FALSE(std::filesystem::exists(local));
    }
    EXPECT_FALSE(KQDownloadManager::whyTickFileNotWhole(kq::asBytes(whole)));
    EXPECT_FALSE(KQDownloadManager::whyTickFileNotWhole(kq::asBytes(tickFile(0, 0))));
}

TEST_F(KQDownloadManagerTest, ATickQueryOnADownLinkIsNotDone) {
    m_smart->disConnectServer();
    std::optional<bool> done;
    m_manager->downloader()->queryHistoryTickDataWithItemCode(
        "E00700", 20261217, [&](bool ok, auto ticks, bool) { done = ok && ticks.has_value(); });
    ASSERT_TRUE(pumpUntil([&] { return done.has_value(); }));
    EXPECT_FALSE(*done);
}

}  // namespace
