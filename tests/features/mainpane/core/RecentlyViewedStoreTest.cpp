/*
 * Exercises the recently viewed list as an ordered run of stock codes, newest first, without
 * duplicates and held to a hundred entries. The tests build a list by adding codes one after
 * another and compare the codes read back. A store made with a path writes its file when the list
 * changes, and a second store made on the same path plays the part of a restart. A store made from
 * std::nullopt keeps its list in memory only.
 */
#include "features/mainpane/core/RecentlyViewedStore.h"

#include "marketdata/reference/StockBaseInfroManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kq {
namespace {

std::vector<std::string> codesOf(const RecentlyViewedStore& store) {
    return store.getAllStockCodes();
}

// The rows' names are not what these tests look at: no security is known.
const StockBaseInfroManager& noSecurities() {
    // The static lives to the end of the run, so the returned reference stays valid. Nothing is
    // inserted into it.
    static const StockBaseInfroManager master;
    return master;
}

// Counting from 10000 keeps the codes distinct and equally long: numbered(0) is "E10000" and
// numbered(99) is "E10099".
std::string numbered(int i) {
    return "E" + std::to_string(10000 + i);
}

TEST(RecentlyViewedStoreTest, AddCases) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // most recent first
        std::string added;
        bool changed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"into an empty list", {}, "E00700", true, {"E00700"}},
        {"the first entry again is a no-op", {"E00700", "E00005"}, "E00700", false, {"E00700", "E00005"}},
        {"a listed code moves to the front",
         {"E00700", "E00005", "A000001"},
         "A000001",
         true,
         {"A000001", "E00700", "E00005"}},
        {"a new code goes in front", {"E00700"}, "B600000", true, {"B600000", "E00700"}},
        {"an empty code is ignored", {"E00700"}, "", false, {"E00700"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecentlyViewedStore store(std::nullopt);
        // An added code goes in front, so the wanted order is fed in backwards: {"E00700",
        // "E00005"} is built by adding E00005 and then E00700.
        for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) {
            store.addPortpolioToRecentlyWithStockCode(noSecurities(), *it);
        }
        EXPECT_EQ(store.addPortpolioToRecentlyWithStockCode(noSecurities(), c.added), c.changed);
        EXPECT_EQ(codesOf(store), c.after);
    }
}

TEST(RecentlyViewedStoreTest, AMovedEntryIsFreshAndTheOthersKeepTheirOrder) {
    RecentlyViewedStore store(std::nullopt);
    for (int i = 5; i >= 0; --i) {
        store.addPortpolioToRecentlyWithStockCode(noSecurities(), numbered(i));
    }
    // The price marks the old entry at the back. If it read 12.5 after the move, the entry would
    // have been carried over; 0.0 shows that a new one was made.
    store.entries()[5]->setNominal(12.5f);
    store.addPortpolioToRecentlyWithStockCode(noSecurities(), numbered(5));
    EXPECT_EQ(codesOf(store), (std::vector<std::string>{numbered(5), numbered(0), numbered(1), numbered(2),
                                                        numbered(3), numbered(4)}));
    EXPECT_EQ(store.entries()[0]->nominal(), 0.0f);
    EXPECT_EQ(store.entries()[0]->stockName(), "--");  // the master lacks it
}

TEST(RecentlyViewedStoreTest, NewCodeDropsTheOldestAtAHundredAndRewritesTheFile) {
    test::TempDir dir;
    auto store = std::make_shared<RecentlyViewedStore>(RecentlyViewedStore::pathForCache("u1", dir.path()));
    for (int i = 0; i < 100; ++i) {
        store->addPortpolioToRecentlyWithStockCode(noSecurities(), numbered(i));
    }
    ASSERT_EQ(store->entries().size(), 100u);
    const auto path = *store->path();
    // With the file gone, its presence below can only come from the next add writing it again.
    std::filesystem::remove(path);
    // The list is full here, with numbered(99) in front and numbered(0) at the back. The 101st
    // code pushes out the back one, so the count stays at 100.
    store->addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
    EXPECT_EQ(store->entries().size(), 100u);
    EXPECT_EQ(store->entries().front()->stockCode(), "E00700");
    EXPECT_EQ(store->entries().back()->stockCode(), numbered(1));  // numbered(0) was the oldest
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(RecentlyViewedStoreTest, TheListSurvivesARestartOnlyWithAUserId) {
    test::TempDir dir;
    const auto path = RecentlyViewedStore::pathForCache("u1", dir.path());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "u1_RecentlyScanPortfolio");
    {
        // The block destroys this store before the next one reads the path, as leaving the program
        // would.
        RecentlyViewedStore store(path);
        store.addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
        store.addPortpolioToRecentlyWithStockCode(noSecurities(), "A000001");
        // Entry 0 is A000001 at this point. Its price reaches the file because the next add saves
        // the whole list, not just the code that moved.
        store.entries()[0]->setNominal(9.5f);
        store.addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
        store.entries()[1]->setNominal(9.5f);  // not saved: no change of the list followed
    }
    RecentlyViewedStore again(path);
    EXPECT_EQ(codesOf(again), (std::vector<std::string>{"E00700", "A000001"}));
    EXPECT_EQ(again.entries()[1]->nominal(), 9.5f);  // saved with the move of E00700

    EXPECT_FALSE(RecentlyViewedStore::pathForCache(std::nullopt, dir.path()));
    EXPECT_FALSE(RecentlyViewedStore::pathForCache("", dir.path()));
    // Without a path the store still takes the add, but save() returns false, and the directory
    // holds just the one file written for u1.
    RecentlyViewedStore anonymous(RecentlyViewedStore::pathForCache("", dir.path()));
    anonymous.addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
    EXPECT_FALSE(anonymous.save());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RecentlyViewedStoreTest, AUserIdThatIsNoPlainFileNameWritesNothing) {
    test::TempDir dir;
    // The ids contain a separator or are the names of the current and parent directory. Each must
    // give no path, which leaves a store nowhere to write.
    for (const char* id : {"../u1", "a/b", ".", ".."}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(RecentlyViewedStore::pathForCache(std::string(id), dir.path()));
    }
}

TEST(RecentlyViewedStoreTest, AFileThatIsNoArchiveGivesAnEmptyList) {
    test::TempDir dir;
    const auto path = *RecentlyViewedStore::pathForCache("u1", dir.path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store reads it.
    std::ofstream(path) << "not an archive";
    RecentlyViewedStore store(path);
    EXPECT_TRUE(store.entries().empty());
    // A file that could not be read does not block later saves: this add replaces it, and a new
    // store reads the code back.
    store.addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
    EXPECT_EQ(codesOf(RecentlyViewedStore(path)), (std::vector<std::string>{"E00700"}));
}

TEST(RecentlyViewedStoreTest, EveryListOfAUserSharesOneStore) {
    test::TempDir dir;
    auto first = RecentlyViewedStore::storeForUser("u1", dir.path());
    auto second = RecentlyViewedStore::storeForUser("u1", dir.path());
    // Shared pointers are compared here, so equality means one object and not two lists with equal
    // content.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RecentlyViewedStore::storeForUser("u2", dir.path()));
    int told = 0;
    // The observation lasts as long as the token. Adds through either pointer raise the count to
    // 2, and the add after the reset leaves it there.
    auto token = second->observeChanges([&told] { ++told; });
    first->addPortpolioToRecentlyWithStockCode(noSecurities(), "E00700");
    second->addPortpolioToRecentlyWithStockCode(noSecurities(), "A000001");
    EXPECT_EQ(told, 2);
    // Both changes are in the file: neither list wrote an older copy over the other's.
    EXPECT_EQ(codesOf(RecentlyViewedStore(first->path())), (std::vector<std::string>{"A000001", "E00700"}));
    token.reset();
    first->addPortpolioToRecentlyWithStockCode(noSecurities(), "B600000");
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace kq
