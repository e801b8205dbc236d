#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/KQDarkPool.h"

#include "../reference/ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
namespace {

using test::ReferenceTestEnvironment;

// A configuration file cut anywhere holds no count or size to tell it by: it reads as its whole lines (the
// cut last line as it stands), or as nothing when the cut leaves a line the parser refuses, and never as more
// than the whole file.

TEST(ConfigFileTruncationTest, TheGreyMarketDayReadsAsItsWholeLines) {
    ReferenceTestEnvironment environment;
    const std::string whole =
        "[DARKPOOL]\r\nDATE=20240110\r\nITEM1=E02552\r\nITEM2=E09999\r\n"
        "[MARKET]\r\nCODE1=99\r\nNAME1=Venue A\r\nOPENTIME1=1615\r\nCODE2=88\r\nNAME2=Venue B\r\n";
    const auto path = environment.folder("bin") / "Darkpool.ini";
    const auto lineEnd = [&](std::string_view line) { return whole.find(line) + line.size() + 2; };
    for (size_t length = 0; length <= whole.size(); ++length) {
        ReferenceTestEnvironment::writeFile(path, std::string_view(whole).substr(0, length));
        KQDarkPool pool;
        pool.readDataFromPath(path.string());
        const auto items = pool.itemArray().value_or(std::vector<std::string>{});
        const auto venues = pool.marketArray().value_or(std::vector<KQDarkPoolMarket>{});
        EXPECT_LE(items.size(), 2u) << length;
        EXPECT_LE(venues.size(), 2u) << length;
        const bool refused = pool.date() == 0 && items.empty() && venues.empty();
        if (refused) continue;
        const auto holds = [&](const std::string& code) {
            return std::find(items.begin(), items.end(), code) != items.end();
        };
        if (length >= lineEnd("ITEM1=E02552")) {
            EXPECT_TRUE(holds("E02552")) << length;
        }
        if (length >= lineEnd("ITEM2=E09999")) {
            EXPECT_TRUE(holds("E09999")) << length;
        }
        if (length >= lineEnd("DATE=20240110")) {
            EXPECT_EQ(pool.date(), 20240110) << length;
        }
        if (length >= lineEnd("NAME2=Venue B")) {
            EXPECT_EQ(venues.size(), 2u) << length;
        }
    }
    KQDarkPool pool;
    pool.readDataFromPath(path.string());
    EXPECT_EQ(pool.itemArray(), (std::vector<std::string>{"E02552", "E09999"}));
}

TEST(ConfigFileTruncationTest, TheGroupListReadsNoMoreMarketsThanWhole) {
    ReferenceTestEnvironment environment;
    const std::string whole =
        "[Groups]\r\nNumOfGroups=2\r\n[Group_1]\r\nCode=HK1\r\n[Group_2]\r\nCode=HK2\r\n";
    const auto path = std::filesystem::path(FileManager::binPath()) / "GroupsMng.ini";
    for (size_t length = 0; length <= whole.size(); ++length) {
        ReferenceTestEnvironment::writeFile(path, std::string_view(whole).substr(0, length));
        CMarketGroup group;
        group.createMarketGroups();
        EXPECT_LE(group.getAllMarketsCount(), 2) << length;
    }
    CMarketGroup group;
    group.createMarketGroups();
    EXPECT_EQ(group.getAllMarketsCount(), 2);
}

}  // namespace
}  // namespace kq
