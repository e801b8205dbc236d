/*
 * Checks the table of broker facts, first as shipped and then as read from damaged text. The
 * shipped table is reached through one shared instance, while fromText builds separate ones, so
 * the damaged cases leave the shared table alone.
 */
#include <gtest/gtest.h>

#include "trade/brokers/KQBrokerInstallation.h"

#include <algorithm>
#include <map>
#include <set>

namespace kq {
namespace {

TEST(KQBrokerInstallationTest, ShippedTableHasTheFormTheRulesExpect) {
    const KQBrokerInstallation& table = KQBrokerInstallation::shared();
    EXPECT_EQ(table.zuvaRozarMembers().size(), 2u);
    EXPECT_EQ(table.ayersMembers().size(), 2u);
    EXPECT_EQ(table.iAsiaMembers().size(), 3u);
    EXPECT_FALSE(table.hiddenCashNotUsable().empty());
    // Stops the test here if the count is off, as the uniqueness check below relies on the same
    // number.
    ASSERT_EQ(table.ceNumbers().size(), 23u);
    std::set<std::string> numbers;
    std::map<std::string, int> orgs;
    for (const auto& [number, org] : table.ceNumbers()) {
        // Three letters and three digits.
        ASSERT_EQ(number.size(), 6u) << number;
        EXPECT_TRUE(std::all_of(number.begin(), number.begin() + 3, [](char c) { return c >= 'A' && c <= 'Z'; }));
        EXPECT_TRUE(std::all_of(number.begin() + 3, number.end(), [](char c) { return c >= '0' && c <= '9'; }));
        numbers.insert(number);
        ++orgs[org];
    }
    EXPECT_EQ(numbers.size(), 23u);
    // All numbers are distinct, but exactly one organisation is listed under two of them, so a
    // search by organisation cannot count on a single hit.
    EXPECT_EQ(std::count_if(orgs.begin(), orgs.end(), [](const auto& entry) { return entry.second == 2; }), 1);
    EXPECT_EQ(table.ceOrgKey().size(), 3u);
    EXPECT_FALSE(table.simulatedTradeHost().empty());
    EXPECT_FALSE(table.brokerNameKey("JWX").empty());
    EXPECT_FALSE(table.brokerNameKey("WUE").empty());
}

TEST(KQBrokerInstallationTest, BrokenOrOddResourcesNameNoBroker) {
    // In turn: no text, a list where an object is expected, JSON cut off in the middle, and a bare
    // null. Each gives empty tables and no exception.
    for (const char* text : {"", "[1, 2]", "{\"familyMembers\": 5", "null"}) {
        SCOPED_TRACE(text);
        const KQBrokerInstallation table = KQBrokerInstallation::fromText(text);
        EXPECT_TRUE(table.zuvaRozarMembers().empty());
        EXPECT_TRUE(table.ceNumbers().empty());
        EXPECT_TRUE(table.simulatedTradeHost().empty());
    }
    // Bad entries are skipped one by one without losing their neighbours. From the members "" and
    // 7 go and "ABC" stays; from the numbers go the pair without an organisation, the one with an
    // empty organisation and the bare 5, which leaves AAA333.
    const KQBrokerInstallation table = KQBrokerInstallation::fromText(
        R"({"familyMembers": {"Ayers": ["", "ABC", 7]}, "ceNumbers": [["AAA111"], ["AAA222", ""], ["AAA333", "X"], 5]})");
    EXPECT_EQ(table.ayersMembers(), (std::vector<std::string>{"ABC"}));
    ASSERT_EQ(table.ceNumbers().size(), 1u);
    EXPECT_EQ(table.ceNumbers()[0].first, "AAA333");
}

}  // namespace
}  // namespace kq
