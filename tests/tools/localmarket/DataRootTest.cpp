/*
 * Checks the reference files of the local market from end to end: they are written from a
 * generated universe, served by a running server, fetched over a loopback connection and read by
 * the terminal's own readers. The fixture writes the data folder first, starts the server on it
 * and logs a client in; fetch then brings a file to where the readers look. What the readers find
 * is compared with the universe the files were made from. Other tests damage the served files,
 * write the folder a second time, or read a group file straight from memory without the fixture.
 */
#include "localmarket/DataRootWriter.h"

#include "FileExchange.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/CaseInsensitivePath.h"
#include "foundation/FileManager.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/ReferenceTestEnvironment.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"
#include "platform/ZipArchive.h"
#include "support/LogFileLines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::DataRootWriter;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using localmarket::SecurityUniverse;
using Exchange = SecurityUniverse::Exchange;

// The start-up list's files the local market writes, and whether the terminal unzips them.
struct Entry {
    DataFileKind kind;
    bool archive;
};
// The flag decides whether fetch unpacks the file. An archive listed with false would stay packed,
// and its reader would not find the unpacked file.
constexpr Entry kEntries[] = {
    {kDataFileHKStock, true},    {kDataFileSHCodeTableJson, true}, {kDataFileSZCodeTableJson, true},
    {kDataFileSHBaseInfo, true}, {kDataFileSZBaseInfo, true},      {kDataFileBatsCode, true},
    {kDataFileUSBaseInfo, true}, {kDataFileBlocksDir, false},      {kDataFileHKStockBN2, false},
    {kDataFileAH, false},        {kDataFileBlockIndex, false},
};

// Each test gets a universe from the same seed but a data folder, server and connection of its
// own, so a test may overwrite served files without touching another's. Members are destroyed in
// reverse order: the client goes before the server, and the server before the folder it serves
// from.
class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The folder is filled before the server is started on it, and port 0 lets the system pick
        // a free port.
        ASSERT_TRUE(DataRootWriter::write(m_universe, m_root.path(), &error)) << error;
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_root.path());
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = test::LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    // Fetches a file as the start-up list does and unpacks an archive where the terminal's reader looks.
    void fetch(DataFileKind kind, bool archive) {
        // A failed assertion in here leaves only this helper; the calling test goes on and fails
        // later, where it needs the file.
        const auto name = FileManager::getRequestFilePathWithFileName(kind);
        ASSERT_TRUE(name);
        const auto reply = test::fetchFile(*m_client, *name);
        ASSERT_TRUE(reply) << *name;
        // An answer of up to date would mean that no content was sent, and these tests need the
        // transfer itself.
        ASSERT_FALSE(reply->up2date()) << *name;
        if (archive) {
            // The path names the unpacked file, so the archive is unpacked into that file's
            // folder.
            const auto unpacked = FileManager::getUnZipFilePathWithFileName(kind);
            ASSERT_TRUE(unpacked);
            ASSERT_TRUE(FileManager::archiverZlibFileFromPath(reply->filePath(),
                                                              fs::path(*unpacked).parent_path().string()))
                << *name;
        }
    }

    const SecurityUniverse m_universe = SecurityUniverse::generate(7);
    test::ReferenceTestEnvironment m_environment;
    test::TempDir m_root;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<test::LoopbackClient> m_client;
};

TEST_F(DataRootTest, MakesAFewHundredSecuritiesOnTheirPriceSteps) {
    EXPECT_GE(m_universe.securities().size(), 400u);
    ASSERT_TRUE(m_universe.find("E00700"));
    ASSERT_TRUE(m_universe.find("B600000"));
    ASSERT_TRUE(m_universe.find("A000001"));
    size_t pairs = 0;
    for (const auto& security : m_universe.securities()) {
        if (security.type == 'I') continue;  // an index is in points, not on a price grid
        const double step = SecurityUniverse::stepUp(security.exchange, security.previousClose);
        // A close on the grid is a whole number of steps. With a step of 0.2, a close of 350.2
        // makes 1751 steps, and the tolerance of 0.001 plus a millionth of the count comes to
        // about 0.00275 steps, enough for float rounding but far below one step.
        const double steps = security.previousClose / step;
        // Prices travel as 32-bit floats: about seven digits.
        EXPECT_NEAR(steps, std::round(steps), 1e-3 + steps * 1e-6)
            << security.code << " " << security.previousClose;
        EXPECT_FALSE(security.nameHans.empty());
        EXPECT_FALSE(security.nameHant.empty());
        EXPECT_FALSE(security.nameEn.empty());
        // Both securities of a pair name a pair code, so each pair is counted twice.
        if (!security.pairCode.empty()) ++pairs;
    }
    EXPECT_EQ(pairs, 2 * SecurityUniverse::kPairCount);
    // The same seed, the same universe.
    EXPECT_EQ(SecurityUniverse::generate(7).securities()[5].nameEn, m_universe.securities()[5].nameEn);
}

TEST_F(DataRootTest, TheTerminalFetchesAndReadsTheReferenceFiles) {
    for (const auto& entry : kEntries)
        fetch(entry.kind, entry.archive);
    // The directory is read from the terminal's sector folder, so it can only be loaded after the
    // fetches above. Its entries then name the further files to ask for.
    CDirFile directory;
    ASSERT_TRUE(directory.loadWithFilePath(fs::path(FileManager::blocksPath()) / "blocks.dir"));
    ASSERT_FALSE(directory.m_objs().empty());
    for (const auto& index : directory.m_objs()) {
        const auto reply = test::fetchFile(*m_client, "block\\" + index.fileName);
        ASSERT_TRUE(reply);
        // The directory's size and time are those the transfer reports.
        EXPECT_EQ(fs::file_size(reply->filePath()), static_cast<uintmax_t>(index.fileSize)) << index.fileName;
    }

    CGroupFile group;
    const auto groupBytes =
        ReferenceFile::readAll(*FileManager::getUnZipFilePathWithFileName(kDataFileHKStock));
    // Asserted before use because the bytes are dereferenced on the next line.
    ASSERT_TRUE(groupBytes);
    group.readData(*groupBytes);
    BlockManager blocks;
    StockBaseInfroManager master;
    master.loadStockBaseInfoToMemory(group, blocks);
    // Taiwan's securities come only for a broker that offers Taiwan quotes.
    EXPECT_GE(master.count(),
              m_universe.securities().size() - m_universe.ofExchange(Exchange::Taiwan).size());
    for (const char* code : {"E00700", "B600000", "A000001"}) {
        const auto row = master.searchStockByCode(code);
        ASSERT_TRUE(row) << code;
        EXPECT_EQ(row->stockJP, m_universe.find(code)->initials) << code;
    }
    // The first US security stands for its market; its code comes from the universe because the
    // generated codes are not written into the test.
    const auto* us = m_universe.ofExchange(Exchange::US).front();
    ASSERT_TRUE(master.searchStockByCode(us->code));
    EXPECT_EQ(master.searchStockByCode("B600000")->stockName, m_universe.find("B600000")->nameHans);
    // Names are chosen by language while the master list is loaded, so the list is loaded again
    // after the switch. Until then it would still hold the Chinese names.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    master.loadStockBaseInfoToMemory(group, blocks);
    EXPECT_EQ(master.searchStockByCode("E00700")->stockName, m_universe.find("E00700")->nameEn);
    EXPECT_EQ(master.searchStockByCode(us->code)->stockName, us->nameEn);
    EXPECT_EQ(master.searchStockByCode("B600000")->stockName, m_universe.find("B600000")->nameEn);
    // The language is set through a static call rather than on this test's own objects, so it is
    // put back before the rest runs.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangSimplifiedChinese);

    blocks.readBlockFileFromPath(FileManager::blocksPath());
    const auto tree = blocks.blocks();
    ASSERT_TRUE(tree);
    const auto industries = std::find_if(tree->begin(), tree->end(),
                                         [](const auto& node) { return node->blockID() == "Industries"; });
    ASSERT_NE(industries, tree->end());
    // One child for each sector of the universe: a sector that was lost or listed twice changes
    // the count.
    EXPECT_EQ((*industries)->childNodes().size(), m_universe.sectors().size());

    CBnFile brokers;
    ASSERT_TRUE(brokers.initBrkNameWithPaths(fs::path(FileManager::binPath()) / "HKSTOCK.BN2",
                                             fs::path(FileManager::binPath()) / "HKBN3.CSV"));
    // A seat five past a broker's first number must still find a name: the file lists ranges of
    // seats, not just their first numbers.
    EXPECT_TRUE(brokers.brokerNameOfCode(DataRootWriter::brokerNumber(3) + 5));

    KQCBlock_AHReader pairs;
    pairs.readFileWithPath(fs::path(FileManager::binPath()) / "A_H.ini");
    for (const auto& security : m_universe.securities()) {
        if (!security.pairCode.empty()) {
            // Both sides of a pair are looked up, so a file that could be searched from one market
            // only would fail.
            EXPECT_TRUE(pairs.isAHitemForStockCode(security.code)) << security.code;
        }
    }
}

// Every kind of reference file the local market serves, cut at ten points and served so: the terminal refuses
// each cut file and keeps the copy it holds; a file taken as it comes says so in one log line (an archive's
// line is the start-up list's, after the unpacking this check refuses). An archive of several files is cut
// in its largest one. A file cut between its lines or records is a whole shorter file to its layout: such a
// cut is refused only where the sector directory lists the file's size.
TEST_F(DataRootTest, CutReferenceFilesNeverReplaceTheCachedCopy) {
    // A wider list than the one the other tests fetch. Each kind is fetched whole first, so that
    // there is a cached copy for the cut files to threaten.
    const Entry kinds[] = {
        {kDataFileHKStock, true},         {kDataFileSHBaseInfo, true},
        {kDataFileSZBaseInfo, true},      {kDataFileUSBaseInfo, true},
        {kDataFileSHCodeTableJson, true}, {kDataFileSZCodeTableJson, true},
        {kDataFilePower, true},           {kDataFileAH, false},
        {kDataFileBlockIndex, false},     {kDataFileHKStockRcl, false},
        {kDataFileHKStockBN2, false},     {kDataFileBlocksDir, false},
        {kDataFileUSWeight, true},        {kDataFileSBBaseInfo, true},
        {kDataFileTWBaseInfo, true},      {kDataFileBatsCode, true},
        {kDataFileGroupsMngExt, true},    {kDataFileUSGroup, true},
        {kDataFileHKClassify, false},     {kDataFileHKBN3, false},
        {kDataFileGroupsMng, false},      {kDataFileFuturesList, false},
        {kDataFileEmbedWeb, false},       {kDataFileDarkpool, false},
        {kDataFileRadarAlert, false},
    };
    // Static, so the folder lasts until the program ends. The log started in it is not stopped by
    // this test, and a local folder would be removed while later tests may still log.
    static test::TempDir logFolder;
    Log::start("kq_localmarket_tests", logFolder.path().string());
    // What the cutting loop needs to know of a file. The folder stays empty for a file that is not
    // an archive, and the listed size is set only for files named in the sector directory.
    struct Served {
        std::string request;
        bool archive;
        fs::path folder;                // where an archive is unpacked
        std::optional<int64_t> listed;  // a sector file's size in the directory
    };
    std::vector<Served> files;
    for (const auto& kind : kinds) {
        const std::string request = *FileManager::getRequestFilePathWithFileName(kind.kind);
        if (kind.kind == kDataFileUSGroup) {
            // Unpacked apart, as the start-up list does, and lifted into the sector folder once whole.
            const auto reply = test::fetchFile(*m_client, request);
            ASSERT_TRUE(reply);
            // The later cut archives are unpacked into this same folder, so the copy put here is
            // the one they must leave alone.
            const fs::path staging = fs::path(FileManager::binPath()) / "USGroup.unpacking";
            ASSERT_TRUE(FileManager::archiverZlibFileFromPath(reply->filePath(), staging.string()));
            files.push_back({request, true, staging, std::nullopt});
            continue;
        }
        fetch(kind.kind, kind.archive);
        files.push_back({request, kind.archive,
                         kind.archive
                             ? fs::path(*FileManager::getUnZipFilePathWithFileName(kind.kind)).parent_path()
                             : fs::path(),
                         std::nullopt});
    }
    // The largest member file and a sector's name file, listed in the directory with their sizes.
    CDirFile directory;
    // Loaded before the loop below cuts any file, the directory itself included, so the sizes are
    // those of the whole files.
    ASSERT_TRUE(directory.loadWithFilePath(fs::path(FileManager::blocksPath()) / "blocks.dir"));
    const auto largest =
        std::max_element(directory.m_objs().begin(), directory.m_objs().end(),
                         [](const auto& a, const auto& b) { return a.fileSize < b.fileSize; });
    const auto names = std::find_if(directory.m_objs().begin(), directory.m_objs().end(),
                                    [](const auto& index) { return index.fileName.ends_with("block.ini"); });
    ASSERT_NE(largest, directory.m_objs().end());
    ASSERT_NE(names, directory.m_objs().end());
    // The listed size goes along with the request. It is the only thing that shows a file to be
    // short when the cut falls between two records or lines.
    for (const auto& index : {*largest, *names}) {
        const std::string request = "block\\" + index.fileName;
        ASSERT_TRUE(test::fetchFile(*m_client, request));
        files.push_back({request, false, fs::path(), index.fileSize});
    }
    // A warrant's history, one file per code.
    const fs::directory_iterator warrants(m_root.path() / "Data" / "WarrantExtHis" / "E");
    // A default-made iterator marks the end, so this asserts that the folder holds at least one
    // file before the first is named.
    ASSERT_NE(warrants, fs::directory_iterator());
    const std::string history = "Data\\WarrantExtHis\\E\\" + warrants->path().filename().string();
    ASSERT_TRUE(test::fetchFile(*m_client, history));
    files.push_back({history, false, fs::path(), std::nullopt});
    for (const auto& file : files) {
        // The request uses backslashes and its own letter case; resolve finds the real file behind
        // it. This is the server's copy, which the loop overwrites, while cached below is the
        // terminal's copy, which must not change.
        const fs::path served = *CaseInsensitivePath::resolve(m_root.path(), file.request);
        std::string entry = served.filename().string();
        fs::path cached =
            file.archive ? fs::path() : *CaseInsensitivePath::resolve(FileManager::rootPath(), file.request);
        std::vector<std::pair<std::string, Bytes>> others;  // an archive's other files, served whole
        if (file.archive) {
            ZipArchive archive;
            ASSERT_TRUE(archive.open(served.string()));
            auto entries = *archive.entries();
            // Folder entries have no content to cut and would only get in the way of the choice of
            // the largest file.
            std::erase_if(entries, [](const auto& e) { return e.isDirectory; });
            ASSERT_FALSE(entries.empty()) << file.request;
            const auto cut = std::max_element(
                entries.begin(), entries.end(),
                [](const auto& a, const auto& b) { return a.uncompressedSize < b.uncompressedSize; });
            entry = cut->name;
            for (const auto& other : entries) {
                if (other.name != entry) {
                    // The raw name bytes are put back as they were, so a name in another encoding
                    // survives the repacking.
                    others.emplace_back(std::string(other.rawName.begin(), other.rawName.end()),
                                        *archive.extractToMemory(other.name));
                }
            }
            // The file to be cut goes in last with no content yet, so that each round can fill it
            // through others.back() and leave the other files alone.
            others.emplace_back(std::string(cut->rawName.begin(), cut->rawName.end()), Bytes{});
            cached = *CaseInsensitivePath::resolve(file.folder, entry);
        }
        const std::string held = test::readFile(cached);
        // An empty text here would let the comparison at the end of each round pass although no
        // copy was ever held.
        ASSERT_FALSE(held.empty()) << file.request;
        const Bytes whole(held.begin(), held.end());
        const std::string name = fs::path(entry).filename().string();
        // The uncut file must pass the check first; otherwise a refusal of the cut one would prove
        // nothing.
        ASSERT_FALSE(ReferenceFile::whyNotWhole(name, whole)) << entry;
        // A member file is cut between its records where the directory lists its size, inside one elsewhere.
        const bool records = name.ends_with(".blk");
        // Whatever is left over after whole records is taken as the header. With records of 10
        // bytes, a file of 104 bytes has a header of 4 and 10 records.
        const size_t header = records ? whole.size() % CBlockLayer::kRecordSize : 0;
        const size_t unit = records ? CBlockLayer::kRecordSize : 1;
        // Without a listed size, a cut between records would pass as a shorter whole file, so half
        // a record is added to make the damage visible.
        const size_t inside = records && !file.listed ? unit / 2 : 0;
        for (size_t point = 1; point <= 10; ++point) {
            // The ten points divide the content into elevenths, rounded down to whole units. A
            // text of 1100 bytes is cut at 100, 200 and so on to 1000; a file of 100 records is
            // cut after 9, 18 and so on to 90. The last point still leaves something off, so the
            // file is never served whole.
            size_t length = header + (whole.size() - header) / unit * point / 11 * unit + inside;
            // A text cut right after a line break reads as a shorter whole text: the cut goes into the next
            // line.
            if (!records && length < whole.size() && whole[length - 1] == '\n') ++length;
            const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
            Bytes bytes = cut;
            if (file.archive) {
                // Only the content is short: the archive around it is built anew and is complete.
                // The refusal therefore has to come from the check of the unpacked file and not
                // from a broken archive.
                others.back().second = cut;
                bytes = DataRootWriter::zip(others);
            }
            // The unnamed stream closes at the end of the statement, so all the bytes are on disk
            // before the client asks for them.
            std::ofstream(served, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // Marked just before the fetch, so the lines counted below belong to this cut alone
            // and not to earlier ones.
            const test::LogMark logged = test::logMarkNow();
            const auto reply =
                test::fetchFile(*m_client, file.request, nullptr, &ReferenceFile::whyNotWhole, file.listed);
            // A refused file still brings a reply; the refusal shows in the log and in the cached
            // copy, not in a missing answer.
            ASSERT_TRUE(reply) << file.request;
            if (file.archive) {
                // The check gets each unpacked file's name and content, since the layout to test
                // against depends on the name.
                const auto check = [](const std::string& name, ByteView content) {
                    return ReferenceFile::whyNotWhole(name, content);
                };
                EXPECT_FALSE(
                    FileManager::archiverZlibFileFromPath(reply->filePath(), file.folder.string(), check))
                    << entry << " cut to " << cut.size() << " bytes";
            } else {
                const std::string log = test::logTextSince(logged);
                size_t lines = 0;
                // Each search starts one past the last hit, so every mention is counted. None
                // would mean a silent refusal, and two would mean that it was reported twice.
                for (size_t at = log.find(name + " refused"); at != std::string::npos;
                     at = log.find(name + " refused", at + 1)) {
                    ++lines;
                }
                EXPECT_EQ(lines, 1u) << entry << " cut to " << cut.size() << " bytes\n" << log;
            }
            // The rule for both branches: whatever was refused, and wherever, the held copy is the
            // same byte for byte.
            EXPECT_EQ(test::readFile(cached), held) << entry << " cut to " << cut.size() << " bytes";
        }
    }
}

TEST_F(DataRootTest, LeavesUnchangedFilesAsTheyWere) {
    const fs::path file = m_root.path() / "bin/hkstock.Zip";
    const auto before = localmarket::FileDesk::modificationSeconds(file);
    // The file is dated back by an hour, so that a rewrite would show. Two writes within the same
    // second would otherwise carry equal times, and the test would pass even if the file had been
    // replaced.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    std::string error;
    ASSERT_TRUE(DataRootWriter::write(m_universe, m_root.path(), &error)) << error;
    // The backdated time must still be there after the second write from the same universe.
    EXPECT_EQ(localmarket::FileDesk::modificationSeconds(file), before - 3600);
}

// The dates of a security's day bars as the local market writes them.
std::set<int32_t> barDates(const SecurityUniverse::Security& security, int32_t today) {
    const Bytes bars = DataRootWriter::dayBars(security, today);
    std::set<int32_t> dates;
    // A bar takes 36 bytes and begins with its date; an incomplete bar at the end would be left
    // out.
    for (size_t at = 0; at + 36 <= bars.size(); at += 36) {
        // The date is stored lowest byte first: 20261216 is 0x01352960 and lies in the file as 60
        // 29 35 01. The top byte is widened to unsigned before the shift, because a byte promoted
        // to int could be shifted into the sign bit.
        const uint32_t date =
            bars[at] | bars[at + 1] << 8 | bars[at + 2] << 16 | uint32_t{bars[at + 3]} << 24;
        dates.insert(static_cast<int32_t>(date));
    }
    return dates;
}

TEST_F(DataRootTest, TheTerminalReadsTheExRightsEventsOnDaysOfTheBars) {
    for (const auto& entry : kEntries)
        fetch(entry.kind, entry.archive);
    // These two files hold the events and are not in the common list, so they are fetched on their
    // own.
    fetch(kDataFilePower, true);
    fetch(kDataFileHKStockRcl, false);
    // The market's own date, as the local market dates its files: past 16:00 UTC it is already tomorrow's.
    const int32_t today = MarketClock::today();

    const auto shanghai = CMarket::initWithMarketType('B', FileManager::codeTablePath(), "SH");
    // The securities are loaded before their events, since the events are later read from the
    // stocks found by code.
    ASSERT_TRUE(shanghai->loadBaseInfoFromFile(StockBaseInfroManager()));
    shanghai->loadPowerData();
    const auto shenzhen = CMarket::initWithMarketType('A', FileManager::codeTablePath(), "SZ");
    ASSERT_TRUE(shenzhen->loadBaseInfoFromFile(StockBaseInfroManager()));
    shenzhen->loadPowerData();
    const auto& pufa = shanghai->findStockWithStockCode("B600000")->powerData();
    // Asserted rather than expected, because the lines below index all three events.
    ASSERT_EQ(pufa.size(), 3u);
    // Oldest first: a dividend, a bonus issue with a dividend, a rights issue.
    EXPECT_FLOAT_EQ(pufa[0]->m_fProfit, 0.52f);
    EXPECT_FLOAT_EQ(pufa[1]->m_fGive, 0.3f);
    EXPECT_FLOAT_EQ(pufa[1]->m_fProfit, 0.25f);
    EXPECT_FLOAT_EQ(pufa[2]->m_fPei, 0.3f);
    EXPECT_FLOAT_EQ(pufa[2]->m_fPeiPrice, 8.5f);
    // The rights issue is dated by counting weekdays back from today, so its date moves with the
    // day of the run and is compared with the same calculation.
    EXPECT_EQ(pufa[2]->m_time, DataRootWriter::weekdaysBefore(today, 60));
    EXPECT_EQ(shenzhen->findStockWithStockCode("A000001")->powerData().size(), 2u);
    // The bars are made with the same today as the expected dates, so both sides count back from
    // one day.
    const auto days = barDates(*m_universe.find("B600000"), today);
    for (const auto& power : pufa) {
        EXPECT_TRUE(days.count(power->m_time)) << power->m_time;
    }

    CGroupFile group;
    group.readData(*ReferenceFile::readAll(*FileManager::getUnZipFilePathWithFileName(kDataFileHKStock)));
    const auto hongKong = CMarket::initWithMarketType('E', FileManager::codeTablePath(), "HK");
    // Hong Kong's securities come from the group file, unlike the mainland markets above, which
    // read their own base files. The same fetched archive is therefore unpacked and read first.
    ASSERT_TRUE(hongKong->loadBaseInfoFromIGP(group, *ReferenceTables::make()->blockTree));
    hongKong->loadPowerData();
    for (const char* code : {"E00001", "E00700"}) {
        const auto& events = hongKong->findStockWithStockCode(code)->hkPowerData();
        ASSERT_EQ(events.size(), 3u) << code;
        const auto hkDays = barDates(*m_universe.find(code), today);
        for (const auto& power : events) {
            EXPECT_TRUE(hkDays.count(static_cast<int32_t>(power->todt))) << code << " " << power->todt;
        }
        // Oldest first here as well; the checks by index below rely on that order.
        EXPECT_LT(events[0]->todt, events[2]->todt);
    }
    const auto& tencent = hongKong->findStockWithStockCode("E00700")->hkPowerData();
    // The sign tells which kind of event it is and so which parameter counts: the dividend and the
    // split use parm1, the bonus issue parm2.
    EXPECT_EQ(tencent[0]->sign, 1);  // a dividend
    EXPECT_FLOAT_EQ(tencent[0]->parm1, 1.6f);
    EXPECT_EQ(tencent[1]->sign, 2);  // one bonus share for every ten
    EXPECT_FLOAT_EQ(tencent[1]->parm2, 10);
    EXPECT_EQ(tencent[2]->sign, 7);  // one share becomes five
    EXPECT_FLOAT_EQ(tencent[2]->parm1, 5);
    for (const auto& power : tencent) {
        EXPECT_EQ(power->prcety, 1) << "the walk's volumes carry no events: prices only";
    }
    EXPECT_EQ(tencent[2]->fmdt, 20000101);
}

TEST_F(DataRootTest, TheTerminalReadsEveryMainlandSecurityUpToTheLast) {
    for (const auto& entry : kEntries)
        fetch(entry.kind, entry.archive);
    const struct {
        char type;
        const char* name;
        Exchange exchange;
    } markets[] = {{'B', "SH", Exchange::Shanghai}, {'A', "SZ", Exchange::Shenzhen}};
    for (const auto& market : markets) {
        const auto loaded =
            CMarket::initWithMarketType(market.type, FileManager::codeTablePath(), market.name);
        ASSERT_TRUE(loaded->loadBaseInfoFromFile(StockBaseInfroManager())) << market.name;
        const auto securities = m_universe.ofExchange(market.exchange);
        ASSERT_FALSE(securities.empty()) << market.name;
        // Every security of the exchange is looked up, so a reader that stops one record short
        // fails on the last code.
        for (const auto* security : securities) {
            EXPECT_TRUE(loaded->findStockWithStockCode(security->code)) << security->code;
        }
    }
}

TEST_F(DataRootTest, GreyMarketNamesAndUSSectorsAreThereAtLogin) {
    fetch(kDataFileHKBN3, false);
    CBnFile3 grey;
    grey.readCSVWithPath(fs::path(FileManager::binPath()) / "HKBN3.CSV");
    // The first name is written out and the second comes from the writer's own table, so the file
    // is checked against a fixed text as well as against its source.
    EXPECT_EQ(grey.shortNameOfCode(std::to_string(DataRootWriter::brokerNumber(1))), "中海");
    EXPECT_EQ(grey.shortNameOfCode(std::to_string(DataRootWriter::brokerNumber(7))),
              DataRootWriter::brokerName(7).shortName);

    const auto name = FileManager::getRequestFilePathWithFileName(kDataFileUSGroup);
    ASSERT_TRUE(name);
    const auto reply = test::fetchFile(*m_client, *name);
    ASSERT_TRUE(reply);
    const fs::path blocks = FileManager::blocksPath();
    // The terminal unpacks the archive into its sector folder and lifts the one folder inside it.
    ASSERT_TRUE(FileManager::archiverZlibFileFromPath(reply->filePath(), blocks.string()));
    EXPECT_TRUE(FileManager::moveItemAtPath((blocks / "USGroup").string(), blocks.string()));
    // The inner folder now lies directly in the sector folder and the outer one is gone. Their
    // names differ only in letter case and are told apart here as two folders.
    EXPECT_TRUE(fs::is_directory(blocks / "usgroup"));
    EXPECT_FALSE(fs::exists(blocks / "USGroup"));
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The security that lists tomorrow carries the next weekday as its listing date (a Friday's is the Monday),
// so that its day bars read as grey-market bars; the listed ones keep theirs.
TEST(DataRootGroupFileTest, TheSecurityThatListsTomorrowListsOnTheNextWeekday) {
    const SecurityUniverse universe = SecurityUniverse::generate(7);
    // 17 December 2026 is a Thursday, so the listing falls on Friday the 18th. From that Friday
    // the next weekday is Monday the 21st, across the weekend.
    for (const auto& [today, listing] : {std::pair{20261217, 20261218}, std::pair{20261218, 20261221}}) {
        CGroupFile group;
        // The group file is built in memory for a chosen today, so both dates are tested whatever
        // day the test runs.
        group.readData(DataRootWriter::groupFile(universe, today));
        const auto unlisted = group.FindItem2("E08017");
        const auto listed = group.FindItem2("E00388");
        ASSERT_TRUE(unlisted && listed);
        EXPECT_EQ(unlisted->listingDate(), listing) << today;
        // A security that is already listed keeps one date for both values of today.
        EXPECT_EQ(listed->listingDate(), 20040616) << today;
    }
}

}  // namespace
}  // namespace kq
