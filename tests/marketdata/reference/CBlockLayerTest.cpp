/*
 * Checks how CBlockLayer turns block files into lists of codes and trees of sectors. readMembers
 * decodes the bytes of one member file, while readFileFromPath reads a whole folder and leaves its
 * top sections in m_objs, with deeper ones reached through childNodes. A folder is read either by
 * the parent numbers in blocklayer.ini or, when flat, by the names in block.ini. Language and
 * block ID are set before the read, since both show in the nodes it builds.
 */
#include "marketdata/reference/CBlockLayer.h"

#include "SectorFixtures.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using Form = fixtures::BlkFileWriter::Form;
using Codes = BlockLayer::Codes;

TEST(CBlockLayerTest, ReadsMemberFilesOfTheThreeForms) {
    struct Case {
        const char* name;
        fixtures::FixtureData bytes;
        // Null means that the bytes were not accepted as a member file, while an empty list means
        // a member file without a whole record. The cases below keep the two apart.
        std::optional<Codes> codes;
        // Starts at -1 in the loop below, so -1 here says that the reader left the caller's
        // variable alone. The second and third forms carry the number and set it.
        int32_t autoLink;
    };
    fixtures::BlkFileWriter second;
    second.form = Form::Second;
    second.autoLink = 7;
    second.codes = {"E00700", "12345678"};
    fixtures::BlkFileWriter third = second;
    third.form = Form::Third;
    fixtures::BlkFileWriter unknown;
    unknown.form = Form::Unknown;
    unknown.codes = {"E00700"};
    fixtures::BlkFileWriter first;
    first.codes = {"E00700", ""};
    auto elevenAfterMagic = fixtures::BlkFileWriter{}.bytes();
    // The file starts as 4 bytes of magic. Filled up to 15 it has 11 bytes after them, one short
    // of a 12-byte record, so the result is an empty list and not null.
    elevenAfterMagic.resize(15, 'x');
    auto secondShort = second.bytes();
    // The second form has an 8-byte header, so 6 bytes end inside it and neither the codes nor the
    // link number is taken.
    secondShort.resize(6);
    fixtures::BlkFileWriter badText;
    // The record that can't be decoded is dropped and the reading goes on with the next. An
    // all-zero record, by contrast, stays in the list as an empty code.
    badText.codes = {"\xFF\xFE", "E00005"};
    const std::vector<Case> cases = {
        {"four bytes", fixtures::BlkFileWriter{}.bytes(), std::nullopt, -1},
        {"first form, 11 bytes after the magic", elevenAfterMagic, Codes{}, -1},
        {"first form with an all-zero record", first.bytes(), Codes{"E00700", ""}, -1},
        {"second form", second.bytes(), Codes{"E00700", "12345678"}, 7},
        {"third form", third.bytes(), Codes{"E00700", "12345678"}, 7},
        {"second form of 6 bytes", secondShort, std::nullopt, -1},
        {"unknown magic", unknown.bytes(), std::nullopt, -1},
        {"a record that is not UTF-8", badText.bytes(), Codes{"E00005"}, -1},
    };
    for (const auto& c : cases) {
        int32_t autoLink = -1;
        EXPECT_EQ(CBlockLayer::readMembers(c.bytes, &autoLink), c.codes) << c.name;
        EXPECT_EQ(autoLink, c.autoLink) << c.name;
    }
}

TEST(CBlockLayerTest, ReadsTheHierarchyFormAndLinksByParentNumber) {
    test::ReferenceTestEnvironment environment;
    const auto root = environment.folder("block");
    test::writeBlocksFolder(root);
    CBlockLayer reader;
    reader.setBlockID("Industries");
    ASSERT_TRUE(reader.readFileFromPath(root / "Industries"));
    // m_objs holds the top sections alone. The two deeper levels hang below fin and would be
    // missed by a loop over m_objs that doesn't follow childNodes.
    ASSERT_EQ(reader.m_objs().size(), 1u);
    const auto& fin = *reader.m_objs()[0];
    EXPECT_EQ(fin.name(), "金融业");
    EXPECT_EQ(fin.blockID(), "fin");
    // The top section takes its parent's ID from the setBlockID call above, which is why that call
    // comes before the read.
    EXPECT_EQ(fin.parentBlockID(), "Industries");
    // Section 2 names section 3, which comes after it; section 4 is missing, so 5 is never read.
    ASSERT_EQ(fin.childNodes().size(), 1u);
    const auto& sub = *fin.childNodes()[0];
    EXPECT_EQ(sub.blockID(), "finsub");
    ASSERT_EQ(sub.childNodes().size(), 1u);
    EXPECT_EQ(sub.childNodes()[0]->blockID(), "bank");
    EXPECT_EQ(*sub.childNodes()[0]->childStockCodes(), (Codes{"E00005", "E00011"}));
}

TEST(CBlockLayerTest, TakesEnglishNamesUnderEitherKeyAndTraditionalCharacters) {
    test::ReferenceTestEnvironment environment;
    const auto root = environment.folder("block");
    test::writeBlocksFolder(root);
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    // Each language gets a new reader and its own read after setLang. The same third-level sector
    // reads Banks here and 銀行 below.
    CBlockLayer english;
    ASSERT_TRUE(english.readFileFromPath(root / "Industries"));
    EXPECT_EQ(english.m_objs()[0]->name(), "Finance");
    EXPECT_EQ(english.m_objs()[0]->childNodes()[0]->childNodes()[0]->name(), "Banks");
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    CBlockLayer traditional;
    ASSERT_TRUE(traditional.readFileFromPath(root / "Industries"));
    EXPECT_EQ(traditional.m_objs()[0]->childNodes()[0]->childNodes()[0]->name(), "銀行");
}

TEST(CBlockLayerTest, EndsTheNumberingAtASectionMissingFromTheNameFile) {
    test::ReferenceTestEnvironment environment;
    const auto folder = environment.folder("block") / "fam";
    test::writeGb(folder / "blocklayer.ini",
                  "[Block_1]\r\nChnName=甲\r\nParentBlock=0\r\nBlockID=a\r\n"
                  "[Block_2]\r\nChnName=乙\r\nParentBlock=0\r\nBlockID=b\r\n");
    // Names section a but not b, so the numbering stops at Block_2 although blocklayer.ini
    // describes it in full.
    test::writeGb(folder / "block.ini", "[a]\r\nGB=甲\r\n");
    CBlockLayer reader;
    ASSERT_TRUE(reader.readFileFromPath(folder));
    ASSERT_EQ(reader.m_objs().size(), 1u);
    // No a.blk was written to the folder. The section still becomes a node, with null codes, and
    // the read still succeeds.
    EXPECT_FALSE(reader.m_objs()[0]->childStockCodes());
    // Without a name file the hierarchy's own names are taken.
    std::filesystem::remove(folder / "block.ini");
    CBlockLayer unnamed;
    ASSERT_TRUE(unnamed.readFileFromPath(folder));
    ASSERT_EQ(unnamed.m_objs().size(), 2u);
    EXPECT_EQ(unnamed.m_objs()[1]->name(), "乙");
}

TEST(CBlockLayerTest, DropsSectionsWhoseParentsGoRoundInACircle) {
    test::ReferenceTestEnvironment environment;
    const auto folder = environment.folder("block") / "loop";
    // Sections 1 and 2 name each other and 3 names itself, so following their parents never
    // reaches 0, the parent of a top section. Section 5 names a negative number that no section
    // has. The sections are numbered without a gap, so a section missing from the result was
    // dropped for its parent and not for its number.
    test::writeGb(folder / "blocklayer.ini",
                  "[Block_1]\r\nChnName=甲\r\nParentBlock=2\r\nBlockID=a\r\n"
                  "[Block_2]\r\nChnName=乙\r\nParentBlock=1\r\nBlockID=b\r\n"
                  "[Block_3]\r\nChnName=丙\r\nParentBlock=3\r\nBlockID=c\r\n"
                  "[Block_4]\r\nChnName=丁\r\nParentBlock=0\r\nBlockID=d\r\n"
                  "[Block_5]\r\nChnName=戊\r\nParentBlock=-2\r\nBlockID=e\r\n");
    CBlockLayer reader;
    // Dropped sections don't make the read fail: it returns true and keeps the one section with a
    // parent of 0.
    ASSERT_TRUE(reader.readFileFromPath(folder));
    ASSERT_EQ(reader.m_objs().size(), 1u);
    EXPECT_EQ(reader.m_objs()[0]->blockID(), "d");
}

TEST(CBlockLayerTest, ReadsAFlatFolderByItsNameFile) {
    test::ReferenceTestEnvironment environment;
    const auto root = environment.folder("block");
    test::writeBlocksFolder(root);
    CBlockLayer reader;
    reader.setBlockID("chinaIndustries");
    ASSERT_TRUE(reader.readFileFromPath(root / "chinaIndustries"));
    // unnamed.blk has no name in block.ini.
    ASSERT_EQ(reader.m_objs().size(), 1u);
    EXPECT_EQ(reader.m_objs()[0]->blockID(), "bk1");
    EXPECT_EQ(reader.m_objs()[0]->parentBlockID(), "chinaIndustries");
    CBlockLayer nameless;
    // When the folder gives the reader nothing to build from, the return value says so, unlike the
    // dropped sections and missing member files above.
    EXPECT_FALSE(nameless.readFileFromPath(root / "emptyfolder"));
    EXPECT_FALSE(nameless.readFileFromPath(root / "missing"));
}

TEST(CBlockLayerTest, TakesOnlyPlainIdsAsMemberFileNames) {
    test::ReferenceTestEnvironment environment;
    const auto folder = environment.folder("block") / "fam";
    // Written one level above fam, just where the ID ..\secret would lead if it were joined to the
    // folder. The file exists, so null codes below mean that the ID was refused, not that the file
    // was absent.
    test::writeBlk(environment.folder("block") / "secret.blk", {"E00001"});
    test::writeGb(folder / "blocklayer.ini",
                  "[Block_1]\r\nChnName=甲\r\nParentBlock=0\r\nBlockID=..\\secret\r\n");
    CBlockLayer reader;
    ASSERT_TRUE(reader.readFileFromPath(folder));
    // The refused ID costs the section its codes and not its place in the tree.
    ASSERT_EQ(reader.m_objs().size(), 1u);
    EXPECT_FALSE(reader.m_objs()[0]->childStockCodes());
}

}  // namespace
}  // namespace kq
