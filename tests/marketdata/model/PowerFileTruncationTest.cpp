/*
 * Checks that the loaders of both ex-rights files accept an entry only when all of it is present.
 * Each test builds a file of two entries, writes every shorter prefix of it to the path the loader
 * reads, loads it into a new market and looks at the records that reached the stocks. The whole
 * file is not among the lengths tried, so the second entry is incomplete in each round and its
 * stock must stay empty.
 */
#include <gtest/gtest.h>

#include "../reference/ReferenceTestEnvironment.h"
#include "fixturewriters/PowerFileWriter.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using fixtures::FixtureData;
using fixtures::PowerFileWriter;
using fixtures::USWeightFileWriter;
using test::ReferenceTestEnvironment;

// The ex-rights files cut at every offset, and counts far beyond the file.
class PowerFileTruncationTest : public ::testing::Test {
protected:
    // Stocks are added before loading so that the records have somewhere to go. A new market for
    // each length keeps records of an earlier round from hiding a failure.
    static std::shared_ptr<CMarket> marketWith(char type, const std::vector<std::string>& codes) {
        auto market = CMarket::initWithMarketType(type, FileManager::codeTablePath(), "XX");
        for (const auto& code : codes) {
            market->addToStockCopyFromStock(code, CStock::create());
        }
        return market;
    }
    static void write(DataFileKind kind, const FixtureData& bytes) {
        ReferenceTestEnvironment::writeFile(*FileManager::getUnZipFilePathWithFileName(kind), bytes);
    }
    // The last member overrides the record count written to the file; with nullopt the count
    // follows the records listed.
    static PowerFileWriter::Entry shanghaiEntry() {
        return {'B', 600000, {{20230714, 0.3f, 0.1f, 5.5f, 0.25f}, {20240105, 0, 0, 0, 1.5f}}, std::nullopt};
    }

    // The test framework builds a new fixture object for each test, so each one has its own
    // environment.
    ReferenceTestEnvironment m_environment;
};

TEST_F(PowerFileTruncationTest, MainlandFileCutAnywhereKeepsCompleteEntries) {
    PowerFileWriter file;
    file.entries = {{'B', 600001, {{20220202, 0, 0, 0, 0.1f}}, std::nullopt}, shanghaiEntry()};
    const FixtureData whole = file.bytes();
    // 8 bytes come before the first entry, 9 before its records, and its single record takes 20: a
    // date and four floats of 4 bytes each. A cut at 36 therefore gives no record and one at 37
    // gives one.
    const size_t firstEntryEnd = 8 + 9 + 20;
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        write(kDataFilePower, FixtureData(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)));
        const auto market = marketWith('B', {"B600000", "B600001"});
        market->loadPowerData();
        EXPECT_EQ(market->findStockWithStockCode("B600001")->powerData().size(),
                  length >= firstEntryEnd ? 1u : 0u);
        // This entry has two records. A cut after the first of them must not leave the stock with
        // half its history.
        EXPECT_TRUE(market->findStockWithStockCode("B600000")->powerData().empty());
    }
    // Counts far beyond the file.
    file.entryCount = 0x7FFFFFFF;
    // The entry's own count is as large as the file's. Multiplied by 20 bytes a record it no
    // longer fits 32 bits, and the one record really there must not be kept either.
    file.entries = {{'B', 600000, {{20220202, 0, 0, 0, 0.1f}}, 0x7FFFFFFF}};
    write(kDataFilePower, file.bytes());
    const auto market = marketWith('B', {"B600000"});
    market->loadPowerData();
    EXPECT_TRUE(market->findStockWithStockCode("B600000")->powerData().empty());
}

TEST_F(PowerFileTruncationTest, AUSFileCutAnywhereKeepsTheCompleteEntries) {
    USWeightFileWriter file;
    file.entries = {{"A", {{0, 2023, 1, 1, 100}}}, {"B", {{0, 2023, 1, 1, 100}, {0, 2023, 2, 1, 100}}}};
    const FixtureData whole = file.bytes();
    // 8 bytes before the first entry, 7 before its records and 6 for its one record: 20 bytes give
    // nothing, 21 give one record.
    const size_t firstEntryEnd = 8 + 7 + 6;
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        write(kDataFileUSWeight, FixtureData(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)));
        // The file holds the codes without the market letter, so its entry "A" belongs to the
        // stock "NA".
        const auto market = marketWith('N', {"NA", "NB"});
        market->loadUSPowerDataFromFile();
        EXPECT_EQ(market->findStockWithStockCode("NA")->powerData().size(),
                  length >= firstEntryEnd ? 1u : 0u);
        EXPECT_TRUE(market->findStockWithStockCode("NB")->powerData().empty());
    }
}

}  // namespace
}  // namespace kq
