#include <gtest/gtest.h>

#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/StandardPaths.h"
#include "support/DeflatedZeros.h"
#include "support/TestSupport.h"
#include "support/ZipBytes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace kq {
namespace {

namespace fs = std::filesystem;

using kq::test::readFile;
using kq::test::writeFile;

// Everything below `root`, relative, folders marked with a trailing "/".
std::set<std::string> treeBelow(const fs::path& root) {
    std::set<std::string> out;
    if (!fs::exists(root)) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        out.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    }
    return out;
}

// The user folders and the resources point into a fresh temporary folder for every test.
class FileManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Bundle::setResourcesPath(m_dir / "resources");
        AppUser::resetForTesting();
        FileManager::resetManagerForTesting();
    }
    void TearDown() override {
        FileManager::setBackupQueueForTesting(nullptr);
        Bundle::setResourcesPath({});
        AppUser::resetForTesting();
    }

    fs::path root() const { return m_dir / "cache" / StandardPaths::applicationId(); }
    fs::path docs() const { return m_dir / "data" / StandardPaths::applicationId(); }

    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    test::ScopedVariable m_config{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    test::ScopedVariable m_state{"XDG_STATE_HOME", (m_dir / "state").c_str()};
};

TEST_F(FileManagerTest, FirstUseCreatesExactlyTheFixedFolders) {
    FileManager::manager();
    EXPECT_EQ(
        treeBelow(m_dir / "cache"),
        (std::set<std::string>{"kqterminal/", "kqterminal/Cache/", "kqterminal/Data/",
                               "kqterminal/Data/base/", "kqterminal/Data/History/",
                               "kqterminal/PortfolioData/", "kqterminal/bin/", "kqterminal/bin/backup/"}));
    EXPECT_EQ(treeBelow(m_dir / "data"),
              (std::set<std::string>{"kqterminal/", "kqterminal/AnonymousePortfolio/",
                                     "kqterminal/AppUserPreference/"}));
    EXPECT_FALSE(fs::exists(m_dir / "config"));
    EXPECT_FALSE(fs::exists(m_dir / "state"));

    // Created once per run: a folder removed later is not made again by the shared instance.
    fs::remove_all(root() / "Cache");
    FileManager::manager();
    EXPECT_FALSE(fs::exists(root() / "Cache"));
}

TEST_F(FileManagerTest, FolderPaths) {
    const std::pair<std::string, std::string> cases[] = {
        {FileManager::rootPath(), root().string()},
        {FileManager::cacheDirectory(), root().string()},
        {FileManager::documentDirectory(), docs().string()},
        {FileManager::cachePath(), (root() / "Cache").string()},
        {FileManager::dataPath(), (root() / "Data").string()},
        {FileManager::codeTablePath(), (root() / "Data/base").string()},
        {FileManager::SHENGcodeTablePath(), (root() / "Data/base/market/SH").string()},
        {FileManager::SZENGcodeTablePath(), (root() / "Data/base/market/SZ").string()},
        {FileManager::binPath(), (root() / "bin").string()},
        {FileManager::backupPath(), (root() / "bin/backup").string()},
        {FileManager::blocksPath(), (root() / "block").string()},
        {FileManager::historyPath(), (root() / "Data/History").string()},
        {FileManager::historyDayPath(), (root() / "Data/History/Day").string()},
        {FileManager::historyMinutePath(), (root() / "Data/History/Minute").string()},
        {FileManager::history15MinutesPath(), (root() / "Data/History/15Minutes").string()},
        {FileManager::historyMoneyflowPath(), (root() / "Data/History/Moneyflow").string()},
        {FileManager::pathForPortfolioCacheData(), (root() / "PortfolioData").string()},
        {FileManager::pathForPortfilioByAnonymouse(), (docs() / "AnonymousePortfolio").string()},
        {FileManager::pathForUserPreference(), (docs() / "AppUserPreference").string()},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // Nothing is created by asking.
    EXPECT_FALSE(fs::exists(m_dir / "cache"));
}

struct KindRow {
    DataFileKind kind;
    const char* stored;    // relative to ROOT
    const char* unpacked;  // relative to ROOT; null: none
    const char* server;
    const char* resource;  // null: none
};

// Written out from the published table of the servers' files, not from the code's own table.
const KindRow kKindRows[] = {
    {0, "bin/hkstock.Zip", "bin/hkstock.igp", R"(bin\hkstock.Zip)", "hkstock.Zip"},
    {1, "Data/base/SHBaseInfo.dat.Zip", "Data/base/SHBaseInfo.DAT", R"(Data\Base\SHBaseInfo.dat.Zip)",
     "SHBaseInfo.dat.Zip"},
    {2, "Data/base/SZBaseInfo.dat.Zip", "Data/base/SZBaseInfo.DAT", R"(Data\Base\SZBaseInfo.dat.Zip)",
     "SZBaseInfo.dat.Zip"},
    {3, "Data/base/SBBaseInfo.dat.Zip", "Data/base/SBBaseInfo.DAT", R"(Data\Base\SBBaseInfo.dat.Zip)",
     "SBBaseInfo.dat.Zip"},
    {4, "Data/base/USBaseInfo.dat.Zip", "Data/base/USBaseInfo.DAT", R"(Data\Base\USBaseInfo.dat.Zip)",
     "USBaseInfo.dat.Zip"},
    {5, "Data/base/TWBaseInfo.csv.zip", "bin/TWBaseInfo.csv", R"(data\base\TWBaseInfo.csv.zip)",
     "TWBaseInfo.csv.zip"},
    {6, "Data/base/GFSecurity.def.Zip", "Data/base/GFSecurity.def", R"(Data\Base\GFSecurity.def.Zip)",
     "GFSecurity.def.Zip"},
    {7, "Data/base/BlockIndex.def", "Data/base/BlockIndex.def", R"(Data\Base\BlockIndex.def)",
     "BlockIndex.def"},
    {8, "Data/base/power.dat.Zip", "Data/base/power.dat", R"(Data\Base\power.dat.Zip)", "power.dat.Zip"},
    {9, "Data/base/USWeight.DAT.Zip", "Data/base/USWeight.DAT", R"(Data\Base\USWeight.DAT.Zip)",
     "USWeight.DAT.Zip"},
    {10, "bin/hkstock.rcl", "bin/hkstock.rcl", R"(bin\hkstock.rcl)", nullptr},
    {11, "bin/HKClassify.txt", "bin/HKClassify.txt", R"(bin\HKClassify.txt)", nullptr},
    {12, "bin/GroupsMng.INI", "bin/GroupsMng.INI", R"(bin\GroupsMng.INI)", "GroupsMng.INI"},
    {13, "bin/Groupsmng.ext.Zip", "bin/Groupsmng.ext", R"(bin\Groupsmng.ext.Zip)", "Groupsmng.ext.Zip"},
    {14, "block/blocks.dir", "block/blocks.dir", R"(block\blocks.dir)", "blocks.dir"},
    {15, "block", "block", R"(block\)", nullptr},
    {16, "bin/USGroup.Zip", "block", R"(bin\USGroup.Zip)", "USGroup.Zip"},
    {17, "bin/VUV_Internet.ini", "bin/VUV_Internet.ini", R"(bin\Vuv_Internet.ini)", "VUV_Internet.ini"},
    {18, "bin/HKSTOCK.BN2", "bin/HKSTOCK.BN2", R"(bin\HKSTOCK.BN2)", nullptr},
    {19, "Data/WarrantExtHis/E", nullptr, R"(Data\WarrantExtHis\E\)", nullptr},
    {20, "bin/EmbedWeb.ini", nullptr, R"(bin\EmbedWeb.ini)", "EmbedWeb.ini"},
    {21, "bin/FuturesList.txt", nullptr, R"(bin\FuturesList.txt)", "FuturesList.txt"},
    {22, "bin/Darkpool.ini", nullptr, R"(bin\Darkpool.ini)", nullptr},
    {23, "Data/news/SystemNotify_VAZ_GB.ini", nullptr, R"(Data\news\SystemNotify_VAZ_GB.ini)", nullptr},
    {24, "Data/LastBul/bul_VAZ_GB.ini", nullptr, R"(Data\LastBul\bul_VAZ_GB.ini)", nullptr},
    {25, "bin/A_H.ini", nullptr, R"(bin\A_H.ini)", "A_H.ini"},
    {26, "bin/RadarAlert.xml", nullptr, R"(bin\RadarAlert.xml)", nullptr},
    {27, "bin/HKBN3.CSV", nullptr, R"(bin\HKBN3.CSV)", nullptr},
    {28, "Data/base/market/SH/SHCodeTable.json.Zip", "Data/base/market/SH/SHCodeTable.json",
     R"(Data\Base\market\SH\SHCodeTable.json.Zip)", nullptr},
    {29, "Data/base/market/SZ/SZCodeTable.json.Zip", "Data/base/market/SZ/SZCodeTable.json",
     R"(Data\Base\market\SZ\SZCodeTable.json.Zip)", nullptr},
    {30, "batscode.txt.zip", "batscode.txt", "batscode.txt.zip", nullptr},
};

TEST_F(FileManagerTest, EveryKindAnswersItsNames) {
    ASSERT_EQ(std::size(kKindRows), static_cast<size_t>(kDataFileKindCount));
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        const std::string stored = (root() / row.stored).string();
        EXPECT_EQ(FileManager::getFilePathWithFileName(row.kind), stored);
        EXPECT_EQ(FileManager::getUnZipFilePathWithFileName(row.kind),
                  row.unpacked ? std::optional((root() / row.unpacked).string()) : std::nullopt);
        EXPECT_EQ(FileManager::getRequestFilePathWithFileName(row.kind), row.server);
    }
}

TEST_F(FileManagerTest, ResourceCopiesOfTheKinds) {
    // First without any resources: kinds with a copy get nothing, the others keep the given path.
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_EQ(FileManager::getBundleFilePathWithFileName(row.kind, "given"),
                  row.resource ? std::nullopt : std::optional<std::string>("given"));
    }
    for (const KindRow& row : kKindRows) {
        if (row.resource) writeFile(m_dir / "resources" / row.resource, "x");
    }
    Bundle::setResourcesPath(m_dir / "resources");
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_EQ(FileManager::getBundleFilePathWithFileName(row.kind, "given"),
                  row.resource ? (m_dir / "resources" / row.resource).string() : std::string("given"));
    }
}

TEST_F(FileManagerTest, OrganisationInNoticeNames) {
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setOrg(std::string("ABC"));
    EXPECT_EQ(FileManager::getRequestFilePathWithFileName(kDataFileSystemNotify),
              R"(Data\news\SystemNotify_ABC_GB.ini)");
    EXPECT_EQ(FileManager::getRequestFilePathWithFileName(kDataFileLastBul),
              R"(Data\LastBul\bul_ABC_GB.ini)");
    EXPECT_EQ(FileManager::getFilePathWithFileName(kDataFileSystemNotify),
              (root() / "Data/news/SystemNotify_ABC_GB.ini").string());
    EXPECT_EQ(FileManager::getFilePathWithFileName(kDataFileLastBul),
              (root() / "Data/LastBul/bul_ABC_GB.ini").string());

    // An organisation that would leave the folder names no file at all.
    for (const char* org : {"../x", "a/b", "a\\b", "..", ""}) {
        SCOPED_TRACE(org);
        user.setOrg(std::string(org));
        EXPECT_EQ(FileManager::getFilePathWithFileName(kDataFileLastBul), std::nullopt);
        EXPECT_EQ(FileManager::getRequestFilePathWithFileName(kDataFileSystemNotify), std::nullopt);
    }
    user.setOrg(std::nullopt);
    EXPECT_EQ(FileManager::getFilePathWithFileName(kDataFileSystemNotify), std::nullopt);

    // The public edition always says "VAZ", whatever the organisation.
    user.setLedrinox(true);
    EXPECT_EQ(FileManager::getRequestFilePathWithFileName(kDataFileSystemNotify),
              R"(Data\news\SystemNotify_VAZ_GB.ini)");
}

TEST_F(FileManagerTest, KindsOutsideTheRangeHaveNoPath) {
    for (DataFileKind kind : {-1, 31, 1000}) {
        EXPECT_EQ(FileManager::getFilePathWithFileName(kind), std::nullopt);
        EXPECT_EQ(FileManager::getUnZipFilePathWithFileName(kind), std::nullopt);
        EXPECT_EQ(FileManager::getRequestFilePathWithFileName(kind), std::nullopt);
        EXPECT_EQ(FileManager::filePathWithName(kind), std::nullopt);
    }
}

TEST_F(FileManagerTest, ReadingPathFallsBackToTheResourceCopy) {
    writeFile(m_dir / "resources" / "VUV_Internet.ini", "[S]\n");
    Bundle::setResourcesPath(m_dir / "resources");
    EXPECT_EQ(FileManager::filePathWithName(kDataFileVuvInternet),
              (m_dir / "resources/VUV_Internet.ini").string());
    // No resource copy: the stored path, although nothing is there.
    EXPECT_EQ(FileManager::filePathWithName(kDataFileHKStockBN2), (root() / "bin/HKSTOCK.BN2").string());
    // A resource copy the bundle lacks: nothing.
    EXPECT_EQ(FileManager::filePathWithName(kDataFileAH), std::nullopt);

    writeFile(root() / "bin/VUV_Internet.ini", "[S]\n");
    EXPECT_EQ(FileManager::filePathWithName(kDataFileVuvInternet),
              (root() / "bin/VUV_Internet.ini").string());
}

TEST_F(FileManagerTest, FilesAndFolders) {
    const std::string nested = (m_dir / "a/b/c").string();
    EXPECT_FALSE(FileManager::isExsitInPath(nested));
    EXPECT_TRUE(FileManager::createFilePathWithName(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(FileManager::createFilePathWithName(nested));  // already there

    const std::string file = (m_dir / "p/q/file.txt").string();
    EXPECT_TRUE(FileManager::createFilePathIfNotExist(file, false));
    EXPECT_TRUE(fs::is_directory(m_dir / "p/q"));
    EXPECT_FALSE(fs::exists(file));
    writeFile(file, "x");
    EXPECT_TRUE(FileManager::createFilePathWithName(file));  // something exists: nothing to do
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(FileManager::manager().isEmptyInPath(file));

    EXPECT_TRUE(FileManager::removeFileFromPath((m_dir / "p").string()));
    EXPECT_FALSE(fs::exists(m_dir / "p"));
    EXPECT_FALSE(FileManager::removeFileFromPath((m_dir / "p").string()));
    EXPECT_FALSE(FileManager::manager().isEmptyInPath((m_dir / "p").string()));

    // A file in the way of a folder.
    writeFile(m_dir / "blocker", "x");
    EXPECT_FALSE(FileManager::createFilePathWithName((m_dir / "blocker/inner").string()));
}

TEST_F(FileManagerTest, WholeFileOperations) {
    FileManager& manager = FileManager::manager();
    const std::string path = (m_dir / "w.bin").string();
    EXPECT_EQ(manager.readFromPath(path), std::nullopt);
    EXPECT_EQ(FileManager::readFromEndOfFile(path, 3), std::nullopt);
    ASSERT_TRUE(manager.writeData(asBytes("0123456789"), path));
    EXPECT_EQ(manager.readFromPath(path), toBytes("0123456789"));
    EXPECT_EQ(FileManager::readFromEndOfFile(path, 3), toBytes("789"));
    EXPECT_EQ(FileManager::readFromEndOfFile(path, 100), toBytes("0123456789"));
    EXPECT_EQ(FileManager::readFromEndOfFile(path, 0), Bytes());
}

// --- Zip archives, written here byte by byte (stored entries) so the reader is not checked against itself.

uint32_t crc32Of(std::string_view data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct ZipEntry {
    std::string name;  // bytes as stored
    std::string content;
};

// `stated` names the entries whose records state another size than their own.
std::string storedZip(const std::vector<ZipEntry>& entries,
                      const std::map<std::string, uint32_t>& stated = {}) {
    std::string out;
    std::string directory;
    for (const ZipEntry& e : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = crc32Of(e.content);
        const auto size = static_cast<uint32_t>(e.content.size());
        const uint32_t claimed = stated.count(e.name) ? stated.at(e.name) : size;
        const auto nameLength = static_cast<uint32_t>(e.name.size());
        put32(out, 0x04034b50);
        put16(out, 20);    // version needed
        put16(out, 0);     // flags: no UTF-8 bit, so names are GB 18030
        put16(out, 0);     // stored
        put16(out, 0);     // time
        put16(out, 0x21);  // date 1980-01-01
        put32(out, crc);
        put32(out, size);
        put32(out, claimed);
        put16(out, nameLength);
        put16(out, 0);
        out += e.name;
        out += e.content;

        put32(directory, 0x02014b50);
        put16(directory, 20);  // made by
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, claimed);
        put16(directory, nameLength);
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += e.name;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, static_cast<uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

// "行情/板块.txt" in GB 18030.
const std::string kGbEntryName = "\xD0\xD0\xC7\xE9/\xB0\xE5\xBF\xE9.txt";

TEST_F(FileManagerTest, UnpacksAnArchiveWithGB18030Names) {
    const fs::path archive = m_dir / "in/USGroup.Zip";
    writeFile(archive,
              storedZip({{"USGroup/", ""}, {"USGroup/" + kGbEntryName, "板块内容"}, {"top.txt", "t"}}));
    const fs::path target = m_dir / "out";
    ASSERT_TRUE(FileManager::archiverZlibFileFromPath(archive.string(), target.string()));
    EXPECT_EQ(readFile(target / "USGroup/行情/板块.txt"), "板块内容");
    EXPECT_EQ(readFile(target / "top.txt"), "t");

    // Again over the files now there: replaced without asking.
    writeFile(target / "top.txt", "old");
    ASSERT_TRUE(FileManager::archiverZlibFileFromPath(archive.string(), target.string()));
    EXPECT_EQ(readFile(target / "top.txt"), "t");
}

TEST_F(FileManagerTest, ArchiveFailures) {
    EXPECT_FALSE(
        FileManager::archiverZlibFileFromPath((m_dir / "missing.Zip").string(), (m_dir / "o").string()));
    writeFile(m_dir / "bad.Zip", "not a zip archive at all");
    EXPECT_FALSE(FileManager::archiverZlibFileFromPath((m_dir / "bad.Zip").string(), (m_dir / "o").string()));
    EXPECT_FALSE(fs::exists(m_dir / "o" / "bad"));
}

// Each entry within the bound its file is given: one claiming more refuses the archive before anything is
// inflated; one holding more than it claims stops at its claim and is not written. Read to be checked or
// streamed to disk, the same.
TEST_F(FileManagerTest, EntriesPastTheBoundOfTheirFileLeaveTheOldFiles) {
    constexpr uint64_t kBound = 10;
    const FileManager::EntryBound largest = [](const std::string& name) {
        return name == "Data/a.dat" ? kBound : uint64_t{1000};
    };
    struct Case {
        const char* what;
        size_t size;
        std::map<std::string, uint32_t> stated;
        bool whole;     // every entry unpacked
        bool anything;  // the other entry unpacked
        ArchiveRefusal::Kind kind;
    };
    using Kind = ArchiveRefusal::Kind;
    const Case cases[] = {
        {"at its bound", kBound, {}, true, true, Kind::None},
        {"claiming one past", kBound + 1, {}, false, false, Kind::TooLarge},
        {"holding one past its claim", kBound + 1, {{"Data/a.dat", kBound}}, false, true, Kind::Damaged},
    };
    const fs::path target = m_dir / "root";
    for (const Case& c : cases) {
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (checked ? ", checked" : ", streamed"));
            writeFile(target / "Data/a.dat", "old a");
            writeFile(target / "b.txt", "old b");
            const fs::path archive = m_dir / "bound.Zip";
            const std::string content(c.size, 'n');
            writeFile(archive, storedZip({{"b.txt", "new b"}, {"Data/a.dat", content}}, c.stated));
            std::vector<std::string> seen;
            const FileManager::EntryCheck check = [&](const std::string& name, ByteView) {
                seen.push_back(name);
                return std::optional<std::string>();
            };
            ArchiveRefusal refused;
            EXPECT_EQ(FileManager::archiverZlibFileFromPath(archive.string(), target.string(),
                                                            checked ? check : FileManager::EntryCheck(),
                                                            largest, &refused),
                      c.whole);
            EXPECT_EQ(readFile(target / "Data/a.dat"), c.whole ? content : "old a");
            EXPECT_EQ(readFile(target / "b.txt"), c.anything ? "new b" : "old b");
            EXPECT_EQ(refused.reason.find("Data/a.dat"), c.whole ? std::string::npos : 0u) << refused.reason;
            EXPECT_EQ(refused.kind, c.kind);
            EXPECT_EQ(treeBelow(target), (std::set<std::string>{"Data/", "Data/a.dat", "b.txt"}));
            if (checked) {
                EXPECT_EQ(seen.size(), size_t{c.whole} + size_t{c.anything});
            }
        }
    }
}

// The archive as a whole: its entries counted, their stated sizes summed and held against its own bytes,
// their names against those it may hold, all before anything is written. A refused archive leaves the old
// files and says why; a name it does not know is skipped and the rest written.
TEST_F(FileManagerTest, ArchivesPastTheirBoundsAsAWholeLeaveTheOldFiles) {
    const test::DeflatedZeros zeros = test::deflatedZeros({}, 2, false);
    test::ZipBytesEntry twoMebibytes;
    twoMebibytes.name = "a.txt";
    twoMebibytes.data = zeros.stream;
    twoMebibytes.crc32 = zeros.crc32;
    twoMebibytes.uncompressedSize = static_cast<uint32_t>(zeros.inflatedSize);
    ArchiveBounds three;
    three.maxEntries = 3;
    ArchiveBounds hundred;
    hundred.maxInflated = 100;
    ArchiveBounds onlyA;
    onlyA.knows = [](const std::string& name) { return name == "a.txt"; };
    const std::string sixty(60, 's');
    struct Case {
        const char* what;
        std::vector<test::ZipBytesEntry> entries;
        ArchiveBounds bounds;
        std::string reason;  // empty: unpacked
        std::string a;       // a.txt afterwards
        ArchiveRefusal::Kind kind = ArchiveRefusal::Kind::None;
    };
    using Kind = ArchiveRefusal::Kind;
    const Case cases[] = {
        {"entries at the bound",
         {test::storedEntry("a.txt", "new a"), test::storedEntry("c/", ""),
          test::storedEntry("c/d.txt", "d")},
         three,
         "",
         "new a"},
        {"one entry past it",
         {test::storedEntry("a.txt", "new a"), test::storedEntry("c/", ""), test::storedEntry("c/d.txt", "d"),
          test::storedEntry("e.txt", "e")},
         three,
         "4 entries, more than the 3 it may hold",
         "old a",
         Kind::TooManyEntries},
        {"sizes together at the bound",
         {test::storedEntry("a.txt", sixty), test::storedEntry("c.txt", "40")},
         hundred,
         "",
         sixty},
        {"sizes together past it",
         {test::storedEntry("a.txt", sixty), test::storedEntry("b.txt", sixty)},
         hundred,
         "its entries state 120 bytes together, more than the 100 it may hold",
         "old a",
         Kind::TooLarge},
        {"two mebibytes from two kilobytes",
         {twoMebibytes},
         {},
         "of archive, more than 100 to 1",
         "old a",
         Kind::TooLarge},
        {"a name it does not know",
         {test::storedEntry("a.txt", "new a"), test::storedEntry("b.txt", "b")},
         onlyA,
         "",
         "new a"},
        {"none it knows",
         {test::storedEntry("b.txt", "b")},
         onlyA,
         "it holds none of the files it may hold",
         "old a",
         Kind::NoKnownFile},
        {"an unsafe name it does not know",
         {test::storedEntry("a.txt", "new a"), test::storedEntry("../b.txt", "b")},
         onlyA,
         "the entry name \"../b.txt\" cannot be placed",
         "old a",
         Kind::UnsafeName},
    };
    const fs::path target = m_dir / "root";
    const fs::path archive = m_dir / "whole.Zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        writeFile(target / "a.txt", "old a");
        test::writeZipBytes(archive, c.entries);
        ArchiveRefusal refused;
        EXPECT_EQ(FileManager::archiverZlibFileFromPath(archive.string(), target.string(), {}, {}, &refused,
                                                        c.bounds),
                  c.reason.empty());
        EXPECT_EQ(readFile(target / "a.txt"), c.a);
        EXPECT_EQ(refused.kind, c.kind);
        if (c.reason.empty()) {
            EXPECT_EQ(refused.reason, "");
        } else {
            EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
            EXPECT_EQ(treeBelow(target), std::set<std::string>{"a.txt"});
        }
        EXPECT_FALSE(fs::exists(target / "b.txt")) << "no name the archive may not hold is written";
        EXPECT_FALSE(fs::exists(m_dir / "b.txt"));
    }
}

// Folder entries are entries: counted against the bound, held to the depth, and never made on their own, so
// that no folder appears but the folders of the files that land, and none replaces a file.
TEST_F(FileManagerTest, FolderEntriesAreBoundedAndMadeOnlyWhereFilesLand) {
    ArchiveBounds sectors;
    sectors.maxEntries = 4;
    sectors.maxDepth = 3;
    sectors.knows = [](const std::string& name) {
        return name.starts_with("USGroup/usgroup/") && name.ends_with(".blk");
    };
    using Kind = ArchiveRefusal::Kind;
    using test::storedEntry;
    const std::set<std::string> old{"USGroup/", "USGroup/usgroup/", "USGroup/usgroup/old.blk"};
    const std::set<std::string> landed{"USGroup/", "USGroup/usgroup/", "USGroup/usgroup/new.blk",
                                       "USGroup/usgroup/old.blk"};
    struct Case {
        const char* what;
        std::vector<test::ZipBytesEntry> entries;
        ArchiveBounds bounds;
        std::set<std::string> tree;  // below the target afterwards
        Kind kind = Kind::None;
        std::string reason;
    };
    const Case cases[] = {
        {"folders alone",
         {storedEntry("USGroup/", ""), storedEntry("USGroup/usgroup/", "")},
         sectors,
         old,
         Kind::NoKnownFile,
         "it holds none of the files it may hold"},
        {"folders alone, no names known",
         {storedEntry("x/", ""), storedEntry("x/y/", "")},
         {},
         old,
         Kind::None,
         ""},
        {"a folder sorting before the files",
         {storedEntry("USGroup/aaa/", ""), storedEntry("USGroup/usgroup/new.blk", "n")},
         sectors,
         landed,
         Kind::None,
         ""},
        {"a folder entry naming a file",
         {storedEntry("USGroup/usgroup/old.blk/", ""), storedEntry("USGroup/usgroup/new.blk", "n")},
         sectors,
         landed,
         Kind::None,
         ""},
        {"a folder past the depth",
         {storedEntry("USGroup/usgroup/new.blk", "n"), storedEntry("USGroup/a/b/c/", "")},
         sectors,
         old,
         Kind::TooDeep,
         "the entry \"USGroup/a/b/c/\" lies 4 folders deep, more than the 3 it may"},
        {"a file past the depth",
         {storedEntry("USGroup/usgroup/a/b/new.blk", "n")},
         sectors,
         old,
         Kind::TooDeep,
         "lies 4 folders deep"},
        {"folders counted among the entries",
         {storedEntry("USGroup/", ""), storedEntry("USGroup/usgroup/", ""), storedEntry("USGroup/x/", ""),
          storedEntry("USGroup/y/", ""), storedEntry("USGroup/usgroup/new.blk", "n")},
         sectors,
         old,
         Kind::TooManyEntries,
         "5 entries, more than the 4 it may hold"},
    };
    const fs::path target = m_dir / "root";
    const fs::path archive = m_dir / "folders.Zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        writeFile(target / "USGroup/usgroup/old.blk", "old");
        test::writeZipBytes(archive, c.entries);
        ArchiveRefusal refused;
        EXPECT_EQ(FileManager::archiverZlibFileFromPath(archive.string(), target.string(), {}, {}, &refused,
                                                        c.bounds),
                  c.kind == Kind::None);
        EXPECT_EQ(treeBelow(target), c.tree);
        EXPECT_EQ(readFile(target / "USGroup/usgroup/old.blk"), "old");
        EXPECT_EQ(refused.kind, c.kind);
        EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
    }
}

TEST_F(FileManagerTest, HostileEntryNamesWriteNothingOutsideTheTarget) {
    const fs::path target = m_dir / "box/target";
    const std::string absolute = (m_dir / "box/absolute.txt").string();
    const std::string hostile[] = {"../escaped.txt", "..\\escaped.txt", "a/../../escaped.txt", absolute,
                                   "ok/../../escaped.txt"};
    fs::create_directories(target);
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        const fs::path archive = m_dir / "hostile.Zip";
        writeFile(archive, storedZip({{"good.txt", "g"}, {name, "evil"}}));
        EXPECT_FALSE(FileManager::archiverZlibFileFromPath(archive.string(), target.string()));
        // Nothing outside the target folder, and the archive is refused whole.
        EXPECT_EQ(treeBelow(m_dir / "box"), std::set<std::string>{"target/"});
        fs::remove_all(m_dir / "box");
        fs::create_directories(target);
    }
}

TEST_F(FileManagerTest, EntriesLandInTheExistingFolderWhateverTheirCase) {
    const fs::path target = m_dir / "root";
    writeFile(target / "Data/base/old.dat", "o");
    const fs::path archive = m_dir / "case.Zip";
    writeFile(archive, storedZip({{"Data\\Base\\SHBaseInfo.dat", "s"}, {"DATA/BASE/market/SH/x.json", "x"}}));
    ASSERT_TRUE(FileManager::archiverZlibFileFromPath(archive.string(), target.string()));
    EXPECT_EQ(treeBelow(target), (std::set<std::string>{"Data/", "Data/base/", "Data/base/SHBaseInfo.dat",
                                                        "Data/base/market/", "Data/base/market/SH/",
                                                        "Data/base/market/SH/x.json", "Data/base/old.dat"}));
}

TEST_F(FileManagerTest, AnEntryThroughALinkOutOfTheTargetRefusesTheArchive) {
    const fs::path target = m_dir / "root";
    fs::create_directories(target);
    fs::create_directories(m_dir / "outside");
    fs::create_directory_symlink(m_dir / "outside", target / "link");
    const fs::path archive = m_dir / "link.Zip";
    writeFile(archive, storedZip({{"good.txt", "g"}, {"LINK/evil.txt", "evil"}}));
    EXPECT_FALSE(FileManager::archiverZlibFileFromPath(archive.string(), target.string()));
    EXPECT_TRUE(fs::is_empty(m_dir / "outside"));
    EXPECT_FALSE(fs::exists(target / "good.txt"));
}

TEST_F(FileManagerTest, MoveLiftsTheFirstEntryPastDSStore) {
    FileManager::manager();
    const fs::path folder = root() / "block/USGroup";
    writeFile(folder / ".DS_Store", "finder");
    writeFile(folder / "USGroup/sector.txt", "s");
    ASSERT_TRUE(FileManager::moveItemAtPath(folder.string(), (root() / "block").string()));
    EXPECT_EQ(readFile(root() / "block/USGroup/sector.txt"), "s");
    EXPECT_FALSE(fs::exists(root() / "block/USGroup/.DS_Store"));  // the old folder is removed with it
    EXPECT_FALSE(fs::exists(root() / "bin/USGroup"));
}

TEST_F(FileManagerTest, MoveReplacesTheEarlierLiftWholeInAnyLetterCase) {
    FileManager::manager();
    const fs::path folder = m_dir / "unpacked";
    writeFile(folder / "usgroup/new.blk", "new");
    writeFile(m_dir / "dest/USGROUP/old.blk", "old");
    writeFile(m_dir / "dest/other.blk", "kept");
    EXPECT_TRUE(FileManager::moveItemAtPath(folder.string(), (m_dir / "dest").string()));
    EXPECT_EQ(readFile(m_dir / "dest/usgroup/new.blk"), "new");
    EXPECT_FALSE(fs::exists(m_dir / "dest/USGROUP"));
    EXPECT_EQ(readFile(m_dir / "dest/other.blk"), "kept");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(root() / "bin/usgroup")) << "nothing parked is left";
    EXPECT_FALSE(fs::exists(root() / "bin/usgroup.replaced")) << "nothing set aside is left";
}

TEST_F(FileManagerTest, MoveWithNothingToLift) {
    FileManager::manager();
    const fs::path folder = m_dir / "only";
    writeFile(folder / ".DS_Store", "finder");
    EXPECT_FALSE(FileManager::moveItemAtPath(folder.string(), (m_dir / "dest").string()));
    EXPECT_TRUE(fs::exists(folder / ".DS_Store"));
    EXPECT_FALSE(FileManager::moveItemAtPath((m_dir / "missing").string(), (m_dir / "dest").string()));
}

class SiteListTest : public FileManagerTest {
protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        FileManager::manager();
        FileManager::setBackupQueueForTesting(m_queue);
    }
    // Waits for the background backups posted so far.
    void flushBackups() {
        m_queue->sync([] {});
    }
    fs::path backup() const { return root() / "bin/backup/VUV_Internet.ini"; }

    std::shared_ptr<DispatchQueue> m_queue = DispatchQueue::serial("test.backup");
};

TEST_F(SiteListTest, GoodListIsReadAndBackedUp) {
    const fs::path list = m_dir / "downloaded.ini";
    writeFile(list, "[Site0]\nhost=10.0.0.1\n");
    writeFile(backup(), "[Old]\n");
    auto parser = FileManager::readVuv_Internet(list.string(), true);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->get("host", "site0"), "10.0.0.1");
    flushBackups();
    EXPECT_EQ(readFile(backup()), "[Site0]\nhost=10.0.0.1\n");
}

TEST_F(SiteListTest, NoBackupWithoutTheFlag) {
    const fs::path list = m_dir / "downloaded.ini";
    writeFile(list, "[Site0]\n");
    ASSERT_NE(FileManager::readVuv_Internet(list.string(), false), nullptr);
    flushBackups();
    EXPECT_FALSE(fs::exists(backup()));
}

TEST_F(SiteListTest, EmptyListParsesAndReplacesTheBackup) {
    const fs::path list = m_dir / "empty.ini";
    writeFile(list, "");
    writeFile(backup(), "[Old]\n");
    auto parser = FileManager::readVuv_Internet(list.string(), true);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->getSection("Old"), nullptr);
    flushBackups();
    EXPECT_EQ(readFile(backup()), "");
}

TEST_F(SiteListTest, BrokenListFallsBackToTheBackupInTheSameReader) {
    const fs::path list = m_dir / "broken.ini";
    writeFile(list, "[First]\nk=1\nbroken\n");
    writeFile(backup(), "[Second]\nk=2\n");
    auto parser = FileManager::readVuv_Internet(list.string(), true);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->get("k", "First"), "1");  // read before the failing line, kept
    EXPECT_EQ(parser->get("k", "Second"), "2");
    flushBackups();
    EXPECT_EQ(readFile(backup()), "[Second]\nk=2\n");  // a fallback is never backed up again
}

TEST_F(SiteListTest, ThenTheResourceCopyThenNothing) {
    const std::string missing = (m_dir / "missing.ini").string();
    EXPECT_EQ(FileManager::readVuv_Internet(missing, true), nullptr);

    writeFile(m_dir / "resources/VUV_Internet.ini", "[Shipped]\nk=3\n");
    Bundle::setResourcesPath(m_dir / "resources");
    writeFile(backup(), "no section\n");
    auto parser = FileManager::readVuv_Internet(missing, true);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->get("k", "Shipped"), "3");
    flushBackups();
    EXPECT_EQ(readFile(backup()), "no section\n");
}

}  // namespace
}  // namespace kq
