/*
 * Feeds small INI texts to the two notice readers and checks the fields they fill. Each text is
 * written to a file in the fixture's temporary directory and read back by path, so real file
 * access is part of the test. Both tests end with a missing file, which must return false and
 * leave the earlier result in place.
 */
#include "features/notices/core/KQServerNotifyReader.h"
#include "features/notices/core/KQSystemNotifyReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kq::test {
namespace {

class NoticeReadersTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const auto path = m_dir / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a reader opens the path. Binary mode keeps "\r\n" exactly as given on every
        // platform.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    TempDir m_dir;
};

TEST_F(NoticeReadersTest, SystemNoticesAreReadInOrderUntilAGapOrAnEmptyTitle) {
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> heads;
    } cases[] = {
        {"1, 2 and 4",
         "[SystemNotify1]\nHead=one\nContext=c1\nExpireDate=20261231\n[SystemNotify2]\nHead=two\n"
         "[SystemNotify4]\nHead=four\n",
         {"one", "two"}},
        {"empty first title", "[SystemNotify1]\nHead=\n[SystemNotify2]\nHead=two\n", {}},
        {"no first section", "[Other]\nHead=x\n", {}},
        {"names without case", "[systemnotify1]\nhead=one\n", {"one"}},
    };
    for (const auto& c : cases) {
        KQSystemNotifyReader reader;
        // Reading succeeds even where no notice is expected: an empty list is not a failure.
        ASSERT_TRUE(reader.readFileAtPath(write("notify.ini", c.file))) << c.name;
        std::vector<std::string> heads;
        for (const auto& model : reader.notifyArray)
            heads.push_back(model.Head);
        EXPECT_EQ(heads, c.heads) << c.name;
    }
    KQSystemNotifyReader reader;
    ASSERT_TRUE(reader.readFileAtPath(write("notify.ini", cases[0].file)));
    EXPECT_EQ(reader.notifyArray[0].section, "SystemNotify1");
    EXPECT_EQ(reader.notifyArray[0].Context, "c1");
    EXPECT_EQ(reader.notifyArray[0].ExpireDate, 20261231);
    EXPECT_FALSE(reader.readFileAtPath((m_dir / "missing.ini").string()));
    EXPECT_EQ(reader.notifyArray.size(), 2u);  // a failed read keeps what was there
}

TEST_F(NoticeReadersTest, TheBulletinWithWindowsLineEnds) {
    KQServerNotifyReader reader;
    // Each value must come back without its "\r"; otherwise ID would be "B7\r" and the comparison
    // would fail.
    ASSERT_TRUE(reader.readFileAtPath(write("bul.ini",
                                            "[LastBul]\r\nID=B7\r\nPublishDate=20261217\r\nHead=Upgrade\r\n"
                                            "Context=tonight\r\n")));
    EXPECT_EQ(reader.ID, "B7");
    EXPECT_EQ(reader.PublishDate, 20261217);
    // The text has no ExpireTime key, and an absent number reads as 0.
    EXPECT_EQ(reader.ExpireTime, 0);
    EXPECT_EQ(reader.Head, "Upgrade");
    EXPECT_EQ(reader.Context, "tonight");
    EXPECT_FALSE(reader.readFileAtPath((m_dir / "missing.ini").string()));
    EXPECT_EQ(reader.ID, "B7");
}

}  // namespace
}  // namespace kq::test
