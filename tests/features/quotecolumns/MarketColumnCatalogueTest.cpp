/*
 * Pins down the column catalogue: which ids it lists, how wide each column is per language, which
 * band lies behind its cells, how a saved order is repaired and which field each column sorts by.
 * Each test gets a fresh registry with a catalogue built on it, so no state passes between them
 * there. The order tests also go through a user's preference: an order is saved, the catalogue
 * reads and repairs it, and the test then looks at the returned order, the stored order and the
 * file on disk.
 */
#include "ReferenceTestEnvironment.h"
#include "features/marketlists/core/PagedListProfile.h"
#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUserPreference.h"
#include "foundation/MarketSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Catalogue = MarketColumnCatalogue;

// The standard columns, made by each test.
class MarketColumnCatalogueTest : public ::testing::Test {
protected:
    // Declared before the catalogue, which is constructed from it: members are built in
    // declaration order and destroyed in reverse.
    MarketColumnRegistry registry;
    Catalogue catalogue{registry};
};

TEST_F(MarketColumnCatalogueTest, IdentifierLists) {
    const auto& ids = catalogue.defaultTableColumnIdentifies();
    // Fatal on a mismatch, because front(), back() and the range of five below need a list that is
    // long enough.
    ASSERT_EQ(ids.size(), 31u);
    EXPECT_EQ(ids.front(), "id");
    EXPECT_EQ(ids.back(), "zxl");
    EXPECT_EQ((std::vector<std::string>{ids.begin(), ids.begin() + 5}),
              (std::vector<std::string>{"id", "code", "name", "turnover", "nowprice"}));
    // The columns with a band behind their cells: not the bid, ask, speed and leading price columns.
    const auto& banded = catalogue.defaultColumnsColors();
    EXPECT_EQ(banded.size(), 22u);
    for (const char* bandless : {"buyprice", "sellprice", "zdsb", "nowprice"}) {
        EXPECT_EQ(std::count(banded.begin(), banded.end(), bandless), 0) << bandless;
    }
    EXPECT_EQ(Catalogue::defaultTradeHoldingTableColumnIdentifies().size(), 10u);
    EXPECT_EQ(Catalogue::defaultTradeTodayOrderTableColumnIdentifies().size(), 11u);
    for (const auto& id : ids) {
        EXPECT_TRUE(catalogue.columnWithIndentifier(id, 1).has_value()) << id;
    }
    // "cjl" has a band key in BandColours but no column here, so a band does not imply a column.
    EXPECT_FALSE(catalogue.columnWithIndentifier("cjl", 1).has_value());
}

// One column in one language. In these cases the minimum is the width less 30 and the maximum the
// width plus 30, as in 92, 62, 122; "name" may grow by 60, from 120 to 180, and "id" is fixed at
// 58.
struct WidthCase {
    std::string id;
    uint64_t lang;
    double width, minWidth, maxWidth;
    Catalogue::Alignment alignment;
};

TEST_F(MarketColumnCatalogueTest, WidthsByLanguage) {
    ReferenceTestEnvironment env;
    using A = Catalogue::Alignment;
    // Language 3 widens some columns only: "nowprice" goes from 80 to 92 and "lb" from 70 to 96,
    // while "name" stays at 120.
    const std::vector<WidthCase> cases = {
        {"nowprice", 3, 92, 62, 122, A::Right}, {"nowprice", 1, 80, 50, 110, A::Right},
        {"nowprice", 2, 80, 50, 110, A::Right}, {"name", 1, 120, 90, 180, A::Default},
        {"name", 3, 120, 90, 180, A::Default},  {"id", 3, 58, 58, 58, A::Center},
        {"code", 1, 70, 40, 100, A::Default},   {"lb", 3, 96, 66, 126, A::Right},
        {"lb", 1, 70, 40, 100, A::Right},       {"zxl", 3, 94, 64, 124, A::Right},
        {"syl", 3, 90, 60, 120, A::Right},      {"jj", 3, 70, 40, 100, A::Right},
    };
    for (const auto& c : cases) {
        const auto column = catalogue.columnWithIndentifier(c.id, c.lang);
        // Stops here when the column is missing, since the lines below dereference it.
        ASSERT_TRUE(column) << c.id;
        EXPECT_EQ(column->width, c.width) << c.id << " lang " << c.lang;
        EXPECT_EQ(column->minWidth, c.minWidth) << c.id << " lang " << c.lang;
        EXPECT_EQ(column->maxWidth, c.maxWidth) << c.id << " lang " << c.lang;
        EXPECT_EQ(column->headerAlignment, c.alignment) << c.id;
    }
    // Titles through the string table, the Chinese text being key and fallback.
    EXPECT_EQ(catalogue.columnWithIndentifier("hightprice", 1)->title, "最高价");
}

TEST_F(MarketColumnCatalogueTest, BandColours) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"lb", "market-background"},
        {"ZBL", "market-background"},
        {"closeprice", "market-background1"},
        {"lowprice", "market-background2"},
        {"hightprice", "market-background3"},
        {"zl", "market-background5"},
        {"hsl", "market-background6"},
        {"Dqr", "market-background6"},
        {"marketvalue", "market-background7"},
        {"syl", "market-background8"},
        {"cjl", "market-background2"},
        {"buyprice", std::nullopt},
        {"sellprice", std::nullopt},
        {"zdsb", std::nullopt},
        {"Ggbl", std::nullopt},
        {"nowprice", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [id, key] : cases) {
        const auto band = catalogue.tableViewBackgroundColorWithColumnIdentifier(id);
        // Turned into an optional string so that one comparison covers both the key and its
        // absence; no band is nullopt, not an empty key.
        EXPECT_EQ(band ? std::optional<std::string>(*band) : std::nullopt, key) << id;
    }
}

// The order saved for a user, the order wanted back, and whether the user's preference file must
// exist afterwards.
struct MergeCase {
    std::string what;
    std::vector<std::string> saved;
    std::vector<std::string> want;
    bool written;
};

TEST_F(MarketColumnCatalogueTest, SavedOrderIsMergedUnlessAnArrangementOfDefaults) {
    ReferenceTestEnvironment env;
    const auto defaults = catalogue.defaultTableColumnIdentifies();
    auto reordered = defaults;
    // Still holds each default id once, so it must come back as saved and cause no write.
    std::swap(reordered[5], reordered[9]);
    auto shorter = defaults;
    // The missing ids are the last two defaults, so appending them gives the default order again;
    // the file is still written, because the saved list differed.
    shorter.erase(shorter.end() - 2, shorter.end());  // lacks "gx" and "zxl"
    auto unknown = defaults;
    unknown[20] = "cjl";  // 31 entries, one unknown, "buyprice" lost
    auto duplicate = defaults;
    duplicate[22] = "nowprice";  // 31 entries, "nowprice" twice, "np" lost
    // The wanted result for the unknown id: "cjl" is dropped from place 20, the later ids move up,
    // and the lost "buyprice" goes to the end.
    auto withoutBuy = defaults;
    withoutBuy.erase(withoutBuy.begin() + 20);
    withoutBuy.push_back("buyprice");
    // The same for the duplicate: "nowprice" keeps its first place, index 4, its repeat at 22 is
    // dropped, and "np" goes to the end.
    auto withoutNp = defaults;
    withoutNp.erase(withoutNp.begin() + 22);
    withoutNp.push_back("np");
    const std::vector<MergeCase> cases = {
        {"reordered", reordered, reordered, false},
        {"shorter", shorter, defaults, true},
        {"unknown id", unknown, withoutBuy, true},
        {"duplicate id", duplicate, withoutNp, true},
    };
    for (const auto& c : cases) {
        // The case's index, found by pointer subtraction, names a user of its own, "user-0" to
        // "user-3", so a file written for one case cannot satisfy another. The loop variable must
        // stay a reference for this to work.
        auto preference =
            std::make_shared<AppUserPreference>(std::string("user-") + std::to_string(&c - &cases[0]));
        preference->marketSetting()->setColumsOrder(c.saved);
        const auto order = catalogue.defaultColumnOrder(preference);
        EXPECT_EQ(order, c.want) << c.what;
        EXPECT_EQ(preference->marketSetting()->columsOrder(defaults), c.want) << c.what;
        const auto path = AppUserPreference::pathForUser(preference->userID());
        ASSERT_TRUE(path);
        // Saving through the setting does not create the file by itself, as the reordered case
        // shows; it appears where the merge had to change the order.
        EXPECT_EQ(std::filesystem::exists(*path), c.written) << c.what;
        EXPECT_TRUE(catalogue.isPermutationOfDefaults(order));
    }
    // No user: the defaults, and nothing written.
    EXPECT_EQ(catalogue.defaultColumnOrder(nullptr), defaults);
    // Without a user there is no order to compare, so even the defaults themselves answer false.
    EXPECT_FALSE(catalogue.sameOderAsDefaultOrder(defaults, nullptr));
}

TEST_F(MarketColumnCatalogueTest, MergeKeepsTheUsersPlacesAndDropsRetiredIds) {
    const std::vector<std::string> defaults = {"a", "b", "c", "d"};
    // "x" is no default and falls out, "c" and "a" keep the saved order, and the missing "b" and
    // "d" follow in default order.
    EXPECT_EQ(Catalogue::mergeArray({"c", "x", "a"}, defaults),
              (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(Catalogue::mergeArray({}, defaults), defaults);
    EXPECT_EQ(Catalogue::mergeArray({"d", "d", "c"}, defaults),
              (std::vector<std::string>{"d", "c", "a", "b"}));
}

// Per list: the sorted column at set-up is a catalogue column whose sort field the list starts with.
TEST_F(MarketColumnCatalogueTest, EachListStartsSortedByACatalogueColumn) {
    for (const auto& profile : PagedListProfile::all()) {
        if (!profile.initialSortColumn) {
            // A list without a sorted column must say so in both fields, with -1 as the sort
            // field.
            EXPECT_EQ(profile.initialSortID, -1) << profile.className;
            continue;
        }
        const auto& ids = catalogue.defaultTableColumnIdentifies();
        EXPECT_NE(std::find(ids.begin(), ids.end(), *profile.initialSortColumn), ids.end());
        EXPECT_EQ(catalogue.sortIDOfColumnIdentifier(*profile.initialSortColumn), profile.initialSortID)
            << profile.className;
    }
    // Every catalogue column but the row number sorts, each by its own field.
    std::vector<int32_t> fields;
    for (const auto& id : catalogue.defaultTableColumnIdentifies()) {
        const auto field = catalogue.sortIDOfColumnIdentifier(id);
        EXPECT_EQ(field.has_value(), id != "id") << id;
        if (field) {
            fields.push_back(*field);
        }
    }
    std::sort(fields.begin(), fields.end());
    // Sorting puts equal fields side by side, so finding no equal neighbours proves that no two
    // columns share a field.
    EXPECT_EQ(std::adjacent_find(fields.begin(), fields.end()), fields.end());
}

}  // namespace
}  // namespace kq::test
