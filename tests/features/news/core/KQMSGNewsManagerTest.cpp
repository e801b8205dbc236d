/*
 * Checks a store that keeps one row per user and headline in a database file, with the state 0 for
 * unknown, 1 for saved and 2 for read. Saving creates the row, marking raises its state, and
 * saving a headline of a later day clears the older days for all users.
 */
#include "features/news/core/KQMSGNewsManager.h"

#include "NewsTestRecords.h"
#include "platform/Database.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class KQMSGNewsManagerTest : public ::testing::Test {
protected:
    // Counts the rows of all users through a second connection to the store's file, so it sees
    // what was written to disk. It gives -1 if the query yields no row.
    int64_t rowCount() {
        Database db;
        EXPECT_TRUE(db.open((m_dir / "Cache" / "AppCache.db").string()));
        Statement rows = db.query("select count(*) from AppMsgState");
        return rows.step() ? rows.int64ForColumn(0) : -1;
    }

    test::TempDir m_dir;
    KQMSGNewsManager m_store{(m_dir / "Cache" / "AppCache.db").string()};
};

TEST_F(KQMSGNewsManagerTest, SavesOnceReadsAndMarks) {
    const auto record = test::headline(11);
    EXPECT_EQ(m_store.msgStateForKey(11, "u1"), 0);
    EXPECT_TRUE(m_store.saveToUserID("u1", *record));
    // Saving again succeeds but adds no second row, so a feed may save the same headline each time
    // it is listed.
    EXPECT_TRUE(m_store.saveToUserID("u1", *record));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(m_store.msgStateForKey(11, "u1"), 1);
    EXPECT_TRUE(m_store.saveToUserID("u2", *record));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(m_store.haveLookMsgForKey(11, "u1"));
    EXPECT_EQ(m_store.msgStateForKey(11, "u1"), 2);
    EXPECT_EQ(m_store.msgStateForKey(11, "u2"), 1);
    // Marking one without a row runs and leaves it unknown.
    EXPECT_TRUE(m_store.haveLookMsgForKey(12, "u1"));
    EXPECT_EQ(m_store.msgStateForKey(12, "u1"), 0);
}

TEST_F(KQMSGNewsManagerTest, RefusesIdZeroAndEmptyUser) {
    EXPECT_FALSE(m_store.saveToUserID("u1", *test::headline(0)));
    EXPECT_FALSE(m_store.saveToUserID("", *test::headline(5)));
    EXPECT_EQ(m_store.msgStateForKey(0, "u1"), 0);
    EXPECT_EQ(m_store.msgStateForKey(5, ""), 0);
    // Id 0 is refused outright, unlike the unknown id 12 above, whose marking reports success.
    EXPECT_FALSE(m_store.haveLookMsgForKey(0, "u1"));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(KQMSGNewsManagerTest, ALaterDayDropsEveryUsersEarlierRows) {
    ASSERT_TRUE(m_store.saveToUserID("u1", *test::headline(1, "h", 20261219)));
    ASSERT_TRUE(m_store.saveToUserID("u2", *test::headline(2, "h", 20261219)));
    // An earlier day removes nothing newer than itself.
    ASSERT_TRUE(m_store.saveToUserID("u1", *test::headline(3, "h", 20261218)));
    EXPECT_EQ(rowCount(), 3);
    ASSERT_TRUE(m_store.saveToUserID("u2", *test::headline(4, "h", 20261221)));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(m_store.msgStateForKey(1, "u1"), 0);
    EXPECT_EQ(m_store.msgStateForKey(4, "u2"), 1);
}

TEST_F(KQMSGNewsManagerTest, AFileThatCannotOpenGivesZero) {
    // A plain file stands where the path needs a folder, so the database cannot be created; saving
    // reports false and the state reads as unknown.
    test::writeFile(m_dir / "file", "not a folder");
    KQMSGNewsManager broken((m_dir / "file" / "AppCache.db").string());
    EXPECT_FALSE(broken.saveToUserID("u1", *test::headline(1)));
    EXPECT_EQ(broken.msgStateForKey(1, "u1"), 0);
}

}  // namespace
}  // namespace kq
