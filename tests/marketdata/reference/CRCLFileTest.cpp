/*
 * Runs recalculation file images through CRCLFile and checks the items and frames it keeps. The
 * layout is 256 bytes of headers, a table of 20-byte items, then 30-byte frames that each item
 * locates by offset and count. The return value tells only whether headers and table were
 * complete; an item whose frames do not fit ends the list without making the reading fail.
 */
#include "marketdata/reference/CRCLFile.h"

#include "ReferenceTestEnvironment.h"
#include "RclFixtures.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(CRCLFileTest, ReadsItemsAndFramesUntilAnItemWhoseFramesDoNotFit) {
    CRCLFile file;
    EXPECT_TRUE(file.readData(test::rclWithOneItemThatDoesNotFit().bytes()));
    const auto& items = file.recalcData();
    // The image has three items, but the third points at offset 100000, far past the end, so two
    // remain.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].code(), "00700");
    ASSERT_EQ(items[0].recalFrame.size(), 2u);
    const auto& frame = items[0].recalFrame[0];
    EXPECT_EQ(frame.method, 1);
    EXPECT_FLOAT_EQ(frame.param1, 0.5f);
    EXPECT_FLOAT_EQ(frame.param2, 2.0f);
    EXPECT_EQ(frame.FromDate, 20200101);
    EXPECT_EQ(frame.ToDate, 20200630);
    EXPECT_EQ(frame.SeqNo, 1);
    // The flag word is 0x0001: bit 0 is PriceFlag and bit 1 is VolumeFlag. The second item's frame
    // has 0x0002 and shows the opposite.
    EXPECT_EQ(frame.PriceFlag, 1);
    EXPECT_EQ(frame.VolumeFlag, 0);
    EXPECT_EQ(frame.Reserve2, "AB");
    EXPECT_EQ(items[0].recalFrame[1].Reserve2, "XYZ");
    EXPECT_EQ(items[1].code(), "00005");
    EXPECT_EQ(items[1].recalFrame[0].VolumeFlag, 1);
}

TEST(CRCLFileTest, UnpacksAndPacksTheFlagWord) {
    const auto bytes = test::rclWithOneItemThatDoesNotFit().bytes();
    CRCLFile file;
    file.readData(bytes);
    const auto& frame = file.recalcData()[0].recalFrame[1];
    // The word 0x0007 splits into 1, 1 and the remaining bits shifted down, which leaves Reserve
    // at 1.
    EXPECT_EQ(frame.PriceFlag, 1);
    EXPECT_EQ(frame.VolumeFlag, 1);
    EXPECT_EQ(frame.Reserve, 1);
    // The frames lie behind the three 20-byte items.
    const size_t second = 256 + 3 * 20 + 30;
    const auto packed = frame.getRecalcFrame();
    EXPECT_TRUE(
        std::equal(packed.begin(), packed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(second)));
}

TEST(CRCLFileTest, AnswersTheEdgeCasesOfTheTable) {
    struct Case {
        const char* name;
        fixtures::FixtureData bytes;
        bool result;
        size_t items;
    };
    using W = fixtures::RclFileWriter;
    W empty;
    W thirty;
    // 30 / 20 is one item; the odd ten bytes are ignored. The image ends at 256 + 20 = 276, so
    // cutting it to 275 below leaves the table one byte short.
    thirty.tableLength = 30;
    thirty.items.push_back(W::Item{"00001", {}, 0, 256});
    W negative;
    negative.tableLength = -40;
    W atEnd;
    // Offset 276 equals the file size, which is allowed for zero frames. At 277 the item is
    // dropped even though it has nothing to read.
    atEnd.items.push_back(W::Item{"00001", {}, 0, 276});
    W pastEnd;
    pastEnd.items.push_back(W::Item{"00001", {}, 0, 277});
    W overflow;
    // 0xFFFFFFF0 + 65535 * 30 = 4296933330, more than 32 bits hold, so the end of the frames has
    // to be worked out in a wider type.
    overflow.items.push_back(W::Item{"00001", {}, 0xFFFF, 0xFFFFFFF0u});
    auto shortTable = thirty.bytes();
    shortTable.resize(275);
    const std::vector<Case> cases = {
        {"no table", empty.bytes(), true, 0},
        {"table length 30 is one item", thirty.bytes(), true, 1},
        {"table cut short", shortTable, false, 0},
        {"negative table length", negative.bytes(), true, 0},
        {"no frames at the very end", atEnd.bytes(), true, 1},
        {"no frames past the end", pastEnd.bytes(), true, 0},
        {"offset and count beyond 32 bits", overflow.bytes(), true, 0},
        {"shorter than the headers", fixtures::FixtureData(255, 0), false, 0},
    };
    for (const auto& c : cases) {
        CRCLFile file;
        EXPECT_EQ(file.readData(c.bytes), c.result) << c.name;
        EXPECT_EQ(file.recalcData().size(), c.items) << c.name;
    }
}

TEST(CRCLFileTest, AFailedReadingKeepsTheList) {
    CRCLFile file;
    file.readData(test::rclWithOneItemThatDoesNotFit().bytes());
    // 100 bytes are fewer than the headers need. The reading stops before the list is touched, so
    // callers keep the earlier items.
    EXPECT_FALSE(file.readData(fixtures::FixtureData(100, 0)));
    EXPECT_EQ(file.recalcData().size(), 2u);
}

TEST(CRCLFileTest, ReadsFromAPath) {
    test::ReferenceTestEnvironment environment;
    const auto path = environment.folder("bin") / "hkstock.rcl";
    test::ReferenceTestEnvironment::writeFile(path, test::rclWithOneItemThatDoesNotFit().bytes());
    CRCLFile file;
    EXPECT_TRUE(file.readFileFromPath(path));
    EXPECT_EQ(file.recalcData().size(), 2u);
    EXPECT_FALSE(file.readFileFromPath(environment.folder("bin") / "missing.rcl"));
    EXPECT_FALSE(file.readFileFromPath(""));
}

}  // namespace
}  // namespace kq
