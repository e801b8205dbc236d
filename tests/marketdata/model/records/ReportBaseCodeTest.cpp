/*
 * Checks how ReportBase classifies security codes and types, and how it cuts and relabels their
 * text. Tables pair an input with its expected results, and a loop passes the rows to static
 * functions, so a changed rule shows up as a failing row. The leading letters of a code decide its
 * market, while some rules look at what is left once those letters are gone. The suite repeats for
 * the settings of allTextSettings(), though only the Chinese market names are expected to vary
 * with them.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/ReportBase.h"
#include "QuoteTextEnvironment.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

using test::QuoteTextTest;

// Adds nothing to the base fixture; the separate type gives this suite its own name to
// instantiate.
class ReportBaseCodeTest : public QuoteTextTest {};

// The tests may overlap: "EQ123" is both isHK and isEQ, because "EQ" also begins with "E". isSZB
// and isSHB look for "2" and "9" after stripping, whatever the market, which is why "W2330"
// (stripped to "2330") passes isSZB.
TEST_P(ReportBaseCodeTest, MarketTestsArePlainPrefixTests) {
    // The names link this table to the sets below. A name misspelled in a set is not ignored: the
    // real test then returns true where false is expected, and the row fails.
    const std::vector<std::pair<std::string, std::function<bool(std::string_view)>>> tests = {
        {"isSZ", ReportBase::isSZ},     {"isSH", ReportBase::isSH},
        {"isSB", ReportBase::isSB},     {"isChinaMarket", ReportBase::isChinaMarket},
        {"isHK", ReportBase::isHK},     {"isEQ", ReportBase::isEQ},
        {"isUS", ReportBase::isUS},     {"isTW", ReportBase::isTW},
        {"isGF", ReportBase::isGF},     {"isKeChuang", ReportBase::isKeChuang},
        {"isSZB", ReportBase::isSZB},   {"isSHB", ReportBase::isSHB},
    };
    // Each code with the tests that hold for it; every other test must be false.
    const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
        {"", {}},
        {"A000001", {"isSZ", "isChinaMarket"}},
        {"A200011", {"isSZ", "isChinaMarket", "isSZB"}},
        {"A900001", {"isSZ", "isChinaMarket", "isSHB"}},  // only the stripped code is tested
        {"B600000", {"isSH", "isChinaMarket"}},
        {"B688001", {"isSH", "isChinaMarket", "isKeChuang"}},
        {"688001", {}},  // the exchange code without its "B"
        {"B900901", {"isSH", "isChinaMarket", "isSHB"}},
        {"C430001", {"isSB", "isChinaMarket"}},
        {"E00700", {"isHK"}},
        {"EQ123", {"isHK", "isEQ"}},
        {"E2", {"isHK", "isSZB"}},
        {"NAAPL", {"isUS"}},
        {"W2330", {"isTW", "isSZB"}},
        {"FIF2406", {"isGF"}},
        {"X12", {}},
        {"a000001", {}},  // prefixes are case-sensitive
        {"eq123", {}},
        {"29", {"isSZB"}},  // no prefix to strip: the code itself begins with "2"
    };
    for (const auto& [code, holding] : cases) {
        for (const auto& [name, test] : tests) {
            EXPECT_EQ(test(code), holding.contains(name)) << name << "(" << code << ")";
        }
    }
}

// A security type is not a prefix: "AA" is no stock although it begins with "A", and lower case
// does not match either.
TEST_P(ReportBaseCodeTest, SecurityTypeTestsCompareTheWholeText) {
    const std::vector<std::tuple<std::string, std::function<bool(std::string_view)>, std::string>> tests = {
        {"isStock", ReportBase::isStock, "A"}, {"isIndex", ReportBase::isIndex, "I"},
        {"isWL", ReportBase::isWL, "W"},       {"isNX", ReportBase::isNX, "N"},
        {"isZQ", ReportBase::isZQ, "Z"},
    };
    for (const auto& [name, test, letter] : tests) {
        for (const std::string type : {"A", "I", "W", "N", "Z", "F", "O", "", "AA", "a", "i"}) {
            EXPECT_EQ(test(type), type == letter) << name << "(" << type << ")";
        }
    }
}

// Runs one code through five functions, so a row shows how their answers relate. Prefix and
// stripped code do not always rejoin to the input, as the Taiwan row shows. The market suffix is
// added even to an empty remainder: "E" strips to "" and displays as ".HK".
TEST_P(ReportBaseCodeTest, PrefixesDisplayFormsAndNumbers) {
    struct Case {
        std::string code;
        std::string withoutPrefix;
        // Empty optional, not empty text, when the code has no recognized prefix.
        std::optional<std::string> prefix;
        std::string display;
        std::string marketName;
        // 100 is the answer for unknown codes, but also for the "C", "F" and "W" markets. Mainland
        // codes are split further by their digits: "A000001" gives 19, "A200011" gives 3 and
        // "A159915" gives 2.
        int tradeMarket;
    };
    const std::vector<Case> cases = {
        {"", "", std::nullopt, "", "UNKNOW", 100},
        {"A000001", "000001", "A", "000001.SZ", "SZ", 19},
        {"A300750", "300750", "A", "300750.SZ", "SZ", 19},
        {"A200011", "200011", "A", "200011.SZ", "SZ", 3},
        {"A900001", "900001", "A", "900001.SZ", "SZ", 3},
        {"A159915", "159915", "A", "159915.SZ", "SZ", 2},
        {"B600000", "600000", "B", "600000.SH", "SH", 18},
        {"B900901", "900901", "B", "900901.SH", "SH", 5},
        {"B510050", "510050", "B", "510050.SH", "SH", 4},
        {"C430001", "430001", "C", "430001.SB", "SB", 100},
        {"E00700", "00700", "E", "00700.HK", "HK", 1},
        {"EQ123", "123", "EQ", "123", "EQ", 1},
        {"E", "", "E", ".HK", "HK", 1},
        {"FIF2406", "IF2406", "F", "IF2406", "GF", 100},
        {"NAAPL", "AAPL", "N", "AAPL", "US", 6},
        // Taiwan loses its "W" on stripping but has no prefix of its own.
        {"W2330", "2330", std::nullopt, "2330.TW", "TW", 100},
        {"X12", "X12", std::nullopt, "X12", "UNKNOW", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ReportBase::getRemovePrefixStockCode(c.code), c.withoutPrefix);
        EXPECT_EQ(ReportBase::getPrefixStockCode(c.code), c.prefix);
        EXPECT_EQ(ReportBase::getStockTypeWithCode(c.code), c.display);
        EXPECT_EQ(ReportBase::getStockMarketNameWithCode(c.code), c.marketName);
        EXPECT_EQ(ReportBase::GetMarkettype(c.code), c.tradeMarket);
    }
}

// Type and code decide together. "FUT" gives 9 with "E12345" but 2 with "A000001", so the type
// alone is not enough. With a "C" code even type "A" gives 11, not the 2 of the other mainland
// stocks. "II" is not an index: with "A000001" it falls through to 2.
TEST_P(ReportBaseCodeTest, DisplayCategoryFirstMatchingRuleWins) {
    struct Case {
        std::string type;
        std::string code;
        int category;
    };
    const std::vector<Case> cases = {
        {"FUT", "E12345", 9},  {"F", "EQ123", 9},   {"F", "FIF2406", 10}, {"I", "FIF2406", 10},
        {"A", "C430001", 11},  {"I", "A399001", 1}, {"I", "B000001", 1},  {"A", "B600000", 2},
        {"II", "A000001", 2},  {"I", "E00001", 3},  {"W", "E12345", 5},   {"N", "E65432", 6},
        {"A", "E00700", 4},    {"FUT", "A000001", 2}, {"I", "NDJI", 7},  {"A", "NAAPL", 8},
        {"I", "W2330", 12},    {"A", "X12", -1},    {"I", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportBase::getStockAndMarketType(c.type, c.code), c.category) << c.type << " " << c.code;
        // The character form agrees wherever the type is one character.
        if (c.type.size() == 1) {
            // The two functions take their arguments in opposite order: type then code above, code
            // then type here.
            EXPECT_EQ(ReportBase::typeOfStockWithStockCode(c.code, c.type.front()), c.category)
                << c.type << " " << c.code;
        }
    }
    // A single 'F' stands in for "FUT", which has no one-character form. A zero character matches
    // no special type, so the Hong Kong code falls through to 4, as a stock does.
    EXPECT_EQ(ReportBase::typeOfStockWithStockCode("E12345", 'F'), 9);
    EXPECT_EQ(ReportBase::typeOfStockWithStockCode("E12345", '\0'), 4);
}

// The two maps are not full inverses. 'A', 'W', 'I', 'F' and 'N' survive a round trip, but 'B'
// goes to 1 and comes back as 'A', and 'Z' goes to 0 and comes back as 'O'. Numbers without a
// letter, negative ones included, give 'O'.
TEST_P(ReportBaseCodeTest, GroupFileTypesMapBothWays) {
    const std::vector<std::pair<int16_t, char>> igpToLetter = {
        {1, 'A'}, {2, 'W'}, {3, 'I'}, {4, 'F'}, {7, 'N'}, {0, 'O'}, {5, 'O'}, {6, 'O'}, {-1, 'O'}};
    for (const auto& [number, letter] : igpToLetter) {
        EXPECT_EQ(ReportBase::Igp2KTH_SecurityType(number), letter) << number;
    }
    const std::vector<std::pair<char, int16_t>> letterToIgp = {
        {'A', 1}, {'B', 1}, {'W', 2}, {'I', 3}, {'F', 4}, {'N', 7}, {'Z', 0}, {'O', 0}, {'a', 0}};
    for (const auto& [letter, number] : letterToIgp) {
        EXPECT_EQ(ReportBase::KTH2Igp_SecurityType(letter), number) << letter;
    }
}

TEST_P(ReportBaseCodeTest, TextHelpers) {
    // Dashes, the space and colons all go, which leaves 14 digits that sort as text in time order.
    EXPECT_EQ(ReportBase::replaceBeforeSort("2024-05-06 09:30:15"), "20240506093015");
    EXPECT_EQ(ReportBase::replaceBeforeSort(""), "");
    // The first character goes whatever it is; no particular prefix is looked for.
    EXPECT_EQ(ReportBase::getRemovePrefixBlock("B0001"), "0001");
    EXPECT_EQ(ReportBase::getRemovePrefixBlock("板0001"), "0001");  // a whole character, never half of one
    EXPECT_EQ(ReportBase::getRemovePrefixBlock(""), "");
    // The index says how many units to drop from the front. Zero or less keeps the whole text, and
    // an index at or past the end gives empty text instead of an error.
    EXPECT_EQ(ReportBase::getRemoveString("E00700", 1), "00700");
    EXPECT_EQ(ReportBase::getRemoveString("E00700", 0), "E00700");
    EXPECT_EQ(ReportBase::getRemoveString("E00700", 6), "");
    EXPECT_EQ(ReportBase::getRemoveString("E00700", 99), "");
    EXPECT_EQ(ReportBase::getRemoveString("E00700", -3), "E00700");
    // Indexes count UTF-16 units: the emoji takes two.
    EXPECT_EQ(ReportBase::getRemoveString("腾\xF0\x9F\x98\x80讯", 3), "讯");
}

TEST_P(ReportBaseCodeTest, ChineseMarketNamesFollowInterfaceLanguage) {
    struct Case {
        std::string code;
        std::string lang1;
        std::string lang2;
        std::string lang3;
    };
    const std::vector<Case> cases = {
        {"E00700", "港股", "港股", "HK"},     {"EQ123", "港股", "港股", "HK"},
        {"A000001", "沪深", "滬深", "CN"},    {"B600000", "沪深", "滬深", "CN"},
        {"C430001", "三板", "三板", "NEEQ"},  {"FIF2406", "期货", "期貨", "Futures"},
        {"NAAPL", "美股", "美股", "US"},      {"W2330", "台股", "台股", "TW"},
        {"X12", "未知", "未知", "Unknown"},   {"", "未知", "未知", "Unknown"},
    };
    for (const Case& c : cases) {
        // Any lang other than 1 or 2 expects the third column.
        const std::string& expected =
            GetParam().lang == 1 ? c.lang1 : (GetParam().lang == 2 ? c.lang2 : c.lang3);
        EXPECT_EQ(ReportBase::getStockMarketChineseNameWithStockCode(c.code), expected) << c.code;
    }
}

// Every prefix of texts with multi-byte characters, cut anywhere, stays inside the text (run under the
// address sanitizer).
TEST_P(ReportBaseCodeTest, EveryPrefixOfMultiByteTextIsSafe) {
    // The first literal is split before "B0001" because a hex escape takes all hex digits that
    // follow it; joined, "\x80B0001" would be read as one oversized escape.
    const std::string texts[] = {"板块\xF0\x9F\x98\x80" "B0001", "EQ腾讯", "2024-05-06 09:30"};
    for (const std::string& whole : texts) {
        // Counts bytes, so many cuts land inside a character and leave an incomplete sequence at
        // the end.
        for (size_t length = 0; length <= whole.size(); ++length) {
            const std::string text = whole.substr(0, length);
            // A text never has more UTF-16 units than UTF-8 bytes, so running from -1 to one past
            // the byte count covers indexes before, inside and beyond the text.
            for (int64_t index = -1; index <= static_cast<int64_t>(text.size()) + 1; ++index) {
                EXPECT_LE(ReportBase::getRemoveString(text, index).size(), text.size());
            }
            EXPECT_LE(ReportBase::getRemovePrefixBlock(text).size(), text.size());
            // The display form may grow by a suffix such as ".HK", hence the 3 extra bytes.
            EXPECT_LE(ReportBase::getStockTypeWithCode(text).size(), text.size() + 3);
            EXPECT_LE(ReportBase::replaceBeforeSort(text).size(), text.size());
        }
    }
}

// TEST_P bodies run only through an instantiation; this one supplies the settings.
INSTANTIATE_TEST_SUITE_P(Languages, ReportBaseCodeTest, test::allTextSettings());

}  // namespace
}  // namespace kq
