#include "foundation/ArrayUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

struct Account {
    std::string title;
};

TEST(ArrayUtils, MapKeepsOrderAndCallsOncePerElement) {
    const std::vector<Account> accounts = {{"Cash"}, {"Margin"}, {"Options"}};
    int calls = 0;
    const auto titles = ArrayUtils::map(accounts, [&calls](const Account& account) {
        ++calls;
        return account.title;
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"Cash", "Margin", "Options"}));
    EXPECT_EQ(calls, 3);

    const auto none =
        ArrayUtils::map(std::vector<Account>{}, [](const Account& account) { return account.title; });
    EXPECT_TRUE(none.empty());
}

TEST(ArrayUtils, ObjectAtIndexCheckGivesAbsentOutsideTheList) {
    const std::vector<int> numbers = {7, 8};
    struct Case {
        std::size_t index;
        const int* expected;
    };
    const std::vector<Case> cases = {
        {0, &numbers[0]},
        {1, &numbers[1]},
        {2, nullptr},
        {static_cast<std::size_t>(-1), nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrayUtils::objectAtIndexCheck(numbers, c.index), c.expected) << c.index;
    }
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(std::vector<int>{}, 0), nullptr);
}

TEST(ArrayUtils, ObjectAtIndexCheckTreatsNullElementsAsAbsent) {
    const std::vector<std::shared_ptr<Account>> accounts = {std::make_shared<Account>(Account{"Cash"}),
                                                            nullptr};
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(accounts, 0), accounts[0]);
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(accounts, 1), nullptr);
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(accounts, 2), nullptr);

    const auto list = nlohmann::json::parse(R"(["00700", null, 5])");
    ASSERT_NE(ArrayUtils::objectAtIndexCheck(list, 0), nullptr);
    EXPECT_EQ(*ArrayUtils::objectAtIndexCheck(list, 0), "00700");
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(list, 1), nullptr);
    EXPECT_EQ(*ArrayUtils::objectAtIndexCheck(list, 2), 5);
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(list, 3), nullptr);
    // Not a list at all: nothing, rather than an exception from the JSON library.
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(nlohmann::json::parse(R"({"a": 1})"), 0), nullptr);
    EXPECT_EQ(ArrayUtils::objectAtIndexCheck(nlohmann::json(), 0), nullptr);
}

TEST(ArrayUtils, ArrayWithIntsStopsAtTheMarker) {
    EXPECT_TRUE(ArrayUtils::arrayWithInts(ArrayUtils::kNotFound).empty());
    EXPECT_EQ(ArrayUtils::arrayWithInts(1, 2, 3, ArrayUtils::kNotFound),
              (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(ArrayUtils::arrayWithInts(5, ArrayUtils::kNotFound, 6), (std::vector<std::int32_t>{5}));
    // Without a marker every argument counts; nothing is read past the list.
    EXPECT_EQ(ArrayUtils::arrayWithInts(-4, 10), (std::vector<std::int32_t>{-4, 10}));
    EXPECT_TRUE(ArrayUtils::arrayWithInts().empty());
}

TEST(ArrayUtils, ArrayWithFloatsStopsAtTheMarker) {
    EXPECT_EQ(ArrayUtils::kNotFoundFloat, 9223372036854775808.0);
    EXPECT_TRUE(ArrayUtils::arrayWithFloats(ArrayUtils::kNotFoundFloat).empty());
    EXPECT_EQ(ArrayUtils::arrayWithFloats(1.5, 2.25, ArrayUtils::kNotFoundFloat),
              (std::vector<float>{1.5F, 2.25F}));
    EXPECT_EQ(ArrayUtils::arrayWithFloats(0.5F, 3), (std::vector<float>{0.5F, 3.0F}));
}

}  // namespace
}  // namespace kq
