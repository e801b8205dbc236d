#include "marketdata/reference/StockBaseInfroManager.h"

#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlockIndexFileWriter.h"
#include "fixturewriters/FixtureBytes.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix of a base-information and a sector-index file: the whole records only, the last one taken
// when it ends exactly at the end.
TEST(BaseInfoFileTruncationTest, EveryPrefixGivesTheWholeRecords) {
    fixtures::BaseInfoFileWriter writer;
    writer.records = {
        {"B600000", {0xC6, 0xD6}, "PF", "A", 0}, {"B600001", {}, "", "A", 0}, {"B600002", {}, "", "Z", 0}};
    const auto whole = writer.bytes();
    for (size_t length = 0; length <= whole.size(); ++length) {
        std::map<BlockManager::Board, BlockLayer::Codes> boards;
        const auto rows =
            StockBaseInfroManager::baseInfoRows(fixtures::truncatedAt(whole, length), 1, nullptr, boards);
        EXPECT_EQ(rows.size(), length < 64 ? 0 : (length - 64) / 53) << length;
    }
    fixtures::BlockIndexFileWriter index;
    index.records = {{{'I', '1'}, {}, {}, {}}, {{'I', '2'}, {}, {}, {}}};
    const auto indexBytes = index.bytes();
    for (size_t length = 0; length <= indexBytes.size(); ++length) {
        const auto rows = StockBaseInfroManager::blockIndexRows(fixtures::truncatedAt(indexBytes, length));
        EXPECT_EQ(rows.size(), length < 64 ? 0 : (length - 64) / 141) << length;
    }
}

}  // namespace
}  // namespace kq
