#include "marketdata/reference/CDirFile.h"

#include "fixturewriters/DirFileWriter.h"
#include "marketdata/reference/ReferenceFile.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix: false without the tag; otherwise the entries that fit with room after them. The download's
// check takes the whole index only.
TEST(CDirFileTruncationTest, EveryPrefixGivesThePartsState) {
    fixtures::DirFileWriter writer;
    writer.entries = {{"class.ini", 1, 2, {}}, {"hgt\\hgt.blk", 3, 4, {}}, {"x", 5, 6, {}}};
    const auto whole = writer.bytes();
    for (size_t length = 0; length <= whole.size(); ++length) {
        CDirFile file;
        const bool result = file.loadWithData(fixtures::truncatedAt(whole, length));
        EXPECT_EQ(result, length >= 3) << length;
        EXPECT_EQ(!ReferenceFile::whyNotWhole("blocks.dir", fixtures::truncatedAt(whole, length)),
                  length == whole.size())
            << length;
        size_t expected = 0;
        size_t end = 28;
        for (const auto& entry : writer.entries) {
            if (end + 10 >= length || end + 10 + entry.name.size() > length) {
                break;
            }
            end += 10 + entry.name.size();
            ++expected;
        }
        EXPECT_EQ(file.m_objs().size(), expected) << length;
    }
}

}  // namespace
}  // namespace kq
