#include "marketdata/reference/StockBaseInfroManager.h"

#include "marketdata/reference/ReferenceFile.h"

#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlockIndexFileWriter.h"
#include "fixturewriters/FixtureBytes.h"
#include "platform/NestingLimit.h"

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

// The same prefixes as downloads: only a header with whole records counts as the whole file, so a cut file
// never replaces a cached one.
TEST(BaseInfoFileTruncationTest, OnlyWholeRecordsPassTheDownloadCheck) {
    fixtures::BaseInfoFileWriter writer;
    writer.records = {{"NAAPL", {}, "", "A", 1}, {"NBABA", {}, "", "A", 1}};
    const auto whole = writer.bytes();
    for (size_t length = 0; length <= whole.size(); ++length) {
        const bool wholeRecords = length >= 64 && (length - 64) % 53 == 0;
        for (const char* name : {"USBaseInfo.dat", "Data/base/SHBaseInfo.DAT", "SBBASEINFO.dat"}) {
            const auto cut = fixtures::truncatedAt(whole, length);
            EXPECT_EQ(ReferenceFile::whyNotWhole(name, cut).has_value(), !wholeRecords)
                << name << " " << length;
        }
    }
    fixtures::BlockIndexFileWriter index;
    index.records = {{{'I', '1'}, {}, {}, {}}};
    const auto indexBytes = index.bytes();
    EXPECT_FALSE(ReferenceFile::whyNotWhole("BlockIndex.def", indexBytes));
    EXPECT_TRUE(ReferenceFile::whyNotWhole("BlockIndex.def",
                                           fixtures::truncatedAt(indexBytes, indexBytes.size() - 1)));

    struct Case {
        const char* name;
        std::string content;
        bool whole;
    };
    const Case texts[] = {
        {"SHCodeTable.json", R"({"list": [{"zqdm": "600000"}]})", true},
        {"SZCodeTable.json", R"({"list": [{"zqdm": "000001"})", false},
        {"SZCodeTable.json", R"({"items": []})", false},
        {"batscode.txt", "AAPL,Apple", true},  // nothing in its layout tells a cut one
        {"hkstock.igp", "", false},            // shorter than its header
        {"power.dat", std::string("ZWPD\1\0\0\0", 8), false},
        {"power.dat", std::string("ZWPD\0\0\0\0", 8), true},
        // One symbol of one 6-byte record, whole and a byte short.
        {"USWeight.DAT", std::string("ZWPD\1\0\0\0\1\0AAPL\0", 15) + "123456", true},
        {"USWeight.DAT", std::string("ZWPD\1\0\0\0\1\0AAPL\0", 15) + "12345", false},
        {"USWeight.DAT", std::string("ZWPD\2\0\0\0\0\0AAPL\0", 13), false},
        {"A_H.ini", "[EXCHANGE]\r\nHKD=0.9\r\n", true},
        {"A_H.ini", "[EXCHANGE]\r\nHKD=0.9", false},
        {"A_H.ini", "[ITEM1]\r\nItem_A=A600000\r\n", false},
    };
    for (const auto& c : texts) {
        EXPECT_EQ(!ReferenceFile::whyNotWhole(c.name, asBytes(c.content)).has_value(), c.whole) << c.name;
    }
}

// A code table nested past the bound is refused before any parser sees it, and read as no names.
TEST(BaseInfoFileTruncationTest, ACodeTableNestedTooDeepIsRefused) {
    const auto nested = [](size_t depth) {
        return R"({"list": [)" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}";
    };
    const std::string deep = nested(NestingLimit::kMaxJsonDepth + 1);
    EXPECT_TRUE(ReferenceFile::whyNotWhole("SHCodeTable.json", asBytes(deep)));
    EXPECT_TRUE(StockBaseInfroManager::mainlandEnglishNames(deep).empty());
    EXPECT_FALSE(
        ReferenceFile::whyNotWhole("SHCodeTable.json", asBytes(nested(NestingLimit::kMaxJsonDepth))));
}

}  // namespace
}  // namespace kq
