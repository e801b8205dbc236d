/*
 * Checks the static lookups and sums behind the plate tables with literal cases: how a block's
 * name is shortened, how many blocks a group holds, which sort id a column stands for, and which
 * rows a request or a reply covers. The table-driven tests walk an array of cases and stream the
 * inputs into the failure message, so that a broken case names itself. Only the group count needs
 * objects, a small BlockLayer tree built by a helper. No screen, server or queue takes part.
 */
#include "features/marketoverview/core/PlateTables.h"

#include "marketdata/reference/BlockLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

struct NameCase {
    std::string name;
    std::string_view group;
    std::string shown;
};

// The cut goes by count and not by a known market prefix: "ABCD" becomes "CD". It counts
// characters, not bytes, as "港股" alone takes six bytes in UTF-8. A name of two characters or fewer
// comes out empty, and for the concepts group the name stays whole.
TEST(PlateTablesTest, IndustryTabsDropTwoCharactersOfTheNameAndConceptsNone) {
    const NameCase cases[] = {
        {"港股银行保险", PlateTables::kIndustries, "银行保险"},
        {"A股银行", PlateTables::kChinaIndustries, "银行"},
        {"美股Tech", PlateTables::kUSGroup, "Tech"},
        {"港股银行保险", PlateTables::kConcepts, "港股银行保险"},
        {"港股", PlateTables::kIndustries, ""},
        {"港", PlateTables::kIndustries, ""},
        {"", PlateTables::kIndustries, ""},
        {"", PlateTables::kConcepts, ""},
        {"ABCD", PlateTables::kIndustries, "CD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlateTables::blockDisplayName(c.name, c.group), c.shown) << c.name << " " << c.group;
}

// Entry i of `grandchildren` is the number of nodes below child i, so the vector's length is the
// number of children: {10, 0, 5} makes three children and fifteen grandchildren.
std::shared_ptr<BlockLayer> nodeWith(std::string id, std::vector<size_t> grandchildren) {
    auto node = BlockLayer::objectWithName(id, 0, id);
    for (size_t child = 0; child < grandchildren.size(); ++child) {
        auto kid = BlockLayer::objectWithName(id + std::to_string(child), 0, id + std::to_string(child));
        for (size_t deeper = 0; deeper < grandchildren[child]; ++deeper) {
            auto grandchild = BlockLayer::objectWithName("g", 0, "g" + std::to_string(deeper));
            // Levels below the grandchildren are not counted.
            grandchild->childNodes().push_back(BlockLayer::objectWithName("x", 0, "x"));
            kid->childNodes().push_back(grandchild);
        }
        node->childNodes().push_back(kid);
    }
    return node;
}

TEST(PlateTablesTest, AGroupCountsItsChildrenAndGrandchildren) {
    const std::vector<std::shared_ptr<BlockLayer>> tops = {
        nodeWith("chinaIndustries", {10, 0, 5}),
        nodeWith("hotspot", {0, 0, 0, 0}),
        nodeWith("Industriesx", {3}),
    };
    // 3 children + 10 + 0 + 5 grandchildren = 18. The top node itself is not counted.
    EXPECT_EQ(PlateTables::countOfGroup(tops, "chinaIndustries"), 18);
    EXPECT_EQ(PlateTables::countOfGroup(tops, "hotspot"), 4);
    // An id has to match whole: "Industriesx" only begins with the id asked for, so its four nodes
    // must not be counted.
    EXPECT_EQ(PlateTables::countOfGroup(tops, "Industries"), 0);
    EXPECT_EQ(PlateTables::countOfGroup({}, "usgroup"), 0);
    EXPECT_EQ(PlateTables::groupOfTab(0), "hotspot");
    EXPECT_EQ(PlateTables::groupOfTab(3), "usgroup");
    // Tabs outside 0 to 3 have no group and give an empty id.
    EXPECT_EQ(PlateTables::groupOfTab(4), "");
    EXPECT_EQ(PlateTables::groupOfTab(-1), "");
}

TEST(PlateTablesTest, ColumnsSortOnTheServerByTheirIds) {
    const std::pair<std::string_view, int32_t> blocks[] = {
        {"column5", 6},   {"column6", 16}, {"column7", 15},  {"column8", 2},  {"column9", 3},
        {"column10", 7},  {"column11", 8}, {"column12", 4},  {"column13", 5}, {"column4", -1},
        {"column21", -1}, {"column1", -1}, {"column14", -1}, {"", -1},
    };
    for (const auto& [column, id] : blocks)
        EXPECT_EQ(PlateTables::blockSortID(column), id) << column;
    // The stock lookup hands back the caller's fallback for a column without an id, here 99 for
    // "column3", where the block lookup answers -1. The two tables number their columns apart:
    // "column5" is 6 for blocks and 16 for stocks.
    const std::pair<std::string_view, int32_t> stocks[] = {
        {"column4", 6},  {"column5", 16},  {"column6", 8},  {"column7", 7},  {"column8", 26},
        {"column9", 27}, {"column10", 28}, {"column11", 4}, {"column12", 5}, {"column3", 99},
    };
    for (const auto& [column, id] : stocks)
        EXPECT_EQ(PlateTables::stockSortID(column, 99), id) << column;
}

struct WindowCase {
    int64_t start;
    int64_t page;
    size_t codes;
    int16_t first;
    int16_t count;
};

TEST(PlateTablesTest, TheWindowStartsAtTheFirstVisibleRowAndStopsAtTheEnd) {
    // The count is the smaller of the page and the rows left: start 40 of 50 with a page of 20
    // gives 10. A page of 0 counts as 20 rows and a negative start as 0. A start at or past the
    // end keeps its value and gets a count of 0.
    const WindowCase cases[] = {
        {40, 20, 50, 40, 10}, {0, 20, 7, 0, 7},    {0, 0, 50, 0, 20}, {0, 27, 50, 0, 27},
        {50, 20, 50, 50, 0},  {60, 20, 50, 60, 0}, {-3, 20, 5, 0, 5}, {0, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto window = PlateTables::windowOf(c.start, c.page, c.codes);
        EXPECT_EQ(window.first, c.first) << c.start << " " << c.page << " " << c.codes;
        EXPECT_EQ(window.count, c.count) << c.start << " " << c.page << " " << c.codes;
    }
}

// `reply` is the number of rows that came back, `codes` the length of the list asked about, and
// `shown` the number of rows the table holds when the reply lands.
struct PlacementCase {
    int64_t start;
    size_t reply;
    size_t codes;
    size_t shown;
    int16_t first;
    int16_t count;
};

TEST(PlateTablesTest, AReplyLandsOnItsWindowOrNowhere) {
    const PlacementCase cases[] = {
        // Ten rows for rows 40 to 49 of fifty.
        {40, 10, 50, 50, 40, 10},
        // More rows than codes are left: cut at the end.
        {45, 10, 50, 50, 45, 5},
        // The rows shown are fewer than the window (another block now): dropped.
        {40, 10, 50, 30, 0, 0},
        {0, 0, 50, 50, 0, 0},
        {50, 3, 50, 50, 0, 0},
    };
    for (const auto& c : cases) {
        const auto place = PlateTables::placementOf(c.start, c.reply, c.codes, c.shown);
        EXPECT_EQ(place.first, c.first) << c.start << " " << c.reply;
        EXPECT_EQ(place.count, c.count) << c.start << " " << c.reply;
    }
}

}  // namespace
}  // namespace kq
