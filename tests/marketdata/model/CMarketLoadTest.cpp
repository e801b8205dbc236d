/*
 * Loads code table files into markets and checks the resulting stocks: names, lot sizes, security
 * types, ex-rights data and grey-market copies. Fixture writers produce the binary files, and each
 * loader reads them from the market's data path, from an already parsed group file or from the
 * shared reference tables. The first tests call one loader on a single market, the later ones run
 * whole loads through CMarketGroup and LoadData(). Some results depend on the interface language,
 * which must be set before loading.
 */
#include <gtest/gtest.h>

#include "../reference/ReferenceTestEnvironment.h"
#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/FixtureBytes.h"
#include "fixturewriters/GroupFileWriter.h"
#include "fixturewriters/PowerFileWriter.h"
#include "fixturewriters/RclFileWriter.h"
#include "foundation/AppSetting.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
namespace {

using fixtures::BaseInfoFileWriter;
using fixtures::FixtureBytes;
using fixtures::FixtureData;
using fixtures::GroupFileWriter;
using test::ReferenceTestEnvironment;

// Sets just the two values these tests look at. In the group file, fundamentals belong to items by
// position, so the funds list must follow the order of the items.
GroupFileWriter::Fundamental fund(const char* currency, int32_t lotSize) {
    GroupFileWriter::Fundamental fundamental;
    fundamental.currency = currency;
    fundamental.lotSize = lotSize;
    return fundamental;
}

// Takes the bytes as they are, without conversion, which suits the plain ASCII names and files
// here. Chinese text goes through gb() or a Big5 conversion instead.
FixtureData asBytesCopy(std::string_view text) {
    return FixtureData(text.begin(), text.end());
}

FixtureData gb(std::string_view text) {
    return ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030);
}

class CMarketLoadTest : public ::testing::Test {
protected:
    // Each call makes a new, empty market over the same folder, so tests can load one file
    // repeatedly without earlier stocks in the way.
    std::shared_ptr<CMarket> market(char type, const std::string& name) const {
        return CMarket::initWithMarketType(type, m_environment.folder("base").string(), name);
    }
    void writeFile(std::string_view name, const FixtureData& bytes) const {
        ReferenceTestEnvironment::writeFile(m_environment.folder("base") / name, bytes);
    }
    // Returns null when the market has no such stock, which lets tests assert absence. Where the
    // stock must exist, the result is dereferenced directly.
    static std::shared_ptr<ItemBaseInfo> info(const std::shared_ptr<CMarket>& market, std::string_view code) {
        const auto stock = market->findStockWithStockCode(code);
        return stock ? stock->baseInfo() : nullptr;
    }

    ReferenceTestEnvironment m_environment;
    // The run's tables the markets read and fill, the test's own.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
};

TEST_F(CMarketLoadTest, MainlandRecordsWithTheirLots) {
    BaseInfoFileWriter file;
    // Five records give three stocks: the one without a code is skipped, and the second B600000
    // updates the first.
    file.records = {{"B600000", gb("浦发银行"), "PFYH", "A", 0},
                    {"B019547", gb("国债"), "GZ", "Z", 0},
                    {"B000001", gb("上证指数"), "SZZS", "I", 0},
                    {"", gb("无代码"), "", "A", 0},
                    {"B600000", gb("浦发银行二"), "PFYH", "Z", 0}};
    file.trailer = 1;
    writeFile("SHBaseInfo.DAT", file.bytes());

    const auto shanghai = market('B', "SH");
    ASSERT_TRUE(shanghai->loadBaseInfoFromFile(*m_tables->securities));
    ASSERT_EQ(shanghai->stockArray().size(), 3u);
    // The later record wins for the contents, but the stock keeps its place at the front of the
    // array, as checked below.
    EXPECT_EQ(info(shanghai, "B600000")->name(), "浦发银行二");  // a code read again refreshes its stock
    EXPECT_EQ(info(shanghai, "B600000")->msgs(), 1000);
    EXPECT_EQ(info(shanghai, "B019547")->msgs(), 1000);
    // The index record, marked I, has no lot size and stays at 0.
    EXPECT_EQ(info(shanghai, "B000001")->msgs(), 0);
    EXPECT_EQ(shanghai->stockArray()[0], shanghai->findStockWithStockCode("B600000"));

    // Loading again keeps one stock per code.
    ASSERT_TRUE(shanghai->loadBaseInfoFromFile(*m_tables->securities));
    // Array and map must agree: a second load that appended to the array without checking the map
    // would give 6 here and 3 there.
    EXPECT_EQ(shanghai->stockArray().size(), 3u);
    EXPECT_EQ(shanghai->stockMap().size(), 3u);
}

TEST_F(CMarketLoadTest, TheLastWholeRecordIsReadWithOrWithoutATrailingByte) {
    BaseInfoFileWriter file;
    file.records = {{"A000001", gb("平安银行"), "PAYH", "A", 0}};
    // With no trailing byte the only record ends exactly at the end of the file. A loop that
    // demands something behind each record would lose it, so both lengths are tried on a fresh
    // market.
    for (const size_t trailer : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(trailer);
        file.trailer = trailer;
        writeFile("SZBaseInfo.DAT", file.bytes());
        const auto shenzhen = market('A', "SZ");
        EXPECT_TRUE(shenzhen->loadBaseInfoFromFile(*m_tables->securities));
        EXPECT_EQ(shenzhen->stockArray().size(), 1u);
    }
}

TEST_F(CMarketLoadTest, MissingOrEmptyFiles) {
    // No file exists yet, and all three loaders report failure.
    EXPECT_FALSE(market('A', "SZ")->loadBaseInfoFromFile(*m_tables->securities));
    EXPECT_FALSE(market('N', "US")->loadNYBaseInfo(*m_tables->securities));
    EXPECT_FALSE(market('F', "GF")->loadGFBaseInfo());
    writeFile("SZBaseInfo.DAT", {});
    writeFile("USBaseInfo.DAT", {});
    // For an empty file the loaders differ: the mainland one still fails, while the US one
    // succeeds without adding a stock.
    EXPECT_FALSE(market('A', "SZ")->loadBaseInfoFromFile(*m_tables->securities));
    EXPECT_TRUE(market('N', "US")->loadNYBaseInfo(*m_tables->securities));
}

TEST_F(CMarketLoadTest, EnglishNamesFromTheSecurityMaster) {
    ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    auto row = std::make_shared<StockBaseInfor>();
    // The master gets a row for only one of the two codes, so one name is replaced and the other
    // has to stay as the file gave it.
    row->stockCode = "B600000";
    row->stockName = "SPD BANK";
    m_tables->securities->insertStockBaseInfo(row);
    BaseInfoFileWriter file;
    file.records = {{"B600000", gb("浦发银行"), "PFYH", "A", 0},
                    {"B600004", gb("白云机场"), "BYJC", "A", 0}};
    file.trailer = 1;
    writeFile("SHBaseInfo.DAT", file.bytes());
    writeFile("SBBaseInfo.DAT", file.bytes());

    const auto shanghai = market('B', "SH");
    ASSERT_TRUE(shanghai->loadBaseInfoFromFile(*m_tables->securities));
    // Looks at the raw field. A Chinese name in GB 18030 starts with a byte above 0x80, so an S
    // can only come from the English name.
    EXPECT_EQ(info(shanghai, "B600000")->baseInfo().StockName[0], 'S');
    const auto kept = gb("白云机场");
    const auto& keptField = info(shanghai, "B600004")->baseInfo().StockName;
    // Compares as many bytes as the encoded name has, because the field is wider than the name.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), keptField.begin()));

    // The third board keeps the names of its file.
    const auto thirdBoard = market('C', "SB");
    ASSERT_TRUE(thirdBoard->loadBaseInfoFromFile(*m_tables->securities));
    EXPECT_NE(info(thirdBoard, "B600000")->baseInfo().StockName[0], 'S');
}

TEST_F(CMarketLoadTest, USRecordsOnlyOfTheUSMarketWithALotOfOne) {
    // The second record differs from the first in its code prefix and in its last field. It must
    // not become a stock although it lies in the same file.
    BaseInfoFileWriter file;
    file.records = {{"NAAPL", gb("Apple"), "AAPL", "A", 1},
                    {"B600000", gb("浦发银行"), "PFYH", "A", 0}};
    file.trailer = 1;
    writeFile("USBaseInfo.DAT", file.bytes());
    const auto us = market('N', "US");
    ASSERT_TRUE(us->loadNYBaseInfo(*m_tables->securities));
    ASSERT_EQ(us->stockArray().size(), 1u);
    EXPECT_EQ(info(us, "NAAPL")->msgs(), 1);
}

TEST_F(CMarketLoadTest, FuturesRecords) {
    FixtureBytes file;
    // The file starts with 64 bytes to skip. Each record then takes 11 + 31 + 77 = 119 bytes, with
    // a single byte at the very end.
    file.zeros(64);
    file.fixed("FHSI2401XYZ", 11).fixed(gb("恒指期货"), 31).zeros(77);  // ten characters and a byte 10
    file.fixed("", 11).fixed(gb("无代码"), 31).zeros(77);
    file.fixed("FMHI", 11).fixed(gb("小恒指"), 31).zeros(77);
    file.zeros(1);
    writeFile("GFSecurity.def", file.bytes());
    const auto futures = market('F', "GF");
    ASSERT_TRUE(futures->loadGFBaseInfo());
    ASSERT_EQ(futures->stockArray().size(), 2u);
    // The code is cut to nine characters, and a zero must follow at index 9. The full 11-character
    // text is not a key of the market.
    const auto hsi = info(futures, "FHSI2401X");
    ASSERT_NE(hsi, nullptr);
    EXPECT_EQ(hsi->name(), "恒指期货");
    EXPECT_EQ(hsi->baseInfo().szSecurityType[0], 'F');
    EXPECT_EQ(hsi->baseInfo().sMarketType, 4);
    EXPECT_EQ(hsi->baseInfo().StockCode[9], 0);
    // Found behind the record without a code, so skipping that one still advances by a whole
    // record.
    EXPECT_NE(info(futures, "FMHI"), nullptr);
}

TEST_F(CMarketLoadTest, TaiwanRowsOfTheSectorManager) {
    const auto taiwan = market('W', "TW");
    // The sector tree has no Taiwan rows yet, which counts as failure, just as a missing file does
    // for the other markets.
    EXPECT_FALSE(taiwan->loadTWBaseInfo(*m_tables->blockTree));
    auto tsmc = std::make_shared<StockBaseInfor>();
    tsmc->stockCode = "W2330";
    tsmc->stockName = "台积电";
    auto blank = std::make_shared<StockBaseInfor>();
    // The second row has a key but no code of its own. The code is taken from the row, so this one
    // makes no stock.
    m_tables->blockTree->setBlock_TW({{"W2330", tsmc}, {"W0000", blank}});
    ASSERT_TRUE(taiwan->loadTWBaseInfo(*m_tables->blockTree));
    ASSERT_EQ(taiwan->stockArray().size(), 1u);
    EXPECT_EQ(info(taiwan, "W2330")->itemcode(), "W2330");
    EXPECT_EQ(info(taiwan, "W2330")->name(), "台积电");

    // A code already held keeps its stock unchanged.
    auto renamed = std::make_shared<StockBaseInfor>(*tsmc);
    renamed->stockName = "TSMC";
    m_tables->blockTree->setBlock_TW({{"W2330", renamed}});
    // Succeeds although nothing is added. Unlike the mainland loader, this one does not refresh a
    // stock it already has, so the old name stays.
    ASSERT_TRUE(taiwan->loadTWBaseInfo(*m_tables->blockTree));
    EXPECT_EQ(info(taiwan, "W2330")->name(), "台积电");
}

TEST_F(CMarketLoadTest, HongKongItemsOfTheGroupFile) {
    // Traditional characters, so that the Chinese names read as written.
    ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    // Lists 02800 as a fund. The group file gives it the same kind, 1, as an ordinary share, so
    // the type J expected below needs this list.
    ReferenceTestEnvironment::writeFile(*FileManager::filePathWithName(kDataFileHKClassify),
                                        std::string_view("ETF,02800\r\nREIT,00823\r\n"));
    GroupFileWriter file;
    const auto big5 = [](std::string_view text) {
        return ReferenceTestEnvironment::encoded(text, TextEncoding::Big5HKSCS);
    };
    // One item for each way of choosing a type: a share, a listed fund, a code starting with 08
    // and an item of kind 2. They end up as A, J, C and W.
    file.items = {{"00700", asBytesCopy("TENCENT"), big5("騰訊控股"), 1, {{570, 720}}, "01", "TXKG"},
                  {"02800", asBytesCopy("TRACKER FUND"), big5("盈富基金"), 1, {}, "01", "YFJJ"},
                  {"08001", asBytesCopy("GEM CO"), big5("創業"), 1, {}, "01", "CY"},
                  {"12345", asBytesCopy("WARRANT"), big5("窩輪"), 2, {}, "01", "WL"}};
    file.funds = {fund("USD", 100), fund("HKD", 500), fund("HKD", 2000), fund("HKD", 10000)};
    CGroupFile groupFile;
    groupFile.readData(file.bytes());

    // Two refusals: a market that is not Hong Kong does not take a filled group file, and a Hong
    // Kong market does not take an empty one.
    EXPECT_FALSE(market('A', "SZ")->loadBaseInfoFromIGP(groupFile, *m_tables->blockTree));
    EXPECT_FALSE(market('E', "HK")->loadBaseInfoFromIGP(CGroupFile(), *m_tables->blockTree));
    const auto hongKong = market('E', "HK");
    ASSERT_TRUE(hongKong->loadBaseInfoFromIGP(groupFile, *m_tables->blockTree));
    ASSERT_EQ(hongKong->stockArray().size(), 4u);
    // The file holds bare digits, and the loader puts an E in front. Lot size and currency come
    // from the fundamental at the same position, 100 and USD.
    const auto tencent = hongKong->findStockWithStockCode("E00700");
    EXPECT_EQ(tencent->baseInfo()->name(), "騰訊控股");
    EXPECT_EQ(tencent->baseInfo()->msgs(), 100);
    EXPECT_EQ(tencent->reportData()->currencyCode(), "USD");
    EXPECT_EQ(tencent->baseInfo()->baseInfo().szSecurityType[0], 'A');
    EXPECT_EQ(info(hongKong, "E02800")->baseInfo().szSecurityType[0], 'J');
    EXPECT_EQ(info(hongKong, "E08001")->baseInfo().szSecurityType[0], 'C');
    EXPECT_EQ(info(hongKong, "E12345")->baseInfo().szSecurityType[0], 'W');
    // The boards are filled as a side effect of loading. Neither the fund nor the warrant may
    // appear on the main board, and the 08 code goes to the other board only.
    EXPECT_EQ(*m_tables->blockTree->boardList(BlockManager::Board::mainBoard),
              (BlockManager::Codes{"E00700"}));
    EXPECT_EQ(*m_tables->blockTree->boardList(BlockManager::Board::hk_CYB), (BlockManager::Codes{"E08001"}));

    ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    // The stock pointer taken before this second load now shows the English name, so existing
    // stocks are updated in place and holders of a pointer see the change.
    ASSERT_TRUE(hongKong->loadBaseInfoFromIGP(groupFile, *m_tables->blockTree));
    EXPECT_EQ(hongKong->stockArray().size(), 4u);
    EXPECT_EQ(tencent->baseInfo()->name(), "TENCENT");
}

TEST_F(CMarketLoadTest, TheGroupLoadsEachMarketWithItsExRightsData) {
    const auto writeBin = [](std::string_view name, std::string_view text) {
        ReferenceTestEnvironment::writeFile(std::filesystem::path(FileManager::binPath()) / name,
                                            ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030));
    };
    // A count of zero still gives one Hong Kong market. With SH, US and the TW added for the
    // exchange file, that makes the four markets counted below.
    writeBin("GroupsMng.ini", "[Groups]\r\nNumOfGroups=0\r\n");
    writeBin("VUV_Internet.ini", "[市场]\r\n交易所1=SH\r\n交易所2=US\r\n");
    const auto codeTables = std::filesystem::path(FileManager::codeTablePath());
    BaseInfoFileWriter shanghai;
    shanghai.records = {{"B600000", gb("浦发银行"), "PFYH", "A", 0}};
    shanghai.trailer = 1;
    ReferenceTestEnvironment::writeFile(codeTables / "SHBaseInfo.DAT", shanghai.bytes());
    BaseInfoFileWriter us;
    us.records = {{"NAAPL", gb("Apple"), "AAPL", "A", 1}};
    us.trailer = 1;
    ReferenceTestEnvironment::writeFile(codeTables / "USBaseInfo.DAT", us.bytes());
    fixtures::PowerFileWriter power;
    // Each of the three ex-rights files names its stocks in its own way: a market letter with the
    // number 600000 here, AAPL without the N, 00700 without the E. The loads have to match these
    // to the prefixed codes.
    power.entries = {{'B', 600000, {{20230714, 0, 0, 0, 0.25f}}, std::nullopt}};
    ReferenceTestEnvironment::writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFilePower),
                                        power.bytes());
    fixtures::USWeightFileWriter weights;
    weights.entries = {{"AAPL", {{0, 2023, 7, 14, 250}}}};
    ReferenceTestEnvironment::writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFileUSWeight),
                                        weights.bytes());
    fixtures::RclFileWriter rcl;
    rcl.items = {{"00700", {fixtures::RclFileWriter::Frame{}}, std::nullopt, std::nullopt}};
    ReferenceTestEnvironment::writeFile(*FileManager::filePathWithName(kDataFileHKStockRcl), rcl.bytes());
    GroupFileWriter group;
    group.items = {{"00700", asBytesCopy("TENCENT"), {}, 1, {}, "01", "TX"}};
    group.funds = {fund("HKD", 100)};
    CGroupFile groupFile;
    groupFile.readData(group.bytes());

    CMarketGroup markets;
    // Must come before loadData(), which fills the markets that exist and has nothing to fill
    // otherwise.
    markets.createMarketGroups();
    markets.loadData(groupFile, *m_tables);
    ASSERT_EQ(markets.getAllMarketsCount(), 4);
    EXPECT_EQ(markets.findStockWithStockCode("B600000")->powerData().size(), 1u);
    EXPECT_EQ(markets.findStockWithStockCode("NAAPL")->powerData().size(), 1u);
    // Hong Kong adjustments are kept in a list of their own, separate from the one used for SH and
    // US.
    EXPECT_EQ(markets.findStockWithStockCode("E00700")->hkPowerData().size(), 1u);
    // No Taiwan rows: the Taiwan market stays empty.
    EXPECT_TRUE(markets.findMarketWithType('W')->stockArray().empty());
}

TEST_F(CMarketLoadTest, GreyMarketCopiesOnEveryVenueOfTheDay) {
    GroupFileWriter file;
    file.items = {{"00700", asBytesCopy("TENCENT"), {}, 1, {}, "01", "TX"},
                  {"02552", asBytesCopy("NEW LISTING"), {}, 1, {}, "01", "NL"}};
    file.funds = {fund("HKD", 100), fund("HKD", 500)};
    CGroupFile groupFile;
    groupFile.readData(file.bytes());
    // Only E02552 gets a master row, not E00700, to tell the two kinds of copies apart further
    // down.
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E02552";
    row->stockName = "NEW LISTING";
    m_tables->securities->insertStockBaseInfo(row);
    // Lists three codes and three venues for one day. E09999 is in neither the group file nor the
    // market.
    const auto writeCalendar = [](int32_t day) {
        ReferenceTestEnvironment::writeFile(
            std::filesystem::path(FileManager::binPath()) / "Darkpool.ini",
            asBytesCopy("[DARKPOOL]\r\nDATE=" + std::to_string(day) +
                        "\r\nITEM1=E02552\r\nITEM2=E00700\r\nITEM3=E09999\r\n"
                        "[MARKET]\r\nCODE1=99\r\nNAME1=A\r\nCODE2=88\r\nNAME2=B\r\nCODE3=77\r\nNAME3=C\r\n"));
    };

    const auto hongKong = market('E', "HK");
    // The market's date decides whether the calendar applies, so it has to be set before loading.
    hongKong->setDate(20240110);
    writeCalendar(20240111);
    // The calendar is for the next day: it is read, as its date shows, but no copies are made and
    // only the two listed stocks exist.
    ASSERT_TRUE(hongKong->LoadData(groupFile, *m_tables));
    EXPECT_EQ(hongKong->stockArray().size(), 2u);
    EXPECT_EQ(hongKong->darkPool()->date(), 20240111);

    writeCalendar(20240110);
    hongKong->loadDarkPool(*m_tables->securities);
    // Two listed codes with stocks on three venues; the code without a stock makes none.
    ASSERT_EQ(hongKong->stockArray().size(), 8u);
    // A copy's code has the venue's number between the E and the digits: venue 99 and E02552 give
    // E9902552. Its lot size of 500 comes from the listed stock.
    const auto copy = info(hongKong, "E9902552");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemcode(), "E9902552");
    EXPECT_EQ(copy->msgs(), 500);
    EXPECT_TRUE(info(hongKong, "E7700700"));
    EXPECT_FALSE(info(hongKong, "E9909999"));
    // Master rows only for the copies of a code the master has.
    const auto& master = *m_tables->securities;
    EXPECT_EQ(master.searchStockByCode("E8802552")->stockName, "NEW LISTING");
    EXPECT_FALSE(master.searchStockByCode("E8800700"));

    // The reports read their grey-market flag off the market's calendar.
    const auto listed = hongKong->findStockWithStockCode("E00700")->reportData();
    // The flag depends on the report's own code and date, so both are set to match the calendar
    // before asking.
    listed->setStockCode("E00700");
    listed->setDate(20240110);
    EXPECT_EQ(listed->anpanOfMarket(), "1");

    // Loading again refreshes the copies without making new ones.
    hongKong->loadDarkPool(*m_tables->securities);
    EXPECT_EQ(hongKong->stockArray().size(), 8u);

    // Other markets have no grey market.
    const auto shanghai = market('B', "SH");
    shanghai->loadDarkPool(*m_tables->securities);
    // The calendar object exists even here, but it stays unread and its date remains 0.
    EXPECT_EQ(shanghai->darkPool()->date(), 0);
}

}  // namespace
}  // namespace kq
