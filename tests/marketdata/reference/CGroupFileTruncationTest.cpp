#include "marketdata/reference/CGroupFile.h"

#include "GroupFileFixtures.h"
#include "fixturewriters/FixtureBytes.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix of the three-item file: refused below the header and offset table or when the counts need
// more bytes than the prefix has; otherwise the full counts, the records that fit as written and the rest
// as empty records.
TEST(CGroupFileTruncationTest, EveryPrefixGivesThePartsState) {
    const auto whole = test::threeItemGroupFile().bytes();
    CGroupFile full;
    full.readData(whole);
    const auto expected = full.snapshot();
    for (size_t length = 0; length <= whole.size(); ++length) {
        CGroupFile file;
        file.readData(fixtures::truncatedAt(whole, length));
        const auto data = file.snapshot();
        if (length < CGroupFile::kItemsOffset || length < 3 * 256) {
            EXPECT_FALSE(data) << length;
            continue;
        }
        ASSERT_TRUE(data) << length;
        ASSERT_EQ(data->m_pItemBuf->size(), 3u) << length;
        ASSERT_EQ(data->m_pFunBuf->size(), 3u) << length;
        for (size_t i = 0; i < 3; ++i) {
            const bool fits = CGroupFile::kItemsOffset + 256 * (i + 1) < length;
            EXPECT_EQ((*data->m_pItemBuf)[i]->stockCode(), fits ? expected->itemCodes[i] : "E") << length;
        }
        for (const auto& link : *data->m_pWarrantLink) {
            EXPECT_LE(link->getBufSize(), 32);
        }
    }
}

// The download check refuses every cut of the file and takes the whole one.
TEST(CGroupFileTruncationTest, EveryPrefixIsRefusedByTheDownloadCheck) {
    const auto whole = test::threeItemGroupFile().bytes();
    EXPECT_FALSE(CGroupFile::whyNotWhole(whole));
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_TRUE(CGroupFile::whyNotWhole(fixtures::truncatedAt(whole, length))) << length;
    }
}

}  // namespace
}  // namespace kq
