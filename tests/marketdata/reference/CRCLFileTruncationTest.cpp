#include "marketdata/reference/CRCLFile.h"

#include "RclFixtures.h"
#include "fixturewriters/FixtureBytes.h"
#include "marketdata/reference/ReferenceFile.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix: false below the headers and the item table; otherwise true with the items whose frames
// fit, the first that does not ending the list. The download's check refuses them all: even the whole file
// holds an item whose frames do not fit.
TEST(CRCLFileTruncationTest, EveryPrefixGivesThePartsState) {
    const auto whole = test::rclWithOneItemThatDoesNotFit().bytes();
    const size_t table = 256 + 3 * 20;
    for (size_t length = 0; length <= whole.size(); ++length) {
        CRCLFile file;
        const bool result = file.readData(fixtures::truncatedAt(whole, length));
        EXPECT_TRUE(ReferenceFile::whyNotWhole("hkstock.rcl", fixtures::truncatedAt(whole, length)))
            << length;
        if (length < table) {
            EXPECT_FALSE(result) << length;
            continue;
        }
        EXPECT_TRUE(result) << length;
        const size_t expected = length >= table + 90 ? 2 : length >= table + 60 ? 1 : 0;
        EXPECT_EQ(file.recalcData().size(), expected) << length;
    }
}

// Without the item that does not fit, the whole file is taken and every prefix of it refused.
TEST(CRCLFileTruncationTest, TheDownloadTakesOnlyTheWholeFile) {
    auto writer = test::rclWithOneItemThatDoesNotFit();
    writer.items.pop_back();
    const auto whole = writer.bytes();
    for (size_t length = 0; length <= whole.size(); ++length) {
        EXPECT_EQ(!ReferenceFile::whyNotWhole("HKSTOCK.RCL", fixtures::truncatedAt(whole, length)),
                  length == whole.size())
            << length;
    }
}

}  // namespace
}  // namespace kq
