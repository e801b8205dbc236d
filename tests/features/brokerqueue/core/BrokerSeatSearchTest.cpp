#include "features/brokerqueue/core/BrokerPickerGroups.h"
#include "features/brokerqueue/core/BrokerSeatGridModel.h"
#include "features/brokerqueue/core/BrokerSeatSearch.h"

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using Names = std::vector<std::string>;

BrokerSeatSearch::Names brokerNames(uint64_t lang) {
    BrokerSeatSearch::Names names;
    names.chineseShortNames = {"中银国际", "中国平安", "汇丰", "高盛"};
    names.englishNames = {"BOCI", "GOLDMAN SACHS", "HSBC", "GOLD FIELDS"};
    names.brokerOfSeat = [](int32_t seat) -> std::optional<std::string> {
        if (seat == 123) return std::string("汇丰");
        return std::nullopt;
    };
    names.lang = lang;
    names.toSimplified = [](std::string_view text) {
        return text == "匯豐" ? std::string("汇丰") : std::string(text);
    };
    return names;
}

TEST(BrokerSeatSearchTest, SeatNumbersNamesAndInitialsFindTheirBrokers) {
    const auto search = BrokerSeatSearch::create(brokerNames(1));
    search->setJianPinMap(BrokerSeatSearch::makeUpJianPinJianChengMap(brokerNames(1).chineseShortNames));
    struct Case {
        std::string typed;
        std::optional<Names> found;
    };
    const std::vector<Case> cases = {
        {"", std::nullopt},
        {"0123", Names{"汇丰"}},
        {"9999", std::nullopt},
        // Three or five digits compare with the English names only.
        {"012", Names{}},
        {"01234", Names{}},
        {"中", Names{"中银国际", "中国平安"}},
        // Traditional text in the simplified interface is converted first.
        {"匯豐", Names{"汇丰"}},
        // Latin letters: English names first, then the Chinese names by their initials.
        {"gold", Names{"GOLDMAN SACHS", "GOLD FIELDS"}},
        {"hf", Names{"汇丰"}},
        {"hs", Names{"HSBC"}},
        {"zg", Names{"中国平安"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(search->arrayMatchItem(c.typed), c.found);
    }
    // No initials in English.
    const auto english = BrokerSeatSearch::create(brokerNames(3));
    english->setJianPinMap(search->jianPinMap());
    EXPECT_EQ(english->arrayMatchItem("zg"), Names{});
}

TEST(BrokerSeatSearchTest, TheInitialsMapArrivesOnlyWhileTheSearchLives) {
    auto search = BrokerSeatSearch::create(brokerNames(1));
    bool done = false;
    search->buildJianPinMap(DispatchQueue::global(), [&] { done = true; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return done; }, std::chrono::seconds(20)));
    EXPECT_EQ(search->jianPinMap().count("HF"), 1u);
    EXPECT_EQ(search->jianPinMap().at("HF"), "汇丰");

    // A search that goes away first is never handed its map.
    bool late = false;
    search->buildJianPinMap(DispatchQueue::global(), [&] { late = true; });
    search.reset();
    // The map is built on the pool and handed over on the main queue.
    ASSERT_TRUE(test::finishQueuedWork());
    EXPECT_FALSE(late);
}

TEST(BrokerSeatGridModelTest, CoveredSeatsTickAllClearAllAndSelections) {
    BrokerSeatGridModel grid;
    EXPECT_TRUE(grid.showsNothingNote());
    EXPECT_EQ(grid.menuItem(), BrokerSeatGridModel::MenuItem::kNone);
    EXPECT_FALSE(grid.buttonEnable());

    grid.setItems({"0105", "0101", "0104", "0102", "0103"});
    BrokerSeatGridModel::Filters filters = {
        std::make_shared<KQBrokerSeatSettingModel>(101, std::nullopt, 0),
        std::make_shared<KQBrokerSeatSettingModel>(104, std::nullopt, 0),
        std::make_shared<KQBrokerSeatSettingModel>(102, std::nullopt, 2),
    };
    grid.setFilterArray(filters, 0);
    EXPECT_EQ(grid.menuItem(), BrokerSeatGridModel::MenuItem::kSelectAll);
    grid.selectAllItemAction();
    EXPECT_TRUE(grid.buttonEnable());
    EXPECT_EQ(grid.menuItem(), BrokerSeatGridModel::MenuItem::kClearAll);
    EXPECT_EQ(grid.selectionsArray(), (Names{"0102", "0103", "0105"}));
    grid.deleteCurrentSelections();
    EXPECT_FALSE(grid.buttonEnable());

    // By hand: a covered seat keeps its state; every free seat ticked turns the menu to clear all.
    grid.setSelected(1, true);
    EXPECT_FALSE(grid.buttonEnable());
    EXPECT_TRUE(grid.selectItem("0101"));
    EXPECT_FALSE(grid.buttonEnable());
    EXPECT_TRUE(grid.selectItem("0105"));
    EXPECT_FALSE(grid.selectItem("9999"));
    grid.setSelected(3, true);
    grid.setSelected(4, true);
    EXPECT_EQ(grid.menuItem(), BrokerSeatGridModel::MenuItem::kClearAll);

    // Another style covers other seats; a style outside 0-2 covers none.
    grid.setFilterArray(filters, 2);
    EXPECT_FALSE(grid.seats()[3].enabled);
    EXPECT_TRUE(grid.seats()[1].enabled);
    grid.setFilterArray(filters, 7);
    for (const auto& seat : grid.seats())
        EXPECT_TRUE(seat.enabled);
    // Every seat covered: the menu offers nothing and tick all does nothing.
    grid.setItems({"0101"});
    grid.setFilterArray(filters, 0);
    EXPECT_EQ(grid.menuItem(), BrokerSeatGridModel::MenuItem::kNone);
    grid.selectAllSeats(true);
    EXPECT_FALSE(grid.seats()[0].selected);
}

TEST(BrokerPickerGroupsTest, InitialsOtherPriorityAndLowerCaseGroups) {
    using Group = BrokerPickerGroups::Group;
    const Names names = {"高盛", "HSBC", "9 Capital", "", "boci", "汇丰", "Abc", "(Hk)"};
    EXPECT_EQ(BrokerPickerGroups::groupsOf(names), (std::vector<Group>{{"#", {"9 Capital", "", "(Hk)"}},
                                                                       {"A", {"Abc"}},
                                                                       {"G", {"高盛"}},
                                                                       {"H", {"HSBC", "汇丰"}},
                                                                       {"b", {"boci"}}}));
    // The priority names come first and leave their letter groups.
    const auto withPriority = BrokerPickerGroups::groupsOf(names, {"汇丰"});
    ASSERT_FALSE(withPriority.empty());
    EXPECT_EQ(withPriority[0], (Group{BrokerPickerGroups::kPriorityKey, {"汇丰"}}));
    EXPECT_EQ(withPriority[4], (Group{"H", {"HSBC"}}));
    EXPECT_TRUE(BrokerPickerGroups::groupsOf({}).empty());
}

}  // namespace
}  // namespace kq
