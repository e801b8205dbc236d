/*
 * Checks how CDirFile reads the index of a block folder, from bytes or from a file, into a list of
 * names, sizes and modification times. loadWithData judges the tag at the start and then takes
 * entries until the data ends or stops making sense. Its result tells whether the data passed as
 * an index, not whether each announced entry was read.
 */
#include "marketdata/reference/CDirFile.h"

#include "ReferenceTestEnvironment.h"
#include "fixturewriters/DirFileWriter.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using W = fixtures::DirFileWriter;

W threeEntries() {
    W writer;
    // The last field of each entry overrides the stored name length. Left empty, the writer stores
    // the real one.
    writer.entries = {{"class.ini", 120, 1700000000, {}},
                      {"Industries\\block.ini", 2048, 1700000100, {}},
                      {"hgt\\hgt.blk", 4096, 1700000200, {}}};
    return writer;
}

TEST(CDirFileTest, ReadsTheEntriesOfTheIndex) {
    CDirFile file;
    ASSERT_TRUE(file.loadWithData(threeEntries().bytes()));
    ASSERT_EQ(file.m_objs().size(), 3u);
    EXPECT_EQ(file.m_objs()[1].fileName, "Industries\\block.ini");
    // The index separates folders with backslashes. fileName keeps them as stored, and
    // relativePath gives the form with forward slashes.
    EXPECT_EQ(file.m_objs()[1].relativePath(), "Industries/block.ini");
    EXPECT_EQ(file.m_objs()[1].fileSize, 2048);
    EXPECT_EQ(file.m_objs()[2].lastModify, 1700000200);
}

TEST(CDirFileTest, AnswersTheEdgeCasesOfTheIndex) {
    struct Case {
        const char* name;
        fixtures::FixtureData bytes;
        // True goes together with a short or empty list in several cases, so a caller that needs
        // the whole index can't rely on the result alone.
        bool result;
        std::vector<std::string> names;
    };
    W none;
    W wrongTag;
    wrongTag.tag = "dirs";
    W countThree = threeEntries();
    countThree.entries.pop_back();
    // The header announces one entry more than follows. The reader stops at the end of the data
    // and keeps the two it has.
    countThree.count = 3;
    W emptyNameAtEnd;
    emptyNameAtEnd.entries = {{"a.blk", 1, 2, {}}, {"", 0, 0, {}}};
    W zeroInName;
    // The length is passed because a string made from the bare literal would end at the zero. The
    // reader cuts the name to ab but still steps over all five bytes, or it would not find next.
    zeroInName.entries = {{std::string("ab\0cd", 5), 1, 2, {}}, {"next", 3, 4, {}}};
    W negativeLength;
    negativeLength.entries = {{"a.blk", 1, 2, int16_t{-1}}};
    W longLength;
    // A length beyond the end of the data leaves no way to find the next entry, so the list ends
    // there, as it does for a negative length.
    longLength.entries = {{"a.blk", 1, 2, int16_t{30000}}};
    W notUtf8;
    notUtf8.entries = {{"\xFF\xFE", 1, 2, {}}, {"ok", 3, 4, {}}, {"", 0, 0, {}}};
    W unsafe;
    // Names that climb with two dots, start at the root or name a drive are skipped one by one,
    // and the reading goes on to fine\x.blk.
    unsafe.entries = {{"..\\..\\etc\\passwd", 1, 2, {}}, {"/abs/x.blk", 1, 2, {}},
                      {"C:\\x.blk", 1, 2, {}},           {"a\\..\\b", 1, 2, {}},
                      {"fine\\x.blk", 1, 2, {}},         {"", 0, 0, {}}};
    const std::vector<Case> cases = {
        {"count 0", none.bytes(), true, {}},
        {"tag dirs", wrongTag.bytes(), false, {}},
        {"count 3, two entries", countThree.bytes(), true, {"class.ini", "Industries\\block.ini"}},
        {"empty name with exactly 10 bytes left", emptyNameAtEnd.bytes(), true, {"a.blk"}},
        {"zero inside a name", zeroInName.bytes(), true, {"ab", "next"}},
        {"negative name length", negativeLength.bytes(), true, {}},
        {"name longer than the file", longLength.bytes(), true, {}},
        {"name not UTF-8", notUtf8.bytes(), true, {"ok"}},
        {"names reaching outside the folder", unsafe.bytes(), true, {"fine\\x.blk"}},
        {"empty file", {}, false, {}},
        {"three bytes", fixtures::FixtureData{'d', 'i', 'r'}, true, {}},
    };
    for (const auto& c : cases) {
        // A new object for each case, since a failed reading keeps the earlier list and would
        // carry names from one case into the next.
        CDirFile file;
        EXPECT_EQ(file.loadWithData(c.bytes), c.result) << c.name;
        std::vector<std::string> names;
        for (const auto& entry : file.m_objs()) {
            names.push_back(entry.fileName);
        }
        EXPECT_EQ(names, c.names) << c.name;
    }
}

TEST(CDirFileTest, AFailedReadingKeepsTheList) {
    test::ReferenceTestEnvironment environment;
    const auto path = environment.folder("block") / "blocks.dir";
    test::ReferenceTestEnvironment::writeFile(path, threeEntries().bytes());
    CDirFile file;
    ASSERT_TRUE(file.loadWithFilePath(path));
    EXPECT_FALSE(file.loadWithFilePath(environment.folder("block") / "missing.dir"));
    // The list still holds the first file's entries, so the return value is what tells a caller
    // that they were not renewed.
    EXPECT_EQ(file.m_objs().size(), 3u);
}

}  // namespace
}  // namespace kq
