/*
 * Cuts reference files short and checks both places that meet them: the readers, which keep the
 * complete records of a cut file, and the download check, which gives a reason when a file isn't
 * whole. The binary files come from fixture writers and are tried at every length, while the other
 * formats are short literals in a table, each with its expected verdict. A last test holds the
 * check and a reader to the same nesting bound for JSON.
 */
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
    // A record takes 53 bytes whether its name is filled or empty, so the expected count follows
    // from the length alone.
    writer.records = {
        {"B600000", {0xC6, 0xD6}, "PF", "A", 0}, {"B600001", {}, "", "A", 0}, {"B600002", {}, "", "Z", 0}};
    const auto whole = writer.bytes();
    // The upper bound is included, so the uncut file is tried as well.
    for (size_t length = 0; length <= whole.size(); ++length) {
        // Made afresh for each prefix, so nothing gathered from a shorter one carries over.
        std::map<BlockManager::Board, BlockLayer::Codes> boards;
        const auto rows =
            StockBaseInfroManager::baseInfoRows(fixtures::truncatedAt(whole, length), 1, nullptr, boards);
        // The header takes 64 bytes, so the first record ends at 117: length 116 gives no row, 117
        // gives one and 170 gives two. The test for less than 64 comes first because the
        // subtraction is unsigned and would wrap.
        EXPECT_EQ(rows.size(), length < 64 ? 0 : (length - 64) / 53) << length;
    }
    fixtures::BlockIndexFileWriter index;
    index.records = {{{'I', '1'}, {}, {}, {}}, {{'I', '2'}, {}, {}, {}}};
    const auto indexBytes = index.bytes();
    for (size_t length = 0; length <= indexBytes.size(); ++length) {
        const auto rows = StockBaseInfroManager::blockIndexRows(fixtures::truncatedAt(indexBytes, length));
        // Same header size with 141-byte records: 204 bytes give no row, 205 give one.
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
        // A bare header counts as whole, and so does a cut that falls exactly between two records:
        // 64, 117 and 170 pass, while 116 and 118 are refused.
        const bool wholeRecords = length >= 64 && (length - 64) % 53 == 0;
        // The same rule must be found whatever the letter case of the name and with a directory in
        // front of it.
        for (const char* name : {"USBaseInfo.dat", "Data/base/SHBaseInfo.DAT", "SBBASEINFO.dat"}) {
            const auto cut = fixtures::truncatedAt(whole, length);
            // A returned value is the reason for refusal, and an empty optional means the file is
            // whole, hence the negation.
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
        // Held as a std::string because the binary rows contain zero bytes. Those literals are
        // passed with an explicit length, since a plain conversion would stop at the first zero.
        std::string content;
        bool whole;
    };
    // Line-based texts must end in a line feed, so a lone carriage return is refused. Some formats
    // ask for more: a code table needs its "list", and GroupsMng.INI needs a code for every group
    // it announces, in whatever order the sections come. In the warrant rows a count of 1 needs 16
    // + 48 = 64 bytes, so 63 bytes fail, and so does a count of 2 over 64 bytes.
    const Case texts[] = {
        {"SHCodeTable.json", R"({"list": [{"zqdm": "600000"}]})", true},
        {"SZCodeTable.json", R"({"list": [{"zqdm": "000001"})", false},
        {"SZCodeTable.json", R"({"items": []})", false},
        {"batscode.txt", "AAPL,Apple\n", true},
        {"batscode.txt", "AAPL,Apple\nBABA,Ali", false},
        {"HKClassify.txt", "ETF,02800\r\n", true},
        {"HKClassify.txt", "ETF,02800\r\nREIT,008", false},
        {"HKClassify.txt", "", false},
        {"HKBN3.CSV", "1001,A,B,C\r\n", true},
        {"hkbn3.csv", "1001,A,B,C\r", false},
        {"TWBaseInfo.csv", "code,name_chs\r\n2330,x\r\n", true},
        {"bin/TWBaseInfo.csv", "code,name_chs\r\n2330,", false},
        {"Groupsmng.ext", "\r\n", true},
        {"Groupsmng.ext", "A10001.LTD,2027", false},
        {"FuturesList.txt", "; futures products\r\n", true},
        {"FuturesList.txt", "; futures pro", false},
        {"EmbedWeb.ini", "[WEB]\r\nURL=x\r\n", true},
        {"EmbedWeb.ini", "[WEB]\r\nURL=", false},
        {"block.ini", "[a]\r\nGB=x\r\n", true},
        {"class.ini", "[a]\r\nGB=", false},
        {"GroupsMng.INI", "[Groups]\r\nNumOfGroups=2\r\n[Group_1]\r\nCode=HK\r\n[Group_2]\r\nCode=US\r\n",
         true},
        {"GroupsMng.INI", "[Groups]\r\nNumOfGroups=2\r\n[Group_1]\r\nCode=HK\r\n", false},
        {"GroupsMng.INI", "[Groups]\r\nNumOfGroups=2147483647\r\n[Group_1]\r\nCode=HK\r\n", false},
        {"GroupsMng.INI", "[Groups]\r\nNumOfGroups=1\r\n[Group_1]\r\n", false},
        {"GroupsMng.INI", "[Groups]\r\nNumOfGroups=0\r\n", true},
        {"GroupsMng.INI",
         "[Groups]\r\nNumOfGroups=3\r\n[Group_3]\r\nCode=US\r\n[Group_1]\r\nCode=HK\r\n[Group_2]\r\nCode="
         "SZ\r\n",
         true},
        {"GroupsMng.INI",
         "[Groups]\r\nNumOfGroups=3\r\n[Group_3]\r\nCode=US\r\n[Group_2]\r\n[Group_1]\r\nCode=HK\r\n"
         "[Group_2]\r\nCode=SZ\r\n",
         false},  // the first header of group 2 has no code
        {"Darkpool.ini", "[DARKPOOL]\r\nDATE=0\r\n", true},
        {"Darkpool.ini", "[DarkPool]\r\ndate=20261221\r\nITEM1=E02800\r\n", true},
        {"Darkpool.ini", "[DARKPOOL]\r\n", false},
        {"Darkpool.ini", "[DARKPOOL]\r\nDATE=2026", false},
        {"RadarAlert.xml", "<?xml version=\"1.0\"?>\r\n<terms>\r\n</terms>\r\n", true},
        {"RadarAlert.xml", "<?xml version=\"1.0\"?>\r\n<terms>\r\n  <term>\r\n", false},
        {"RadarAlert.xml", "<?xml version=\"1.0\"?>\r\n<terms>\r\n</ter", false},
        // A warrant's history: the count at 4 of a 16-byte head, then 48-byte records.
        {"12345.dat", std::string("\0\0\0\0\1\0\0\0", 8) + std::string(8 + 48, 'x'), true},
        {"12345.dat", std::string("\0\0\0\0\2\0\0\0", 8) + std::string(8 + 48, 'x'), false},
        {"12345.dat", std::string("\0\0\0\0\1\0\0\0", 8) + std::string(8 + 47, 'x'), false},
        {"12345.dat", std::string("\0\0\0\0\0\0\0\0", 8) + std::string(8, 'x'), true},
        {"12345.dat", std::string("\0\0\0\0\xff\xff\xff\xff", 8) + std::string(8, 'x'), false},
        {"12345.dat", std::string("\0\0\0\0", 4), false},
        {"hkstock.igp", "", false},  // shorter than its header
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
        // Several rows share a file name and only the name is printed, so find a failing row by
        // its expected value and content.
        EXPECT_EQ(!ReferenceFile::whyNotWhole(c.name, asBytes(c.content)).has_value(), c.whole) << c.name;
    }
}

// A code table nested past the bound is refused before any parser sees it, and read as no names.
TEST(BaseInfoFileTruncationTest, ACodeTableNestedTooDeepIsRefused) {
    // The outer object and its "list" array are the first two levels, so depth 4 adds two inner
    // arrays. The depth must be at least 2, or the unsigned subtraction wraps.
    const auto nested = [](size_t depth) {
        return R"({"list": [)" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}";
    };
    const std::string deep = nested(NestingLimit::kMaxJsonDepth + 1);
    EXPECT_TRUE(ReferenceFile::whyNotWhole("SHCodeTable.json", asBytes(deep)));
    // The text goes straight to the reader here, so the reader has to keep the bound without help
    // from the download check.
    EXPECT_TRUE(StockBaseInfroManager::mainlandEnglishNames(deep).empty());
    // The bound itself is still accepted, so the limit is inclusive.
    EXPECT_FALSE(
        ReferenceFile::whyNotWhole("SHCodeTable.json", asBytes(nested(NestingLimit::kMaxJsonDepth))));
}

}  // namespace
}  // namespace kq
