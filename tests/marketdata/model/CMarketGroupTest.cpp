/*
 * Writes small configuration files into a test environment, lets CMarketGroup build its markets
 * from them and checks which markets exist, in what order and how stocks are found. The group file
 * decides the number of Hong Kong markets, the exchange file decides the others.
 * createMarketGroups() may be called repeatedly on the same group and reads the files anew each
 * time, which the table-driven tests rely on. The history cleaner is static and thus shared by all
 * groups.
 */
#include <gtest/gtest.h>

#include "../reference/ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
namespace {

using test::ReferenceTestEnvironment;

class CMarketGroupTest : public ::testing::Test {
protected:
    // The cleaner belongs to the class, not to m_group, and one test installs a lambda holding a
    // reference to its local counter. Without this reset a later test could call it after that
    // counter is gone.
    void TearDown() override { CMarketGroup::setHistoryCleaner({}); }

    static std::filesystem::path binFile(std::string_view name) {
        return std::filesystem::path(FileManager::binPath()) / name;
    }
    // Configuration files are GB 18030 with CR LF line ends.
    static void writeGroups(std::string_view text) {
        ReferenceTestEnvironment::writeFile(binFile("GroupsMng.ini"),
                                            ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030));
    }
    // Numbers the keys from 1, as the file expects. An empty value still gets its key with nothing
    // after the equals sign, which is how tests place a gap inside a list.
    static void writeExchanges(const std::vector<std::string>& values) {
        std::string text = "[市场]\r\n";
        for (size_t i = 0; i < values.size(); ++i) {
            text += "交易所" + std::to_string(i + 1) + "=" + values[i] + "\r\n";
        }
        ReferenceTestEnvironment::writeFile(binFile("VUV_Internet.ini"),
                                            ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030));
    }

    // Keeps the group's own order and duplicates, so comparing this list checks the sequence of
    // markets as well as their presence.
    std::vector<std::string> marketNames() const {
        std::vector<std::string> names;
        for (const auto& market : m_group.markets()) {
            names.push_back(market->marketName());
        }
        return names;
    }

    // Declared before the group so that the test's folders exist when the group is constructed and
    // outlive it.
    ReferenceTestEnvironment m_environment;
    CMarketGroup m_group;
};

// Code=HK1 and Code=HK2 only prove that an entry is complete; both markets are named HK. Since the
// map has one slot per name, the second market takes it, while a search by type walks the list and
// returns the first.
TEST_F(CMarketGroupTest, EachGroupEntryAddsAHongKongMarketAndTheNameKeepsTheLast) {
    writeGroups("[Groups]\r\nNumOfGroups=2\r\n[Group_1]\r\nCode=HK1\r\n[Group_2]\r\nCode=HK2\r\n");
    m_group.createMarketGroups();
    ASSERT_EQ(m_group.getAllMarketsCount(), 2);
    for (const auto& market : m_group.markets()) {
        EXPECT_EQ(market->marketType(), 'E');
        EXPECT_EQ(market->marketName(), "HK");
        EXPECT_EQ(market->dataPath(), FileManager::binPath());
    }
    ASSERT_EQ(m_group.marketsMap().size(), 1u);
    EXPECT_EQ(m_group.marketsMap().at("HK"), m_group.markets()[1]);
    EXPECT_EQ(m_group.findMarketWithType('E'), m_group.markets()[0]);
    EXPECT_EQ(m_group.findMarketWithType('A'), nullptr);
}

TEST_F(CMarketGroupTest, GroupCounts) {
    // No exchange file is written in this test, so the count of all markets equals the count of
    // Hong Kong markets.
    struct Case {
        std::string_view text;
        int64_t hongKongMarkets;
    };
    // A count that is zero, missing or not a number falls back to one market, even without any
    // entry. A negative count gives none. A positive count is an upper limit: reading stops at the
    // first entry without a code, so even a count too large for 64 bits ends after the one entry
    // present.
    const std::vector<Case> cases = {
        {"[Groups]\r\nNumOfGroups=0\r\n", 1},
        {"[Other]\r\nKey=1\r\n", 1},  // no count: one market
        {"[Groups]\r\nNumOfGroups=abc\r\n", 1},
        // The entry without a code ends the list.
        {"[Groups]\r\nNumOfGroups=3\r\n[Group_1]\r\nCode=A\r\n[Group_2]\r\nName=B\r\n"
         "[Group_3]\r\nCode=C\r\n",
         1},
        {"[Groups]\r\nNumOfGroups=2\r\n", 0},  // the first entry has no code
        {"[Groups]\r\nNumOfGroups=-1\r\n", 0},
        {"[Groups]\r\nNumOfGroups=99999999999999999999\r\n[Group_1]\r\nCode=A\r\n", 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        writeGroups(testCase.text);
        m_group.createMarketGroups();
        EXPECT_EQ(m_group.getAllMarketsCount(), testCase.hongKongMarkets);
    }
}

TEST_F(CMarketGroupTest, AFileOfManyGroupsIsReadToItsFirstGroupWithoutACode) {
    // Groups in any order, a repeated header (its first one counts), a header inside a line.
    const auto groups = [](int count, int withoutCode) {
        std::string text = "[Groups]\r\nNumOfGroups=" + std::to_string(count) + "\r\n";
        for (int i = count; i >= 1; --i) {
            const std::string name = "[Group_" + std::to_string(i) + "]\r\n";
            text += i == withoutCode ? name + "Name=none\r\n"
                                     : name + "Name=n\r\nCode=G" + std::to_string(i) + "\r\n";
            text += "note " + name;
        }
        // Adds the chosen header a second time, now with a code. As the first occurrence counts,
        // this code must not rescue the entry. For 0 it merely adds a Group_0, which lies outside
        // the numbering from 1.
        return text + "[Group_" + std::to_string(withoutCode) + "]\r\nCode=late\r\n";
    };
    const struct {
        int count;
        int withoutCode;
        // The expected number is withoutCode - 1, or the full count when no entry lacks its code:
        // 5 groups with the third incomplete give 2.
        int64_t hongKongMarkets;
    } cases[] = {{5, 0, 5}, {5, 3, 2}, {5, 1, 0}, {3000, 0, 3000}, {3000, 2999, 2998}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " groups, " + std::to_string(c.withoutCode) +
                     " without a code");
        writeGroups(groups(c.count, c.withoutCode));
        m_group.createMarketGroups();
        EXPECT_EQ(m_group.getAllMarketsCount(), c.hongKongMarkets);
    }
}

// A missing group file differs from one with a count of zero: the former gives no Hong Kong
// market, the latter one. The exchange markets are built either way.
TEST_F(CMarketGroupTest, WithoutAGroupConfigurationThereIsNoHongKongMarket) {
    writeExchanges({"SZ"});
    m_group.createMarketGroups();
    EXPECT_EQ(marketNames(), (std::vector<std::string>{"SZ", "TW"}));
}

TEST_F(CMarketGroupTest, TheStoredGroupFileServesWhenTheLowerCaseOneIsMissing) {
    // Only the spelling with the upper-case extension exists here, so the single HK market can
    // come from nowhere else.
    ReferenceTestEnvironment::writeFile(binFile("GroupsMng.INI"),
                                        std::string_view("[Groups]\r\nNumOfGroups=0\r\n"));
    m_group.createMarketGroups();
    EXPECT_EQ(marketNames(), (std::vector<std::string>{"HK"}));
}

TEST_F(CMarketGroupTest, ExchangeLists) {
    struct Case {
        std::vector<std::string> values;
        std::vector<std::string> markets;
    };
    // The file only selects markets; their order is fixed as SZ, SH, SB, US, GF. Repeated names
    // count once, while unknown names such as BI and lower-case ones are skipped. TW closes the
    // list whenever the exchange file exists, even if its first value is empty, and naming it in
    // the file adds no second one.
    const std::vector<Case> cases = {
        {{"SH", "SZ", "SH", ""}, {"HK", "SZ", "SH", "TW"}},
        {{"", "SZ"}, {"HK", "TW"}},
        {{"GF", "US", "SB", "BI", "SH", "SZ"}, {"HK", "SZ", "SH", "SB", "US", "GF", "TW"}},
        {{"SH", "", "US"}, {"HK", "SH", "TW"}},  // the list ends at the first empty value
        {{"sh", "TW"}, {"HK", "TW"}},
    };
    writeGroups("[Groups]\r\nNumOfGroups=0\r\n");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.markets.size());
        writeExchanges(testCase.values);
        m_group.createMarketGroups();
        EXPECT_EQ(marketNames(), testCase.markets);
    }
    // Includes every selectable exchange, so at() finds each name. These markets read from the
    // code table folder, unlike the Hong Kong markets, which use the bin folder.
    writeExchanges({"GF", "US", "SB", "SH", "SZ"});
    m_group.createMarketGroups();
    for (const auto& [name, type] : std::vector<std::pair<std::string, char>>{
             {"SZ", 'A'}, {"SH", 'B'}, {"SB", 'C'}, {"US", 'N'}, {"GF", 'F'}, {"TW", 'W'}}) {
        SCOPED_TRACE(name);
        const auto market = m_group.marketsMap().at(name);
        EXPECT_EQ(market->marketType(), type);
        EXPECT_EQ(market->dataPath(), FileManager::codeTablePath());
    }
}

// Counterpart of the cases above: with no exchange file at all, TW is not added either.
TEST_F(CMarketGroupTest, WithoutAnExchangeListOnlyTheHongKongMarketsExist) {
    writeGroups("[Groups]\r\nNumOfGroups=0\r\n");
    m_group.createMarketGroups();
    EXPECT_EQ(marketNames(), (std::vector<std::string>{"HK"}));
}

TEST_F(CMarketGroupTest, FindsAStockInTheMarketOfItsPrefix) {
    writeGroups("[Groups]\r\nNumOfGroups=2\r\n[Group_1]\r\nCode=A\r\n[Group_2]\r\nCode=B\r\n");
    writeExchanges({"SH", "SZ"});
    m_group.createMarketGroups();
    // Both are named HK, but the map knows only the last one. Stocks are put into each to see
    // which of them a search reaches.
    const auto firstHongKong = m_group.markets()[0];
    const auto lastHongKong = m_group.markets()[1];
    const auto taiwan = m_group.marketsMap().at("TW");
    // The prefix letter leads to a market name and the name to one market. EQ12345 shows that a
    // second letter behind the E does not change that.
    lastHongKong->addToStockCopyFromStock("E00700", CStock::create());
    firstHongKong->addToStockCopyFromStock("E00005", CStock::create());
    lastHongKong->addToStockCopyFromStock("EQ12345", CStock::create());
    // A third-board code while the group has no third-board market, and a code of no market.
    taiwan->addToStockCopyFromStock("C430001", CStock::create());
    taiwan->addToStockCopyFromStock("X1", CStock::create());

    EXPECT_EQ(m_group.findStockWithStockCode("E00700"), lastHongKong->findStockWithStockCode("E00700"));
    EXPECT_NE(m_group.findStockWithStockCode("E00700"), nullptr);
    EXPECT_NE(m_group.findStockWithStockCode("EQ12345"), nullptr);
    // The market of the name answers, even with none.
    EXPECT_EQ(m_group.findStockWithStockCode("E00005"), nullptr);
    // When the prefix leads to no existing market, the search falls back to the markets there are,
    // and so finds both codes in TW. X2 is in none of them and gives null.
    EXPECT_EQ(m_group.findStockWithStockCode("C430001"), taiwan->findStockWithStockCode("C430001"));
    EXPECT_NE(m_group.findStockWithStockCode("C430001"), nullptr);
    EXPECT_NE(m_group.findStockWithStockCode("X1"), nullptr);
    EXPECT_EQ(m_group.findStockWithStockCode("X2"), nullptr);
    EXPECT_EQ(m_group.findStockWithStockCode(""), nullptr);
}

TEST_F(CMarketGroupTest, DroppingAllMarketsCleansTheHistory) {
    int cleaned = 0;
    CMarketGroup::setHistoryCleaner([&cleaned] { ++cleaned; });
    writeGroups("[Groups]\r\nNumOfGroups=0\r\n");
    writeExchanges({"SH"});
    m_group.createMarketGroups();
    // Holds the market past removeAllData(). The null result below therefore comes from the group
    // having let go of it, not from the market being destroyed.
    const auto hongKong = m_group.markets()[0];
    hongKong->addToStockCopyFromStock("E00700", CStock::create());

    m_group.removeAllData();
    EXPECT_EQ(m_group.getAllMarketsCount(), 0);
    EXPECT_TRUE(m_group.marketsMap().empty());
    EXPECT_EQ(m_group.findStockWithStockCode("E00700"), nullptr);
    // Exactly one call up to here: the first build did not run the cleaner, only the removal did.
    EXPECT_EQ(cleaned, 1);

    // The group stays usable after being emptied, since it reads the unchanged files again.
    m_group.createMarketGroups();
    EXPECT_EQ(marketNames(), (std::vector<std::string>{"HK", "SH", "TW"}));
}

TEST_F(CMarketGroupTest, BuildingAgainReplacesTheMarkets) {
    writeGroups("[Groups]\r\nNumOfGroups=0\r\n");
    writeExchanges({"US"});
    m_group.createMarketGroups();
    // Copies the vector, and with it the shared pointers. The old markets stay alive, so a new one
    // cannot be allocated at the same address and make the comparison below meaningless.
    const auto before = m_group.markets();
    m_group.createMarketGroups();
    EXPECT_EQ(marketNames(), (std::vector<std::string>{"HK", "US", "TW"}));
    EXPECT_NE(m_group.markets()[0], before[0]);
}

}  // namespace
}  // namespace kq
