#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlkFileWriter.h"
#include "fixturewriters/Bn2FileWriter.h"
#include "fixturewriters/GroupFileWriter.h"
#include "fixturewriters/PowerFileWriter.h"
#include "fixturewriters/RclFileWriter.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/FileManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/Tools.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/VEZDownloadFileObj.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FileTreePeer.h"
#include "peers/MarketDataPeer.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/DeflatedZeros.h"
#include "support/LogFileLines.h"
#include "support/QueuedWork.h"
#include "support/RecordingAlerts.h"
#include "support/TestSupport.h"
#include "support/ZipBytes.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using kq::FileManager;
using kq::KQRDSDataManager;
using kq::peers::FileTreePeer;
using kq::peers::MarketDataPeer;
using kq::test::ScopedVariable;
using kq::test::TempDir;
using namespace std::chrono_literals;

constexpr double kStartUpServerTime = 1767312000;  // 2026-01-02 00:00:00 UTC
constexpr int16_t kStartUpFileRequest = 10014;
constexpr int16_t kFileBody = 10016;

// The base files in the order the server sees them, Taiwan not offered.
const std::vector<std::string> kBaseNames{
    "bin\\hkstock.Zip",
    "Data\\Base\\market\\SH\\SHCodeTable.json.Zip",
    "Data\\Base\\market\\SZ\\SZCodeTable.json.Zip",
    "Data\\Base\\SHBaseInfo.dat.Zip",
    "Data\\Base\\SZBaseInfo.dat.Zip",
    "Data\\Base\\SBBaseInfo.dat.Zip",
    "batscode.txt.zip",
    "Data\\Base\\USBaseInfo.dat.Zip",
    "block\\blocks.dir",
    "bin\\HKClassify.txt",
    "bin\\GroupsMng.INI",
    "bin\\Groupsmng.ext.Zip",
    "bin\\HKSTOCK.BN2",
    "bin\\HKBN3.CSV",
    "Data\\Base\\USWeight.DAT.Zip",
    "bin\\hkstock.rcl",
    "Data\\Base\\power.dat.Zip",
    "bin\\EmbedWeb.ini",
    "bin\\FuturesList.txt",
    "bin\\Darkpool.ini",
    "bin\\A_H.ini",
    "bin\\RadarAlert.xml",
    "Data\\Base\\BlockIndex.def",
};

fs::path serverPath(const fs::path& tree, const std::string& name) {
    return tree / kq::Tools::windowsPath2MacPath(name);
}

void stamp(const fs::path& path, double time) {
    kq::Tools::modifyFileAttibutesByKey(kq::Tools::kFileModificationDate, time, path.string());
}

void writeText(const fs::path& path, const std::string& content, double time = kStartUpServerTime) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    stamp(path, time);
}

// A real archive, written with minizip's writer.
void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    stamp(path, kStartUpServerTime);
}

void appendLE(std::string& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The sector directory: a 28-byte head "dir" with the count at 24, then per entry int16 name length, the
// name, int32 size, int32 time.
std::string sectorDirectory(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out("dir");
    out.resize(24, '\0');
    appendLE(out, files.size(), 4);
    for (const auto& [name, content] : files) {
        appendLE(out, name.size(), 2);
        out += name;
        appendLE(out, content.size(), 4);
        appendLE(out, static_cast<uint64_t>(kStartUpServerTime), 4);
    }
    return out;
}

// A base-information file of a few securities, from the byte table.
std::string baseInfo(const std::vector<std::pair<std::string, std::string>>& securities) {
    kq::fixtures::BaseInfoFileWriter writer;
    for (const auto& [code, name] : securities) {
        writer.records.push_back({code, kq::fixtures::FixtureData(name.begin(), name.end()), "", "A", 1});
    }
    const auto bytes = writer.bytes();
    return std::string(bytes.begin(), bytes.end());
}

const std::vector<std::pair<std::string, std::string>> kUSSecurities{{"NAAPL", "Apple"},
                                                                     {"NBABA", "Alibaba"}};

std::string text(const kq::fixtures::FixtureData& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A sector's member file of `codes`.
std::string members(std::vector<std::string> codes) {
    kq::fixtures::BlkFileWriter writer;
    writer.codes = std::move(codes);
    return text(writer.bytes());
}

// What the server's files hold: whole files of the kinds that are checked, a line of text otherwise.
std::string contentOf(const std::string& inner) {
    if (inner == "USBaseInfo.dat") return baseInfo(kUSSecurities);
    if (inner.ends_with("BaseInfo.dat")) return baseInfo({});
    if (inner.ends_with("CodeTable.json")) return R"({"list": []})";
    if (inner == "hkstock") return text(kq::fixtures::GroupFileWriter{}.bytes());
    if (inner == "power.dat") return text(kq::fixtures::PowerFileWriter{}.bytes());
    if (inner == "USWeight.DAT") return std::string("ZWPD\0\0\0\0", 8);
    if (inner == "bin\\A_H.ini") return "[EXCHANGE]\r\nHKD=0.9000\r\n";
    if (inner == "bin\\HKSTOCK.BN2") return text(kq::fixtures::Bn2FileWriter{}.bytes());
    if (inner == "bin\\hkstock.rcl") return text(kq::fixtures::RclFileWriter{}.bytes());
    if (inner == "bin\\GroupsMng.INI") return "[Groups]\r\nNumOfGroups=1\r\n[Group_1]\r\nCode=HK\r\n";
    if (inner == "bin\\Darkpool.ini") return "[DARKPOOL]\r\nDATE=0\r\n";
    if (inner == "bin\\RadarAlert.xml") return "<terms>\r\n</terms>\r\n";
    if (inner == "Data\\Base\\BlockIndex.def") return std::string(64, '\0');  // its head, no industry yet
    return "content of " + inner + "\r\n";
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n');; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

struct Step {
    std::string text;
    float overall;
};

class StartUpFilesTest : public ::testing::Test {
protected:
    // The server's base files, whole.
    void writeBaseFiles() {
        const fs::path tree = m_treeDir.path();
        for (const auto& name : kBaseNames) {
            const fs::path path = serverPath(tree, name);
            if (name.ends_with(".Zip") || name.ends_with(".zip")) {
                const std::string inner = path.stem().string();  // "hkstock", "SHBaseInfo.dat", ...
                writeZip(path, {{inner == "hkstock" ? "hkstock.igp" : inner, contentOf(inner)}});
            } else if (name != "block\\blocks.dir") {
                writeText(path, contentOf(name));
            }
        }
    }

    void SetUp() override {
        const fs::path tree = m_treeDir.path();
        writeBaseFiles();
        for (const auto& [name, content] : m_sectors) {
            writeText(serverPath(tree / "block", name), content);
        }
        writeText(serverPath(tree, "block\\blocks.dir"), sectorDirectory(m_sectors));
        writeZip(serverPath(tree, "bin\\USGroup.Zip"), {{"USGroup/usgroup/us.blk", members({"NAAPL"})}});

        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_files.serveOn(m_peer);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_manager->downloader()->downloader().setSecurityMasterLoader([this] { ++m_masterLoads; });
        m_smart = kq::KQSmartCommunicator::smartWithCommunicator(
            std::make_shared<kq::KQCommunicator>("smartZaziv"), m_clock);
        m_smart->setEndpoint(m_peer.host(), m_peer.port());
        m_manager->setCommunicator(m_smart);
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3));
        m_root = FileManager::rootPath();
        FileManager::createDefaultPath();
    }

    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        kq::test::drainMainQueue();
    }

    // Runs the whole bring-up off the main thread and collects its steps on the main queue.
    std::vector<Step> bringUp() {
        std::vector<Step> steps;
        std::atomic<bool> done{false};
        auto result = std::async(std::launch::async, [&] {
            const bool ok =
                m_manager->downloadAllFilesWithCallBack([&](const std::string& text, float overall) {
                    steps.push_back({text, overall});
                });
            done = true;
            return ok;
        });
        EXPECT_TRUE(
            kq::test::pumpUntil([&] { return done && !steps.empty() && steps.back().overall == 1.0f; }, 30s));
        EXPECT_TRUE(result.get());
        return steps;
    }

    std::vector<std::string> requestedNames() const {
        std::vector<std::string> names;
        for (const auto& frame : m_peer.frames(kStartUpFileRequest)) {
            const std::string field(reinterpret_cast<const char*>(frame.body.data()), 256);
            names.push_back(field.substr(0, field.find('\0')));
        }
        return names;
    }

    const std::vector<std::pair<std::string, std::string>> m_sectors{
        {"Industries\\a.blk", members({"E00700"})},
        {"Industries\\b.blk", members({"E00700", "E00005"})},
        {"misc\\c.blk", members({})},
    };
    TempDir m_home;
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
    TempDir m_treeDir;
    FileTreePeer m_files{m_treeDir.path()};
    MarketDataPeer m_peer;
    std::shared_ptr<kq::ManualClock> m_clock = std::make_shared<kq::ManualClock>();
    std::shared_ptr<kq::NotificationCenter> m_center = kq::NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<kq::KQSmartCommunicator> m_smart;
    fs::path m_root;
    std::atomic<int> m_masterLoads{0};
};

TEST_F(StartUpFilesTest, EmptyDataRootFetchesAllInOrderUnpacksAndLoads) {
    writeText(m_root / "block" / "old" / "stale.blk", "x");
    writeText(m_root / "block" / "Industries" / "gone.blk", "x");

    const auto steps = bringUp();

    std::vector<std::string> expected = kBaseNames;
    expected.insert(expected.end(), {"block\\Industries\\a.blk", "block\\Industries\\b.blk",
                                     "block\\misc\\c.blk", "bin\\USGroup.Zip"});
    EXPECT_EQ(requestedNames(), expected);

    // Archives unpacked where the list says, whatever the letter case of the server's names.
    EXPECT_TRUE(fs::exists(m_root / "bin" / "hkstock.igp"));
    EXPECT_TRUE(fs::exists(m_root / "Data" / "base" / "SHBaseInfo.dat"));
    EXPECT_TRUE(fs::exists(m_root / "Data" / "base" / "market" / "SH" / "SHCodeTable.json"));
    EXPECT_FALSE(fs::exists(m_root / "Data" / "Base")) << "one folder for Data\\Base and Data/base";
    EXPECT_TRUE(fs::exists(m_root / "batscode.txt"));
    // Sector files in step with the directory; the stale ones and their emptied folder gone.
    EXPECT_TRUE(fs::exists(m_root / "block" / "Industries" / "a.blk"));
    EXPECT_TRUE(fs::exists(m_root / "block" / "misc" / "c.blk"));
    EXPECT_TRUE(fs::exists(m_root / "block" / "blocks.dir"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "Industries" / "gone.blk"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "old"));
    EXPECT_TRUE(fs::exists(m_root / "block" / "usgroup" / "us.blk"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "USGroup"));
    EXPECT_EQ(m_masterLoads, 1);
    EXPECT_TRUE(m_manager->isWorking());

    // Progress on the scale of 300: one step per base file, the sectors up to 290, then the fixed steps.
    ASSERT_GE(steps.size(), kBaseNames.size() + 9);
    for (size_t i = 0; i < kBaseNames.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[i].overall, static_cast<float>(i + 1) / 300.0f) << i;
    }
    EXPECT_EQ(steps[0].text, kq::LocalizedString("正在下载") + kq::LocalizedString("港股码表文件") + "...");
    const size_t sectorSteps = steps.size() - kBaseNames.size() - 6;
    EXPECT_EQ(sectorSteps, 3u);
    const std::string industries = kq::LocalizedString("正在下载") + kq::LocalizedString("行业") + "板块...";
    for (size_t i = 0; i < sectorSteps; ++i) {
        const Step& step = steps[kBaseNames.size() + i];
        EXPECT_EQ(step.text, industries) << "a group without a text keeps the one before it";
        EXPECT_GT(step.overall, 23.0f / 300.0f);
        EXPECT_LE(step.overall, 290.0f / 300.0f + 1e-6f);
    }
    const std::vector<float> tail{291.0f / 300, 292.0f / 300, 293.0f / 300, 295.0f / 300, 149.0f / 150, 1.0f};
    for (size_t i = 0; i < tail.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[steps.size() - tail.size() + i].overall, tail[i]) << i;
    }
    EXPECT_EQ(steps[steps.size() - 2].text, kq::LocalizedString("正在初始化系统..."));
    EXPECT_EQ(steps.back().text, kq::LocalizedString("进入系统..."));
}

TEST_F(StartUpFilesTest, ASecondRunFindsEverythingCurrent) {
    bringUp();
    const size_t bodies = m_peer.frames(kFileBody).size();
    const size_t requests = m_peer.frames(kStartUpFileRequest).size();
    fs::remove(m_root / "bin" / "hkstock.igp");
    fs::remove(m_root / "block" / "usgroup" / "us.blk");

    bringUp();

    EXPECT_EQ(m_peer.frames(kFileBody).size(), bodies) << "nothing sent again";
    EXPECT_EQ(m_peer.frames(kStartUpFileRequest).size() - requests, kBaseNames.size() + 1)
        << "current sector files are not even asked for";
    EXPECT_FALSE(fs::exists(m_root / "bin" / "hkstock.igp")) << "a current archive is not unpacked again";
    EXPECT_TRUE(fs::exists(m_root / "block" / "usgroup" / "us.blk"))
        << "the US sector archive is, every time";
    EXPECT_FALSE(fs::exists(m_root / "block" / "usgroup" / "usgroup"))
        << "the new folder replaces the old one";
}

// The folder's name and hierarchy files come with its member files, in its ETF folder too: without them the
// US industries have no names and show no plate.
TEST_F(StartUpFilesTest, ANewUSSectorArchiveReplacesTheSectorsOfTheLastStart) {
    bringUp();
    writeText(m_root / "block" / "usgroup" / "gone.blk", "x");
    const std::string names = "[us]\r\nGB=US\r\nEn=US\r\n";
    const std::string layer = "[Block_1]\r\nID=us\r\n";
    writeZip(serverPath(m_treeDir.path(), "bin\\USGroup.Zip"),
             {{"USGroup/usgroup/us.blk", members({"NAAPL", "NBABA"})},
              {"USGroup/usgroup/new.blk", members({})},
              {"USGroup/usgroup/block.ini", names},
              {"USGroup/usgroup/blocklayer.ini", layer},
              {"USGroup/usgroup/etf/block.ini", names},
              {"USGroup/usgroup/etf/us.blk", members({"NSPY"})}});

    bringUp();

    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "us.blk"), members({"NAAPL", "NBABA"}));
    EXPECT_TRUE(fs::exists(m_root / "block" / "usgroup" / "new.blk"));
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "block.ini"), names);
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "blocklayer.ini"), layer);
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "etf" / "block.ini"), names);
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "etf" / "us.blk"), members({"NSPY"}));
    EXPECT_FALSE(fs::exists(m_root / "block" / "usgroup" / "gone.blk"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "usgroup" / "usgroup"));
}

TEST_F(StartUpFilesTest, TheUSSectorStepAgainReplacesTheLiftedFolderWhole) {
    // A second log-in whose sector step left the lifted folder of the first: the archive is not unpacked
    // into it, and the lift replaces it.
    bringUp();
    writeText(m_root / "block" / "usgroup" / "gone.blk", "x");
    auto again = std::async(std::launch::async,
                            [this] { return m_manager->downloader()->downloadSpecialFileWithCallBack({}); });
    EXPECT_TRUE(kq::test::pumpUntil(
        [&] { return again.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30s));
    EXPECT_TRUE(again.get());
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "us.blk"), members({"NAAPL"}));
    EXPECT_FALSE(fs::exists(m_root / "block" / "usgroup" / "gone.blk"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "usgroup" / "usgroup"));
    EXPECT_FALSE(fs::exists(m_root / "block" / "USGroup"));
    EXPECT_FALSE(fs::exists(m_root / "bin" / "USGroup.unpacking"));
}

// A master the server sends cut short, or as 1.9 MiB of archive that would inflate to 1.9 GiB: refused with
// its reason logged once, the cached copy kept and read, the archive not kept; whole again on the server, it
// is fetched at the next start although its time is the refused one's.
TEST_F(StartUpFilesTest, ARefusedMasterKeepsTheCachedCopyAndIsFetchedNextStart) {
    bringUp();
    const fs::path cached = m_root / "Data" / "base" / "USBaseInfo.dat";
    const std::string whole = baseInfo(kUSSecurities);
    ASSERT_EQ(kq::test::readFile(cached), whole);
    const fs::path serverFile = serverPath(m_treeDir.path(), "Data\\Base\\USBaseInfo.dat.Zip");
    // 1946 MiB of zeros, past the bound of a security table.
    const kq::test::DeflatedZeros zeros = kq::test::deflatedZeros({}, 1946, false);
    struct Case {
        const char* what;
        std::function<void()> writeServerFile;
        std::string reason;
    };
    const Case cases[] = {
        {"cut 5 bytes short",
         [&] {
             writeZip(serverFile, {{"USBaseInfo.dat", whole.substr(0, whole.size() - 5)}});
         },
         "end 48 bytes into a 53-byte record"},
        {"inflating to 1.9 GiB",
         [&] {
             fs::remove(serverFile);
             kq::test::writeZeroArchive(serverFile, "USBaseInfo.dat", zeros);
             ASSERT_LT(fs::file_size(serverFile), uintmax_t{2} << 20);
         },
         "USBaseInfo.dat claims " + std::to_string(zeros.inflatedSize) + " bytes, more than the " +
             std::to_string(kq::ReferenceFile::kMaxTableSize)},
    };
    m_files.setChunkSize(64 * 1024);
    static TempDir logFolder;
    kq::Log::start("kq_md_service_tests", logFolder.path().string());
    double serverTime = kStartUpServerTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a new time, so that the client fetches it.
        c.writeServerFile();
        stamp(serverFile, serverTime += 60);
        const kq::test::LogMark logged = kq::test::logMarkNow();
        bringUp();
        const std::string log = kq::test::logTextSince(logged);
        size_t lines = 0;
        for (size_t at = log.find("USBaseInfo.dat.Zip refused"); at != std::string::npos;
             at = log.find("USBaseInfo.dat.Zip refused", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // The cached file is the whole one: BABA keeps its name.
        EXPECT_EQ(kq::test::readFile(cached), whole);
        std::map<kq::BlockManager::Board, kq::BlockLayer::Codes> boards;
        const std::string kept = kq::test::readFile(cached);
        const auto rows = kq::StockBaseInfroManager::baseInfoRows(kq::asBytes(kept), 4, nullptr, boards);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1]->stockCode, "NBABA");
        EXPECT_EQ(rows[1]->stockName, "Alibaba");
        EXPECT_FALSE(fs::exists(m_root / "Data" / "base" / "USBaseInfo.dat.Zip"))
            << "the refused archive is not kept";

        fs::remove(serverFile);
        writeZip(serverFile, {{"USBaseInfo.dat", whole}});
        stamp(serverFile, serverTime);
        m_peer.clearLog();
        bringUp();
        bool askedAfresh = false;
        for (const auto& frame : m_peer.frames(kStartUpFileRequest)) {
            const std::string name(reinterpret_cast<const char*>(frame.body.data()));
            uint32_t size = 0;
            std::memcpy(&size, frame.body.data() + 256, 4);
            askedAfresh = askedAfresh || (name == "Data\\Base\\USBaseInfo.dat.Zip" && size == 0);
        }
        EXPECT_TRUE(askedAfresh) << "asked for as a file the client does not hold";
        EXPECT_EQ(kq::test::readFile(cached), whole);
        EXPECT_TRUE(fs::exists(m_root / "Data" / "base" / "USBaseInfo.dat.Zip"));
    }
}

// The bytes of every file below `root` but the fetched archives, which the step replaces or removes.
uintmax_t unpackedBytes(const fs::path& root) {
    uintmax_t total = 0;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        std::string name = item.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (item.is_regular_file() && !name.ends_with(".zip")) total += item.file_size();
    }
    return total;
}

// The alerts shown while it lives that stay until a button dismisses them, each as "title|text|buttons";
// transient prompts, which the panels opened next may hide before they are read, are kept apart. None are
// left installed after it.
class ShownPrompts : public kq::test::RecordingAlerts {
public:
    void beginSheet(void*, const Alert& alert, std::function<void(int)>) override {
        std::string buttons;
        for (const auto& button : alert.buttons)
            buttons += (buttons.empty() ? "" : ",") + button;
        shown.push_back(alert.messageText + "|" + alert.informativeText + "|" + buttons);
    }
    void showError(const std::string& text, const std::string& title) override {
        transient.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
    std::vector<std::string> transient;
};

struct InstalledPrompts {
    InstalledPrompts() { kq::AlertPresenter::setShared(prompts); }
    ~InstalledPrompts() { kq::AlertPresenter::setShared(nullptr); }
    InstalledPrompts(const InstalledPrompts&) = delete;
    InstalledPrompts& operator=(const InstalledPrompts&) = delete;
    std::shared_ptr<ShownPrompts> prompts = std::make_shared<ShownPrompts>();
};

// The start-up's texts in English or in simplified Chinese while it lives, the application's own tables.
class StartUpLanguage {
public:
    explicit StartUpLanguage(bool english) {
        kq::AppSetting::defaultSetting().setLang(english ? kq::AppSetting::kLangEnglish
                                                         : kq::AppSetting::kLangSimplifiedChinese);
        kq::Bundle::setPreferredLanguage(english ? "en" : "zh-Hans");
    }
    ~StartUpLanguage() {
        kq::Bundle::setPreferredLanguage("");
        kq::AppSetting::defaultSetting().setLang(m_lang);
    }
    StartUpLanguage(const StartUpLanguage&) = delete;
    StartUpLanguage& operator=(const StartUpLanguage&) = delete;

private:
    uint64_t m_lang = kq::AppSetting::defaultSetting().lang();
};

// The members of the US sectors on disk, each member file read as the sector tree reads it.
std::vector<std::string> usSectorMembers(const fs::path& blocks) {
    std::vector<std::string> codes;
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(blocks / "usgroup", ec)) {
        if (item.path().extension() != ".blk") continue;
        const auto members =
            kq::CBlockLayer::readFromFilePath(item.path().parent_path() / item.path().stem());
        if (members) codes.insert(codes.end(), members->begin(), members->end());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Archives each entry of which is within its own bound, hostile as a whole: entries past what their kind
// holds, all pointing at one stream or each its own, past the bytes an archive may inflate to, and one whose
// stream goes on past the size its header states (with the CRC of the bytes up to there). Each is refused
// through the whole download, the reason logged and told to the user in either language at the end of the
// start-up, the unpacked files as they were.
TEST_F(StartUpFilesTest, ArchivesPastTheirBoundsAsAWholeAreRefusedCacheKept) {
    bringUp();
    const fs::path cached = m_root / "Data" / "base" / "USBaseInfo.dat";
    const std::string whole = baseInfo(kUSSecurities);
    ASSERT_EQ(kq::test::readFile(cached), whole);
    const fs::path master = serverPath(m_treeDir.path(), "Data\\Base\\USBaseInfo.dat.Zip");
    const fs::path sectors = serverPath(m_treeDir.path(), "bin\\USGroup.Zip");

    // 16 MiB of zeros, the most a file of an unknown name may hold, in about 16 KB.
    const kq::test::DeflatedZeros sixteen = kq::test::deflatedZeros({}, 16, false);
    const auto zerosEntry = [&](std::string name) {
        kq::test::ZipBytesEntry entry;
        entry.name = std::move(name);
        entry.data = sixteen.stream;
        entry.crc32 = sixteen.crc32;
        entry.uncompressedSize = static_cast<uint32_t>(sixteen.inflatedSize);
        return entry;
    };
    // A stated size at which a cut base-information file is whole, in a stream of 1.9 GiB.
    constexpr uint32_t kStated = 64 + 53 * 5660;
    const kq::test::DeflatedZeros huge = kq::test::deflatedZeros({}, 1946, false);
    const std::string statedZeros(kStated, '\0');
    struct Case {
        const char* what;
        fs::path serverFile;
        std::function<std::vector<kq::test::ZipBytesEntry>()> entries;
        std::string reason;
        std::string shownChinese;
        std::string shownEnglish;
    };
    const Case cases[] = {
        {"64 unknown names sharing one stream", master,
         [&] {
             std::vector<kq::test::ZipBytesEntry> entries{zerosEntry("zz00.dat")};
             for (int i = 1; i < 64; ++i) {
                 entries.push_back(zerosEntry((i < 10 ? "zz0" : "zz") + std::to_string(i) + ".dat"));
                 entries.back().sharesDataOf = 0;
             }
             return entries;
         },
         "64 entries, more than the 8 it may hold", "美股码表文件：压缩包内文件过多，已保留原有文件",
         "US code table: the archive holds too many files; the old files are kept"},
        {"4096 tiny entries", master,
         [&] {
             std::vector<kq::test::ZipBytesEntry> entries;
             for (int i = 0; i < 4096; ++i) {
                 entries.push_back(kq::test::storedEntry("f" + std::to_string(10000 + i) + ".txt", "x"));
             }
             return entries;
         },
         "4096 entries, more than the 8 it may hold", "美股码表文件：压缩包内文件过多，已保留原有文件",
         "US code table: the archive holds too many files; the old files are kept"},
        {"a member file stream going on past its stated size", master,
         [&] {
             kq::test::ZipBytesEntry entry = zerosEntry("USBaseInfo.dat");
             entry.data = huge.stream;
             entry.uncompressedSize = kStated;
             entry.crc32 = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(statedZeros.data()),
                                                       static_cast<uInt>(statedZeros.size())));
             return std::vector<kq::test::ZipBytesEntry>{entry};
         },
         "inflates past its stated " + std::to_string(kStated) + " bytes",
         "美股码表文件：压缩包已损坏，已保留原有文件",
         "US code table: the archive is damaged; the old files are kept"},
        {"64 sector files of 16 MiB in 1 MiB", sectors,
         [&] {
             std::vector<kq::test::ZipBytesEntry> entries;
             for (int i = 0; i < 64; ++i) {
                 entries.push_back(zerosEntry("USGroup/usgroup/s" + std::to_string(10 + i) + ".blk"));
             }
             return entries;
         },
         "bytes together, more than the " + std::to_string(kq::ArchiveBounds::kMaxInflated),
         "美股板块文件：解压后超出大小上限，已保留原有文件",
         "US sectors: too large once unpacked; the old files are kept"},
    };
    static TempDir logFolder;
    kq::Log::start("kq_md_service_tests", logFolder.path().string());
    m_files.setChunkSize(64 * 1024);
    const std::string usSectors = kq::test::readFile(m_root / "block" / "usgroup" / "us.blk");
    const InstalledPrompts installed;
    double serverTime = kStartUpServerTime;
    for (const Case& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", in English" : ", in Chinese"));
            const StartUpLanguage language(english);
            const uintmax_t before = unpackedBytes(m_root);
            kq::test::writeZipBytes(c.serverFile, c.entries());
            stamp(c.serverFile, serverTime += 60);
            installed.prompts->shown.clear();
            const kq::test::LogMark logged = kq::test::logMarkNow();
            bringUp();
            const std::string log = kq::test::logTextSince(logged);
            EXPECT_NE(log.find(c.serverFile.filename().string() + " refused"), std::string::npos) << log;
            EXPECT_NE(log.find(c.reason), std::string::npos) << log;
            EXPECT_EQ(log.find("skipped the entry"), std::string::npos)
                << "refused before a name is looked at";
            // Told once the start-up is over, as the login window's road tells it.
            m_manager->tellRefusedArchives();
            EXPECT_EQ(installed.prompts->shown,
                      std::vector<std::string>{
                          (english ? "Some files failed to download|" : "部分文件下载失败|") +
                          (english ? c.shownEnglish : c.shownChinese) + (english ? "|OK" : "|确定")});
            EXPECT_EQ(kq::test::readFile(cached), whole);
            EXPECT_FALSE(fs::exists(m_root / "bin" / "USGroup.unpacking"));
            // The US sectors of the last start stay until an archive is accepted in their place.
            EXPECT_EQ(unpackedBytes(m_root), before);
            EXPECT_EQ(kq::test::readFile(m_root / "block" / "usgroup" / "us.blk"), usSectors);
            fs::remove(c.serverFile);
        }
    }
    // A name its kind does not know beside the one it does: skipped with a log line, never written.
    writeZip(master, {{"USBaseInfo.dat", whole}, {"elsewhere.dat", "x"}});
    stamp(master, serverTime += 60);
    installed.prompts->shown.clear();
    const kq::test::LogMark logged = kq::test::logMarkNow();
    bringUp();
    EXPECT_NE(kq::test::logTextSince(logged).find("skipped the entry \"elsewhere.dat\""), std::string::npos);
    EXPECT_FALSE(fs::exists(m_root / "Data" / "base" / "elsewhere.dat"));
    EXPECT_EQ(kq::test::readFile(cached), whole);
    m_manager->tellRefusedArchives();
    EXPECT_TRUE(installed.prompts->shown.empty()) << "an archive unpacked is not told of";
}

// The sector step leaves the US sectors to the US sector archive's step: a refused archive keeps those of
// the last start for the sector tree, an accepted one replaces them whole.
TEST_F(StartUpFilesTest, RefusedUSSectorArchiveKeepsOldSectorsAcceptedOneReplaces) {
    bringUp();
    const fs::path blocks = m_root / "block";
    ASSERT_EQ(usSectorMembers(blocks), std::vector<std::string>{"NAAPL"});
    const fs::path serverFile = serverPath(m_treeDir.path(), "bin\\USGroup.Zip");
    const InstalledPrompts installed;
    kq::test::writeZipBytes(serverFile, {kq::test::storedEntry("USGroup/usgroup/us.blk", members({"NBABA"})),
                                         kq::test::storedEntry("USGroup/../../elsewhere.blk", "x")});
    stamp(serverFile, kStartUpServerTime + 60);
    bringUp();
    m_manager->tellRefusedArchives();
    EXPECT_EQ(installed.prompts->shown.size(), 1u);
    EXPECT_EQ(usSectorMembers(blocks), std::vector<std::string>{"NAAPL"});
    EXPECT_FALSE(fs::exists(m_root / "elsewhere.blk"));

    // With the family's name file, which the sector tree reads the folder by.
    const std::string names = "[US]\r\nGB=US\r\n";
    writeZip(serverFile,
             {{"USGroup/usgroup/us.blk", members({"NBABA", "NTSLA"})}, {"USGroup/usgroup/block.ini", names}});
    stamp(serverFile, kStartUpServerTime + 120);
    bringUp();
    EXPECT_EQ(usSectorMembers(blocks), (std::vector<std::string>{"NBABA", "NTSLA"}));
    EXPECT_EQ(kq::test::readFile(blocks / "usgroup" / "block.ini"), names);
}

// Folder entries of the US sector archive count as entries and are never made on their own, so they can
// neither empty the sector folder nor take its place in the lift: folders alone, or nested deeper than the
// sector tree, are refused with the sectors of the last start kept and the reason told in either language;
// a folder sorting before the sector folder leaves the archive's files to land.
TEST_F(StartUpFilesTest, USSectorFolderEntriesNeverTakeTheSectorsPlace) {
    using kq::test::storedEntry;
    bringUp();
    const fs::path blocks = m_root / "block";
    const fs::path serverFile = serverPath(m_treeDir.path(), "bin\\USGroup.Zip");
    const auto foldersBelow = [](const fs::path& root) {
        std::vector<std::string> folders;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (item.is_directory()) folders.push_back(fs::relative(item.path(), root).string());
        }
        std::sort(folders.begin(), folders.end());
        return folders;
    };
    const std::string names = "[US]\r\nGB=US\r\n";
    struct Case {
        const char* what;
        std::function<std::vector<kq::test::ZipBytesEntry>()> entries;
        std::vector<std::string> members;  // of the US sectors afterwards
        std::string shownChinese;          // empty: accepted, nothing told
        std::string shownEnglish;
    };
    const Case cases[] = {
        {"two folders and no file",
         [] {
             return std::vector{storedEntry("USGroup/", ""), storedEntry("USGroup/usgroup/", "")};
         },
         {"NAAPL"},
         "美股板块文件：压缩包不含所需的文件，已保留原有文件",
         "US sectors: the archive lacks the files it should hold; the old files are kept"},
        {"1,024 folders 300 deep",
         [] {
             std::vector<kq::test::ZipBytesEntry> entries;
             for (int i = 0; i < 1024; ++i) {
                 std::string name = "USGroup/f" + std::to_string(1000 + i) + "/";
                 for (int depth = 2; depth < 300; ++depth)
                     name += "d/";
                 entries.push_back(storedEntry(name, ""));
             }
             return entries;
         },
         {"NAAPL"},
         "美股板块文件：压缩包内目录层级过深，已保留原有文件",
         "US sectors: the archive nests its folders too deep; the old files are kept"},
        {"a folder sorting before the sector folder",
         [&] {
             return std::vector{storedEntry("USGroup/", ""), storedEntry("USGroup/aaa/", ""),
                                storedEntry("USGroup/usgroup/", ""),
                                storedEntry("USGroup/usgroup/us.blk", members({"NBABA"})),
                                storedEntry("USGroup/usgroup/block.ini", names)};
         },
         {"NBABA"},
         "",
         ""},
    };
    const InstalledPrompts installed;
    double serverTime = kStartUpServerTime;
    for (const Case& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", in English" : ", in Chinese"));
            const StartUpLanguage language(english);
            writeZip(serverFile, {{"USGroup/usgroup/us.blk", members({"NAAPL"})}});
            stamp(serverFile, serverTime += 60);
            bringUp();
            ASSERT_EQ(usSectorMembers(blocks), std::vector<std::string>{"NAAPL"});
            const uintmax_t before = unpackedBytes(m_root);
            const auto folders = foldersBelow(blocks);
            kq::test::writeZipBytes(serverFile, c.entries());
            stamp(serverFile, serverTime += 60);
            installed.prompts->shown.clear();
            bringUp();
            m_manager->tellRefusedArchives();
            EXPECT_EQ(usSectorMembers(blocks), c.members);
            EXPECT_EQ(foldersBelow(blocks), folders) << "no folder but those the files land in";
            EXPECT_FALSE(fs::exists(m_root / "bin" / "USGroup.unpacking"));
            if (c.shownChinese.empty()) {
                EXPECT_TRUE(installed.prompts->shown.empty());
                continue;
            }
            EXPECT_EQ(unpackedBytes(m_root), before);
            EXPECT_EQ(installed.prompts->shown,
                      std::vector<std::string>{
                          (english ? "Some files failed to download|" : "部分文件下载失败|") +
                          (english ? c.shownEnglish : c.shownChinese) + (english ? "|OK" : "|确定")});
        }
    }
}

// A file whose transfer ends without it (here refused whole at its end: its root element is not closed) is
// no file the start-up has: it goes on with the copy it had, and says which file, in either language.
TEST_F(StartUpFilesTest, TheStartUpTellsWhichFileItGoesOnWithout) {
    bringUp();
    const fs::path serverFile = serverPath(m_treeDir.path(), "bin\\RadarAlert.xml");
    const std::string whole = kq::test::readFile(m_root / "bin" / "RadarAlert.xml");
    const InstalledPrompts installed;
    double serverTime = kStartUpServerTime;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        const StartUpLanguage language(english);
        writeText(serverFile, "<terms>\r\n", serverTime += 60);
        installed.prompts->shown.clear();
        bringUp();
        m_manager->tellRefusedArchives();
        EXPECT_EQ(kq::test::readFile(m_root / "bin" / "RadarAlert.xml"), whole);
        EXPECT_EQ(installed.prompts->shown,
                  std::vector<std::string>{
                      english ? "Some files failed to download|radar alert settings: the download did not "
                                "finish; the old files are kept|OK"
                              : "部分文件下载失败|异动雷达配置文件：下载未完成，已保留原有文件|确定"});
        EXPECT_TRUE(installed.prompts->transient.empty()) << "a prompt the next panel may hide";
    }
}

// A first start against a server that has none of the files: the alert names each file once, says that
// nothing came and keeps no file it never had.
TEST_F(StartUpFilesTest, AFirstStartWithoutFilesNamesEachOnceAndKeepsNone) {
    // What a server without the files answers: an empty file for each.
    for (const auto& name : kBaseNames)
        writeText(serverPath(m_treeDir.path(), name), "");
    std::error_code ec;
    const InstalledPrompts installed;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        const StartUpLanguage language(english);
        fs::remove_all(m_root, ec);
        FileManager::createDefaultPath();
        installed.prompts->shown.clear();
        bringUp();
        m_manager->tellRefusedArchives();
        ASSERT_EQ(installed.prompts->shown.size(), 1u);
        const std::string shown = installed.prompts->shown[0];
        const auto lines = splitLines(shown.substr(0, shown.rfind('|')).substr(shown.find('|') + 1));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string name = lines[i].substr(0, lines[i].find(english ? ":" : "："));
            for (size_t j = i + 1; j < lines.size(); ++j)
                EXPECT_NE(name, lines[j].substr(0, lines[j].find(english ? ":" : "："))) << shown;
        }
        EXPECT_EQ(shown.find(english ? "damaged" : "损坏"), std::string::npos) << shown;
        const std::vector<std::string> expected =
            english ? std::vector<
                          std::string>{"HK code table: nothing was received; there is no earlier copy to use",
                                       "broker seats: the download did not finish; there is no earlier "
                                       "copy to use",
                                       "broker short names: the download did not finish; there is no "
                                       "earlier copy to use"}
                    : std::vector<std::string>{"港股码表文件：未收到文件内容，尚无可用的文件",
                                               "经纪席位文件：下载未完成，尚无可用的文件",
                                               "经纪简称文件：下载未完成，尚无可用的文件"};
        for (const std::string& line : expected)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << shown;
    }
}

// A first start against a server without the files goes on without the security master; once the server has
// them, the link that comes back fetches them and the master loads, with no new start.
TEST_F(StartUpFilesTest, TheLinkThatComesBackFetchesWhatTheStartWentOnWithout) {
    for (const auto& name : kBaseNames)
        writeText(serverPath(m_treeDir.path(), name), "");
    bringUp();
    const int loadsAtStart = m_masterLoads;
    EXPECT_FALSE(fs::exists(m_root / "bin" / "hkstock.igp"));
    const auto requestsAtStart = requestedNames().size();
    // The screens hear that the master is there, once it is: the rows it had no record for take theirs.
    std::vector<int> loadsAtResets;
    const auto resets =
        m_center->addObserver(std::string(kq::kNotificationDidResetSystem),
                              [&](const kq::Notification&) { loadsAtResets.push_back(m_masterLoads); });

    writeBaseFiles();
    // Hong Kong's rows come in the group file, which the quote cache reads before the master loads from it.
    kq::fixtures::GroupFileWriter group;
    group.items = {{"00700", {'T', 'X'}, {}, 1, {}, "01", "TX"}};
    group.funds = {kq::fixtures::GroupFileWriter::Fundamental{}};
    writeZip(serverPath(m_treeDir.path(), "bin\\hkstock.Zip"), {{"hkstock.igp", text(group.bytes())}});
    ASSERT_FALSE(m_manager->groupFile() && m_manager->groupFile()->FindItem2("E00700"));
    m_center->post(std::string(kq::kNotificationDidReLogin));
    ASSERT_TRUE(kq::test::pumpUntil([&] { return !loadsAtResets.empty(); }, 30s));
    ASSERT_TRUE(m_manager->groupFile());
    EXPECT_TRUE(m_manager->groupFile()->FindItem2("E00700"));
    EXPECT_EQ(loadsAtResets, std::vector<int>{loadsAtStart + 1});
    EXPECT_TRUE(fs::exists(m_root / "bin" / "hkstock.igp"));
    EXPECT_TRUE(fs::exists(m_root / "Data" / "base" / "USBaseInfo.dat"));
    const auto names = requestedNames();
    EXPECT_NE(std::find(names.begin() + static_cast<std::ptrdiff_t>(requestsAtStart), names.end(),
                        std::string("bin\\hkstock.Zip")),
              names.end());

    // A later re-login fetches again only what is still missing (a sector file a loaded machine's time-out
    // failed): with nothing missing it asks for no file. A fetch it sets going ends before the test does.
    const bool stillMissing = m_manager->downloader()->downloader().needLoadload();
    const auto requestsAfter = requestedNames().size();
    m_center->post(std::string(kq::kNotificationDidReLogin));
    kq::test::drainMainQueue();
    ASSERT_TRUE(kq::test::pumpUntil([&] { return !m_manager->isFetchingFilesGoneWithout(); }, 30s));
    kq::test::drainMainQueue();
    if (!stillMissing) {
        EXPECT_EQ(requestedNames().size(), requestsAfter);
        EXPECT_EQ(loadsAtResets.size(), 1u);
    }
}

TEST_F(StartUpFilesTest, UnreadableSectorFolderFailsTheStepBeforeAnyRemoval) {
    writeText(m_root / "block" / "blocks.dir", "not a directory");
    writeText(m_root / "block" / "kept.blk", "x");
    EXPECT_FALSE(m_manager->downloader()->downloadBlockFileWithCallBack(nullptr));
    EXPECT_TRUE(fs::exists(m_root / "block" / "kept.blk"));
    EXPECT_TRUE(m_peer.frames(kStartUpFileRequest).empty());
}

// A member file cut between its records on the server reads as whole: the directory's size refuses it, the
// cached copy stays, and the file is left to the next continuation like one that did not come.
TEST_F(StartUpFilesTest, ASectorFileCutBetweenRecordsKeepsTheCachedCopy) {
    writeText(m_root / "block" / "blocks.dir", sectorDirectory(m_sectors));
    const fs::path cached = m_root / "block" / "Industries" / "b.blk";
    writeText(cached, members({"E00005"}), kStartUpServerTime - 60);
    writeText(serverPath(m_treeDir.path() / "block", "Industries\\b.blk"), members({"E00700"}));
    auto result = std::async(std::launch::async,
                             [&] { return m_manager->downloader()->downloadBlockFileWithCallBack(nullptr); });
    EXPECT_TRUE(kq::test::pumpUntil([&] { return result.wait_for(0s) == std::future_status::ready; }, 30s));
    EXPECT_FALSE(result.get());
    EXPECT_EQ(kq::test::readFile(cached), members({"E00005"}));
    EXPECT_EQ(kq::test::readFile(m_root / "block" / "Industries" / "a.blk"), members({"E00700"}));
    EXPECT_EQ(m_manager->downloader()->downloader().blockFiles(),
              std::vector<std::string>{"block\\Industries\\b.blk"});
}

TEST_F(StartUpFilesTest, ASectorFileFailingTwiceIsRecordedForContinuing) {
    m_peer.clearScript();  // the server is silent: each exchange times out
    writeText(m_root / "block" / "blocks.dir", sectorDirectory(m_sectors));
    auto& list = m_manager->downloader()->downloader();
    auto result = std::async(std::launch::async, [&] { return list.downloadBlockFileWithCallBack(nullptr); });
    // Each exchange waits out its time-out on the test's clock; after three in a row the rest are refused.
    while (result.wait_for(1ms) != std::future_status::ready) {
        if (m_clock->pendingCount() > 0) m_clock->advance(15s);
    }
    EXPECT_FALSE(result.get());
    EXPECT_EQ(list.blockFiles(),
              (std::vector<std::string>{"block\\Industries\\a.blk", "block\\Industries\\b.blk",
                                        "block\\misc\\c.blk"}));
    EXPECT_TRUE(list.needLoadload());
    list.clean();
    EXPECT_FALSE(list.needLoadload());
}

TEST_F(StartUpFilesTest, AFewFileRequestsAreUnderWayAtOnceAndNoMore) {
    m_peer.clearScript();  // the server stays silent
    auto& files = m_manager->downloader()->downloader();
    auto result = std::async(std::launch::async, [&] { return files.downloadBaseFileWithCallBack(nullptr); });
    const size_t atOnce = kq::VEZDownloadFileObj::kFilesAtOnce;
    // The oldest exchange's wait has begun once every request of the window is out.
    ASSERT_TRUE(m_peer.waitForFrames(kStartUpFileRequest, atOnce, 20s));
    ASSERT_TRUE(kq::test::waitFor([&] { return m_clock->pendingCount() >= 1; }));
    EXPECT_EQ(requestedNames(), std::vector<std::string>(kBaseNames.begin(), kBaseNames.begin() + atOnce));

    // The oldest gives up: one more goes out.
    m_clock->advance(std::chrono::seconds(12));
    ASSERT_TRUE(m_peer.waitForFrames(kStartUpFileRequest, atOnce + 1, 20s));
    ASSERT_TRUE(kq::test::waitFor([&] { return m_clock->pendingCount() >= 1; }));
    EXPECT_EQ(m_peer.frames(kStartUpFileRequest).size(), atOnce + 1);

    // The rest time out in turn; the third time-out in a row stops the requests not yet sent.
    EXPECT_TRUE(kq::test::waitFor(
        [&] {
            if (m_clock->pendingCount() >= 1) m_clock->advance(std::chrono::seconds(12));
            return result.wait_for(0ms) == std::future_status::ready;
        },
        20s));
    EXPECT_TRUE(result.get());
    // The last request went out before the download ended; the peer reads it a little later.
    const size_t sent = atOnce + kq::KQDownloadManager::kMaxFailures - 1;
    EXPECT_TRUE(m_peer.waitForFrames(kStartUpFileRequest, sent, 20s));
    EXPECT_EQ(m_peer.frames(kStartUpFileRequest).size(), sent);
}

}  // namespace
