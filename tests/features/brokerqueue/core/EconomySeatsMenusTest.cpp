/*
 * Checks the static functions behind the seat right-click menus, following one edit from the click
 * to the notification. A right click yields a menu and, where seats carry filters, a removal made
 * of positions and filter copies; that removal is then applied to a filter list, and the result
 * travels as JSON. The list is built anew for each call, so a removal collected from one list has
 * to match another by position and content, not by object identity.
 */
#include "features/brokerqueue/core/EconomySeatsMenus.h"

#include "features/brokerqueue/core/BrokerQueueNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Menus = EconomySeatsMenus;
using Filters = Menus::Filters;

std::shared_ptr<KQBrokerSeatSettingModel> menuFilter(int32_t seat, int16_t type, std::string name = "") {
    return std::make_shared<KQBrokerSeatSettingModel>(seat, std::move(name), type);
}

std::optional<std::string> menuNameOf(int32_t seat) {
    return seat == 18 ? std::optional<std::string>("摩根") : std::nullopt;
}

// Highlight 18, positive 19, negative 18, highlight 20.
Filters menuList() {
    return {menuFilter(18, 0), menuFilter(19, 1), menuFilter(18, 2), menuFilter(20, 0)};
}

TEST(EconomySeatsMenus, RightClickOffersTheMenuOfWhatTheSeatCarries) {
    struct Case {
        const char* what;
        std::optional<std::string> broker;
        std::string seat;
        bool hidden;
        Menus::Menu menu;
        std::vector<size_t> indexSet;
    };
    // With "0018" read as seat 18, positions 0 and 2 match, whatever their types. A hidden click
    // ignores the seat number: seat 21 has no filter, yet positions 1 and 2 are collected because
    // their types are 1 and 2, not 0.
    const std::vector<Case> cases = {
        {"a seat with filters of two types", "x", "0018", false, Menus::Menu::kDelete, {0, 2}},
        {"a hidden seat collects every non-highlight",
         std::nullopt,
         "0021",
         true,
         Menus::Menu::kCancel,
         {1, 2}},
        {"a seat without filters", std::nullopt, "0021", false, Menus::Menu::kContent, {}},
        {"text without a number is seat 0", std::nullopt, "abcd", false, Menus::Menu::kContent, {}},
    };
    for (const auto& c : cases) {
        const auto click = Menus::rightClick(menuList(), c.broker, c.seat, c.hidden, menuNameOf);
        EXPECT_EQ(click.menu, c.menu) << c.what;
        EXPECT_EQ(click.removal.indexSet, c.indexSet) << c.what;
        // The temporary model comes with the content menu alone, where it supplies the seat and
        // name for a filter that does not exist yet.
        EXPECT_EQ(click.tempModel != nullptr, c.menu == Menus::Menu::kContent) << c.what;
    }
    // With an empty list and no broker passed in, the name can come only from the look-up
    // function.
    const auto looked = Menus::rightClick({}, std::nullopt, "0018", false, menuNameOf);
    ASSERT_TRUE(looked.tempModel);
    EXPECT_EQ(looked.tempModel->brokerSeatNo(), 18);
    EXPECT_EQ(looked.tempModel->brokerName(), "摩根");
    EXPECT_EQ(Menus::rightClick({}, std::nullopt, "abcd", false, menuNameOf).tempModel->brokerSeatNo(), 0);
}

TEST(EconomySeatsMenus, EachAddItemAppendsOneFilterOfItsType) {
    const KQBrokerSeatSettingModel pending(21, "高盛", 0);
    for (const int16_t type : {0, 1, 2}) {
        // The pending model has type 0, so for 1 and 2 the appended filter must take its type from
        // the argument and the rest from the model.
        const auto added = Menus::added(menuList(), pending, type);
        ASSERT_EQ(added.size(), 5u);
        EXPECT_EQ(added.back()->brokerSeatNo(), 21);
        EXPECT_EQ(added.back()->brokerName(), "高盛");
        EXPECT_EQ(added.back()->type(), type);
    }
    EXPECT_EQ(Menus::added({}, pending, 1).size(), 1u);
}

TEST(EconomySeatsMenus, RemovalTakesWhatWasCollectedAndNeverANeighbour) {
    const auto deleting = Menus::rightClick(menuList(), "x", "0018", false, menuNameOf);
    const auto cancelling = Menus::rightClick(menuList(), std::nullopt, "0021", true, menuNameOf);

    const auto same = Menus::removed(menuList(), deleting.removal);
    ASSERT_TRUE(same);
    // The result reports the positions really removed, in the numbering of the list before
    // removal.
    EXPECT_EQ(same->indexSet, (std::vector<size_t>{0, 2}));
    ASSERT_EQ(same->filters.size(), 2u);
    EXPECT_EQ(same->filters[0]->brokerSeatNo(), 19);
    EXPECT_EQ(same->filters[1]->brokerSeatNo(), 20);

    const auto cancelled = Menus::removed(menuList(), cancelling.removal);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->filters.size(), 2u) << "the highlights stay";

    // Meanwhile another view removed the first filter: the collected positions now hold neighbours.
    Filters shifted = menuList();
    shifted.erase(shifted.begin());
    // The list is now 19, 18, 20. Erasing by position alone would drop 19 and 20, so each position
    // is compared with the filter copied at the click.
    const auto afterShift = Menus::removed(shifted, deleting.removal);
    ASSERT_FALSE(afterShift) << "position 0 holds 19, position 2 holds 20: neither matches";

    // And a list that shrank below the collected positions.
    EXPECT_FALSE(Menus::removed(Filters{menuFilter(18, 0)}, Menus::Removal{{3}, {*menuFilter(18, 0)}}));
    // An empty removal gives no result rather than an unchanged list, so a caller can tell that
    // nothing happened.
    EXPECT_FALSE(Menus::removed(menuList(), Menus::Removal{}));
    // Position 0 still holds the collected filter and position 2 is past the end. The match is
    // removed, the other is skipped, and the result names position 0 alone.
    const auto partly = Menus::removed(Filters{menuFilter(18, 0)}, deleting.removal);
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->indexSet, std::vector<size_t>{0});
    EXPECT_TRUE(partly->filters.empty());
}

TEST(EconomySeatsMenus, NotificationInfoCarriesTheFilterOrTheIndexes) {
    const auto info = Menus::addedInfo(KQBrokerSeatSettingModel(18, "摩根", 2));
    const auto back = Menus::filterOfInfo(info);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->brokerSeatNo(), 18);
    EXPECT_EQ(back->brokerName(), "摩根");
    EXPECT_EQ(back->type(), 2);
    const auto removal = Menus::removedInfo({0, 2});
    EXPECT_EQ(removal[std::string(kAkeyTrackIndexSetKey)], nlohmann::json::array({0, 2}));
    // A removal payload must not read as a filter, since additions and removals are told apart by
    // what the payload holds.
    EXPECT_FALSE(Menus::filterOfInfo(removal));
    // Malformed payloads give no filter instead of throwing: a null, a filter that is no object, a
    // seat given as text, and a type too large for int16_t, which would wrap to -31073 if it were
    // narrowed unchecked.
    for (const auto& bad : {nlohmann::json(), nlohmann::json::parse(R"({"filter": 3})"),
                            nlohmann::json::parse(R"({"filter": {"brokerSeatNo": "18", "type": 0}})"),
                            nlohmann::json::parse(R"({"filter": {"brokerSeatNo": 18, "type": 99999}})")}) {
        EXPECT_FALSE(Menus::filterOfInfo(bad)) << bad.dump();
    }
}

}  // namespace
}  // namespace kq
