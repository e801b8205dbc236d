#include "localmarket/DataRootWriter.h"

#include "FileExchange.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/FileManager.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTestEnvironment.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
constexpr Entry kEntries[] = {
    {kDataFileHKStock, true},    {kDataFileSHCodeTableJson, true}, {kDataFileSZCodeTableJson, true},
    {kDataFileSHBaseInfo, true}, {kDataFileSZBaseInfo, true},      {kDataFileBatsCode, true},
    {kDataFileUSBaseInfo, true}, {kDataFileBlocksDir, false},      {kDataFileHKStockBN2, false},
    {kDataFileAH, false},        {kDataFileBlockIndex, false},
};

class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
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
        const auto name = FileManager::getRequestFilePathWithFileName(kind);
        ASSERT_TRUE(name);
        const auto reply = test::fetchFile(*m_client, *name);
        ASSERT_TRUE(reply) << *name;
        ASSERT_FALSE(reply->up2date()) << *name;
        if (archive) {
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
        const double step = SecurityUniverse::stepUp(security.exchange, security.previousClose);
        const double steps = security.previousClose / step;
        // Prices travel as 32-bit floats: about seven digits.
        EXPECT_NEAR(steps, std::round(steps), 1e-3 + steps * 1e-6)
            << security.code << " " << security.previousClose;
        EXPECT_FALSE(security.nameHans.empty());
        EXPECT_FALSE(security.nameHant.empty());
        EXPECT_FALSE(security.nameEn.empty());
        if (!security.pairCode.empty()) ++pairs;
    }
    EXPECT_EQ(pairs, 2 * SecurityUniverse::kPairCount);
    // The same seed, the same universe.
    EXPECT_EQ(SecurityUniverse::generate(7).securities()[5].nameEn, m_universe.securities()[5].nameEn);
}

TEST_F(DataRootTest, TheTerminalFetchesAndReadsTheReferenceFiles) {
    for (const auto& entry : kEntries) fetch(entry.kind, entry.archive);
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
    ASSERT_TRUE(groupBytes);
    group.readData(*groupBytes);
    BlockManager blocks;
    StockBaseInfroManager master;
    master.loadStockBaseInfoToMemory(group, blocks);
    EXPECT_GE(master.count(), m_universe.securities().size());
    for (const char* code : {"E00700", "B600000", "A000001"}) {
        const auto row = master.searchStockByCode(code);
        ASSERT_TRUE(row) << code;
        EXPECT_EQ(row->stockJP, m_universe.find(code)->initials) << code;
    }
    const auto* us = m_universe.ofExchange(Exchange::US).front();
    ASSERT_TRUE(master.searchStockByCode(us->code));
    EXPECT_EQ(master.searchStockByCode("B600000")->stockName, m_universe.find("B600000")->nameHans);
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    master.loadStockBaseInfoToMemory(group, blocks);
    EXPECT_EQ(master.searchStockByCode("E00700")->stockName, m_universe.find("E00700")->nameEn);
    EXPECT_EQ(master.searchStockByCode(us->code)->stockName, us->nameEn);
    EXPECT_EQ(master.searchStockByCode("B600000")->stockName, m_universe.find("B600000")->nameEn);
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangSimplifiedChinese);

    blocks.readBlockFileFromPath(FileManager::blocksPath());
    const auto tree = blocks.blocks();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->size(), 1u);
    EXPECT_EQ(tree->front()->childNodes().size(), m_universe.sectors().size());

    CBnFile brokers;
    ASSERT_TRUE(brokers.initBrkNameWithPaths(fs::path(FileManager::binPath()) / "HKSTOCK.BN2",
                                             fs::path(FileManager::binPath()) / "HKBN3.CSV"));
    EXPECT_TRUE(brokers.brokerNameOfCode(DataRootWriter::brokerNumber(3) + 5));

    KQCBlock_AHReader pairs;
    pairs.readFileWithPath(fs::path(FileManager::binPath()) / "A_H.ini");
    for (const auto& security : m_universe.securities()) {
        if (!security.pairCode.empty()) {
            EXPECT_TRUE(pairs.isAHitemForStockCode(security.code)) << security.code;
        }
    }
}

TEST_F(DataRootTest, LeavesUnchangedFilesAsTheyWere) {
    const fs::path file = m_root.path() / "bin/hkstock.Zip";
    const auto before = localmarket::FileDesk::modificationSeconds(file);
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    std::string error;
    ASSERT_TRUE(DataRootWriter::write(m_universe, m_root.path(), &error)) << error;
    EXPECT_EQ(localmarket::FileDesk::modificationSeconds(file), before - 3600);
}

}  // namespace
}  // namespace kq
