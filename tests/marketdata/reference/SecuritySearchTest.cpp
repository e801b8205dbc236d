/*
 * Checks which securities a typed key finds in StockBaseInfroManager, and in what order. SetUp
 * fills the master with twelve rows through insertStockBaseInfo, without reading files, and the
 * search helpers reduce the answers to codes so that a test compares whole lists. The rows are
 * close to one another, with 700 in several markets and AAPL in two US codes, and their insertion
 * order matters because it decides ties in the results.
 */
#include "marketdata/reference/StockBaseInfroManager.h"

#include "ReferenceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

class SecuritySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The index row, of type I, holds both 00700 and 指数 in its text, yet the tests expect it
        // in no result.
        add("I00700", "指数00700", "ZS", "I");
        add("A000700", "模塑科技", "MSKJ", "A");
        // Inserted before NAAPL, so the key AAPL shows the exact code moving ahead of insertion
        // order, while the key P keeps that order and lists NXAAPL first.
        add("NXAAPL", "AAPL LEVERAGED", "AAPL2X", "A");
        add("E00700", "腾讯控股", "TXKG", "A");
        add("E12700", "腾讯认购", "TXRG", "W");
        add("NAAPL", "苹果", "PG", "A");
        add("W00700", "台股", "TG", "A");
        add("F00700", "期货", "QH", "F");
        add("B600000", "浦发银行", "PFYH", "A");
        add("E02800", "盈富基金", "YFJJ", "J");
        add("NSPY", "标普", "BP", "J");
        add("E00005", "國際控股", "GJKG", "A");
    }

    void add(std::string code, std::string name, std::string initials, std::string type) {
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = std::move(code);
        row->stockName = std::move(name);
        row->stockJP = std::move(initials);
        row->SecurityType = std::move(type);
        // The code must be set by now, since the master ignores a row without one.
        m_master.insertStockBaseInfo(std::move(row));
    }

    Codes search(std::string_view key) const {
        Codes codes;
        for (const auto& row : m_master.searchStockByKey(key)) {
            codes.push_back(row->stockCode);
        }
        return codes;
    }
    Codes search(std::string_view key, uint64_t market) const {
        Codes codes;
        for (const auto& row : m_master.searchStockByKey(key, market)) {
            codes.push_back(row->stockCode);
        }
        return codes;
    }

    // Built before the master and destroyed after it, so the settings stay in place for the
    // master's whole life.
    test::ReferenceTestEnvironment m_environment;
    StockBaseInfroManager m_master;
};

TEST_F(SecuritySearchTest, AnswersEachKindOfKeyInGroupOrder) {
    struct Case {
        const char* key;
        Codes codes;
    };
    // A market suffix selects the whole market and the key does not filter it: 700.HK also returns
    // E00005, and AAPL.US returns NSPY. The key can still affect the order, as NAAPL leads NXAAPL
    // there. Types come as A, W, F, J, which is why E12700 stands after E00005. A dot before
    // something that is no market, as in 1.5, finds nothing, but 600000. still finds B600000.
    const std::vector<Case> cases = {
        {"00700", {"E00700", "A000700", "W00700", "F00700"}},
        {"700", {"E00700", "E12700", "A000700", "W00700", "F00700"}},
        {"AAPL", {"NAAPL", "NXAAPL"}},
        {"aapl", {}},
        {"腾讯", {"E00700", "E12700"}},
        // Chinese keys are read in names, through the rows of the key's rarest character.
        {"控股", {"E00700", "E00005"}},
        {"讯控", {"E00700"}},
        {"控讯", {}},
        {"腾讯A", {}},
        {"无", {}},
        {"指数", {}},
        {"TX", {"E00700", "E12700"}},
        {"P", {"B600000", "NXAAPL", "NAAPL", "NSPY"}},
        // One character, answered from the precomputed lists: a digit in codes only, a letter anywhere.
        {"7", {"E00700", "E12700", "A000700", "W00700", "F00700"}},
        {"2", {"E12700", "E02800"}},
        {"L", {"NXAAPL", "NAAPL"}},
        // A letter and a digit found in initials: a digit's rows are those of codes, so the letter narrows.
        {"L2", {"NXAAPL"}},
        {"AAPL L", {"NXAAPL"}},
        {"700.HK", {"E00700", "E00005", "E12700", "E02800"}},
        {".HK", {"E00700", "E00005", "E12700", "E02800"}},
        {"AAPL.US", {"NAAPL", "NXAAPL", "NSPY"}},
        {"X.SH", {"A000700", "B600000"}},
        {"1.TW",
         {"A000700", "NXAAPL", "E00700", "NAAPL", "W00700", "B600000", "E00005", "E12700", "F00700", "E02800",
          "NSPY"}},
        {"1.5", {}},
        {"600000.", {"B600000"}},
        {".", {}},
        {"..HK", {}},
        {"", {}},
        {"I00700", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(c.key), c.codes) << c.key;
    }
}

TEST_F(SecuritySearchTest, ATaiwanSuffixListsEveryRowAsTaiwan) {
    // Every market in the Taiwan group: stocks in master order, then the other types.
    const Codes codes = search("1.TW");
    EXPECT_EQ(codes.front(), "A000700");
    // Eleven of the twelve rows come back; the index row is the one left out.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "I00700"), 0);
}

TEST_F(SecuritySearchTest, FiltersByMarket) {
    // With a market given, the case of the key does not matter, whereas aapl without one finds
    // nothing.
    EXPECT_EQ(search("aapl", 4), (Codes{"NAAPL", "NXAAPL"}));
    EXPECT_EQ(search("aapl", 3), Codes{});
    // Market 0 leaves the A row, 2 the B row, 3 the E row and 4 the N rows; 9 gives the same list
    // as no filter, and 5 matches nothing.
    EXPECT_EQ(search("00700", 0), Codes{"A000700"});
    EXPECT_EQ(search("00700", 3), Codes{"E00700"});
    EXPECT_EQ(search("P", 2), Codes{"B600000"});
    EXPECT_EQ(search("00700", 9), (Codes{"E00700", "A000700", "W00700", "F00700"}));
    EXPECT_EQ(search("00700", 5), Codes{});
}

TEST_F(SecuritySearchTest, FindsTraditionalNamesWithASimplifiedKey) {
    // The rows went in under simplified Chinese. Changing the language now, without inserting them
    // again, must be enough for 国际 to find 國際控股.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(search("国际"), Codes{"E00005"});
}

TEST(SecuritySearchRulesTest, ClassifiesKeys) {
    EXPECT_TRUE(StockBaseInfroManager::isPureInt(" +00700 "));
    // Thirty digits exceed a 64-bit integer, so the answer cannot depend on the value fitting one.
    EXPECT_TRUE(StockBaseInfroManager::isPureInt("123456789012345678901234567890"));
    EXPECT_FALSE(StockBaseInfroManager::isPureInt("7a"));
    EXPECT_FALSE(StockBaseInfroManager::isPureInt("-"));
    EXPECT_TRUE(StockBaseInfroManager::isChineseCharactersWith("腾"));
    // Full-width letters count as Chinese, while é does not, so being outside ASCII is not enough.
    EXPECT_TRUE(StockBaseInfroManager::isChineseCharactersWith("ＡＢ"));
    EXPECT_FALSE(StockBaseInfroManager::isChineseCharactersWith("é"));
    EXPECT_FALSE(StockBaseInfroManager::isChineseCharactersWith(""));
}

}  // namespace
}  // namespace kq
