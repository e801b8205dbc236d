/*
 * Writes ex-rights fixture files in the mainland, US and Hong Kong layouts, lets markets load them
 * and checks which stocks end up with which records. In the load tests a fixture writer builds the
 * bytes, write stores them at the path FileManager gives for the file kind, marketWith fills a
 * market with stocks, and a load call hands records to the stocks whose codes match. Stocks are
 * filed before the load, since the records hang on them and are read back through
 * findStockWithStockCode. The last two tests use no file and parse single packed records directly.
 */
#include <gtest/gtest.h>

#include "../reference/ReferenceTestEnvironment.h"
#include "fixturewriters/PowerFileWriter.h"
#include "fixturewriters/RclFileWriter.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using fixtures::FixtureData;
using fixtures::PowerFileWriter;
using fixtures::RclFileWriter;
using fixtures::USWeightFileWriter;
using test::ReferenceTestEnvironment;

class CMarketPowerDataTest : public ::testing::Test {
protected:
    // Files blank stocks under exactly the codes given, with no check against the market type.
    // Tests use this to put a "B" code into a 'C' market and see what the load does with it.
    static std::shared_ptr<CMarket> marketWith(char type, const std::vector<std::string>& codes) {
        auto market = CMarket::initWithMarketType(type, FileManager::codeTablePath(), "XX");
        for (const auto& code : codes) {
            market->addToStockCopyFromStock(code, CStock::create());
        }
        return market;
    }
    // The Hong Kong RCL kind gets its path from a different FileManager lookup than the other
    // kinds. Tests that write one kind twice count on the second file replacing the first.
    static void write(DataFileKind kind, const FixtureData& bytes) {
        const auto path = kind == kDataFileHKStockRcl ? FileManager::filePathWithName(kind)
                                                      : FileManager::getUnZipFilePathWithFileName(kind);
        ReferenceTestEnvironment::writeFile(*path, bytes);
    }
    // A record holds the date, then give, pei, pei price and profit, so the second one carries a
    // profit of 1.5 and nothing else. The trailing optional is a record count, set only where a
    // test wants one stated explicitly.
    static PowerFileWriter::Entry shanghaiEntry() {
        return {'B', 600000, {{20230714, 0.3f, 0.1f, 5.5f, 0.25f}, {20240105, 0, 0, 0, 1.5f}}, std::nullopt};
    }

    // GoogleTest builds a new fixture object for each test, so this environment is set up before
    // the body runs and torn down after it.
    ReferenceTestEnvironment m_environment;
};

TEST_F(CMarketPowerDataTest, MainlandEntriesGoToTheStocksOfTheMarketInFileOrder) {
    PowerFileWriter file;
    // The wanted entry sits between two that the 'B' market has no stock for, so the load has to
    // step over the first one's records to reach it. Number 1 of market 'A' is matched as
    // "A000001", padded to six digits.
    file.entries = {{'A', 1, {{20220101, 1, 0, 0, 0}}, std::nullopt}, shanghaiEntry(),
                    {'B', 600001, {{20220202, 0, 0, 0, 0.1f}}, std::nullopt}};
    write(kDataFilePower, file.bytes());

    const auto shanghai = marketWith('B', {"B600000", "B600002"});
    shanghai->loadPowerData();
    const auto powers = shanghai->findStockWithStockCode("B600000")->powerData();
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0]->m_time, 20230714);
    EXPECT_FLOAT_EQ(powers[0]->m_fGive, 0.3f);
    EXPECT_FLOAT_EQ(powers[0]->m_fPei, 0.1f);
    EXPECT_FLOAT_EQ(powers[0]->m_fPeiPrice, 5.5f);
    EXPECT_FLOAT_EQ(powers[0]->m_fProfit, 0.25f);
    EXPECT_EQ(powers[1]->m_time, 20240105);
    // This stock is in the market but has no entry in the file, so its list stays empty.
    EXPECT_TRUE(shanghai->findStockWithStockCode("B600002")->powerData().empty());

    // "A600000" shares its digits with the 'B' entry and still gets nothing, because the market
    // letter is part of the match.
    const auto shenzhen = marketWith('A', {"A000001", "A600000"});
    shenzhen->loadPowerData();
    ASSERT_EQ(shenzhen->findStockWithStockCode("A000001")->powerData().size(), 1u);
    EXPECT_TRUE(shenzhen->findStockWithStockCode("A600000")->powerData().empty());

    // The third board never gets ex-rights data.
    const auto thirdBoard = marketWith('C', {"B600000"});
    // The file on disk does have an entry for this code, so the empty list comes from the market
    // type and not from a missing entry.
    thirdBoard->loadPowerData();
    EXPECT_TRUE(thirdBoard->findStockWithStockCode("B600000")->powerData().empty());
}

TEST_F(CMarketPowerDataTest, AnEntryWithoutRecordsKeepsTheEarlierList) {
    const auto market = marketWith('B', {"B600000"});
    PowerFileWriter file;
    file.entries = {shanghaiEntry()};
    write(kDataFilePower, file.bytes());
    market->loadPowerData();

    // The same market is loaded again, so the two records from the first load are what must
    // survive. A count of -1 has to act like 0 and must not be taken as a size.
    for (const int32_t count : {0, -1}) {
        SCOPED_TRACE(count);
        file.entries = {{'B', 600000, {}, count}};
        write(kDataFilePower, file.bytes());
        market->loadPowerData();
        EXPECT_EQ(market->findStockWithStockCode("B600000")->powerData().size(), 2u);
    }
}

TEST_F(CMarketPowerDataTest, AWrongMagicOrNoFileGivesNothing) {
    const auto market = marketWith('B', {"B600000"});
    // Nothing has been written yet, so this load runs without a file.
    market->loadPowerData();
    EXPECT_TRUE(market->findStockWithStockCode("B600000")->powerData().empty());
    PowerFileWriter file;
    // The entry below is the one that loads elsewhere, so only the magic can be the reason for the
    // empty list.
    file.magic = "ZWPE";
    file.entries = {shanghaiEntry()};
    write(kDataFilePower, file.bytes());
    market->loadPowerData();
    EXPECT_TRUE(market->findStockWithStockCode("B600000")->powerData().empty());
}

TEST_F(CMarketPowerDataTest, USRecords) {
    USWeightFileWriter file;
    // A record is kind, year, month, day and value. Kind 0 is a profit in thousandths: 250 gives
    // 0.25. Kind 1 packs two bytes, and give is the second byte over the low byte, less one: 1 |
    // (2 << 8) gives 2 / 1 - 1 = 1, and 2 | (1 << 8) gives 1 / 2 - 1 = -0.5.
    file.entries = {{"AAPL",
                     {{0, 2023, 7, 14, 250},
                      {1, 2020, 8, 31, 1 | (2 << 8)},
                      {1, 2021, 1, 2, 2 | (1 << 8)},
                      {1, 2021, 3, 4, 0 | (5 << 8)},
                      {2, 2022, 5, 6, 999}}},
                    {"MSFT", {{0, 2023, 1, 1, 100}}},
                    {"QQQQQ", {{0, 2023, 1, 1, 100}}}};
    write(kDataFileUSWeight, file.bytes());
    // MSFT has no stock here and is passed over, and the entry behind it is still found. Codes are
    // the file's symbol with the market letter in front.
    const auto market = marketWith('N', {"NAAPL", "NQQQQQ"});
    market->loadUSPowerDataFromFile();

    const auto powers = market->findStockWithStockCode("NAAPL")->powerData();
    ASSERT_EQ(powers.size(), 5u);
    EXPECT_EQ(powers[0]->m_time, 2023 * 10000 + 7 * 100 + 14);
    EXPECT_FLOAT_EQ(powers[0]->m_fProfit, 0.25f);
    EXPECT_FLOAT_EQ(powers[1]->m_fGive, 1.0f);
    EXPECT_FLOAT_EQ(powers[2]->m_fGive, -0.5f);
    EXPECT_EQ(powers[3]->m_time, 20210304);
    // A low byte of 0 cannot be divided by, and kind 2 sets no value. Both records stay in the
    // list with all four figures at zero, so the list still has five rows.
    for (const auto& power : {powers[3], powers[4]}) {
        EXPECT_EQ(power->m_fGive, 0.0f);
        EXPECT_EQ(power->m_fProfit, 0.0f);
        EXPECT_EQ(power->m_fPei, 0.0f);
        EXPECT_EQ(power->m_fPeiPrice, 0.0f);
    }
    EXPECT_EQ(market->findStockWithStockCode("NQQQQQ")->powerData().size(), 1u);
}

TEST_F(CMarketPowerDataTest, HongKongRecordsFromTheRclFile) {
    RclFileWriter file;
    RclFileWriter::Frame both;
    // Only the low byte reaches sign: 0x0102 comes out as 2.
    both.method = 0x0102;
    both.param1 = 1.5f;
    both.param2 = 2.5f;
    both.param3 = 3.5f;
    both.fromDate = 20230101;
    both.toDate = 20230202;
    both.flags = 0x3;
    RclFileWriter::Frame volumeOnly;
    volumeOnly.method = 4;
    volumeOnly.flags = 0x2;
    // The file has bare five-digit codes, which match stocks under "E" plus the code. "09999" has
    // no stock in the market and is skipped.
    file.items = {{"00700", {both, volumeOnly}, std::nullopt, std::nullopt},
                  {"00005", {}, std::nullopt, std::nullopt},
                  {"09999", {both}, std::nullopt, std::nullopt}};
    write(kDataFileHKStockRcl, file.bytes());

    const auto market = marketWith('E', {"E00700", "E00005"});
    // The list is filled beforehand so that finding it empty after the load proves it was
    // replaced. Mainland entries without records behave the other way and keep the earlier list.
    market->findStockWithStockCode("E00005")->setHkPowerData({std::make_shared<THongKongPowerClass>()});
    market->loadPowerData();

    const auto powers = market->findStockWithStockCode("E00700")->hkPowerData();
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0]->sign, 2);
    EXPECT_FLOAT_EQ(powers[0]->parm1, 1.5f);
    EXPECT_FLOAT_EQ(powers[0]->parm2, 2.5f);
    EXPECT_FLOAT_EQ(powers[0]->parm3, 3.5f);
    EXPECT_EQ(powers[0]->fmdt, 20230101);
    EXPECT_EQ(powers[0]->todt, 20230202);
    EXPECT_EQ(powers[0]->prcety, 3);
    EXPECT_EQ(powers[1]->sign, 4);
    EXPECT_EQ(powers[1]->prcety, 2);
    // An item without frames replaces the earlier list with an empty one.
    EXPECT_TRUE(market->findStockWithStockCode("E00005")->hkPowerData().empty());

    // The futures market runs the same conversion; its codes never begin with "E".
    const auto futures = marketWith('F', {"F00700"});
    futures->loadPowerData();
    EXPECT_TRUE(futures->findStockWithStockCode("F00700")->hkPowerData().empty());
}

TEST_F(CMarketPowerDataTest, PowerRecordsFromTheirPackedForms) {
    // The packed form is an int32 date and four floats, 20 bytes in all. The values are exact
    // binary fractions, so they can be compared with EXPECT_EQ.
    const FixtureData mainland =
        fixtures::FixtureBytes().i32(20230714).f32(0.5f).f32(0.25f).f32(4.0f).f32(0.125f).bytes();
    const auto power = VQPowerDataClass::objectWithVQPowerData(mainland);
    EXPECT_EQ(power->m_time, 20230714);
    EXPECT_EQ(power->m_fGive, 0.5f);
    EXPECT_EQ(power->m_fPei, 0.25f);
    EXPECT_EQ(power->m_fPeiPrice, 4.0f);
    EXPECT_EQ(power->m_fProfit, 0.125f);

    fixtures::FixtureBytes hongKong;
    // The fields lie without padding: sign at 0, floats at 1, 5 and 9, two int64 dates at 13 and
    // 21, and prcety at 29. The integers are little-endian, so setting the first byte of a date to
    // 1 makes the whole date 1.
    hongKong.u8(3).f32(1.0f).f32(2.0f).f32(3.0f).zeros(16).u8(1);
    FixtureData bytes = hongKong.bytes();
    bytes[13] = 0x01;  // from date 1 in the int64 at 13
    bytes[21] = 0x02;  // to date 2 in the int64 at 21
    const auto hkPower = THongKongPowerClass::objectWithTHongKongPower(bytes);
    EXPECT_EQ(hkPower->sign, 3);
    EXPECT_EQ(hkPower->parm1, 1.0f);
    EXPECT_EQ(hkPower->parm3, 3.0f);
    EXPECT_EQ(hkPower->fmdt, 1);
    EXPECT_EQ(hkPower->todt, 2);
    EXPECT_EQ(hkPower->prcety, 1);
}

TEST_F(CMarketPowerDataTest, APackedRecordCutShortReadsAsNone) {
    // One zeroed buffer of the longer Hong Kong size serves both record types. Zero bytes are
    // valid content, as the last two checks show, so a null result can only come from the length.
    const FixtureData whole = fixtures::FixtureBytes().zeros(THongKongPowerClass::kSize).bytes();
    const ByteView bytes(whole);
    for (const size_t size : {size_t{0}, size_t{1}, VQPowerDataClass::kSize - 1}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(VQPowerDataClass::objectWithVQPowerData(bytes.first(size)), nullptr);
    }
    for (const size_t size : {size_t{0}, size_t{1}, THongKongPowerClass::kSize - 1}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(THongKongPowerClass::objectWithTHongKongPower(bytes.first(size)), nullptr);
    }
    EXPECT_NE(VQPowerDataClass::objectWithVQPowerData(bytes.first(VQPowerDataClass::kSize)), nullptr);
    EXPECT_NE(THongKongPowerClass::objectWithTHongKongPower(bytes), nullptr);
}

}  // namespace
}  // namespace kq
