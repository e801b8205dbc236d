/*
 * Drives the search-history store against a real database file and checks both what the store
 * reports and what the table holds. The fixture gives each test its own folder object and reaches
 * the file through a second connection, to read the stored rows or to plant rows with chosen
 * dates. Constructing a store creates the table, so a store comes before any planted or directly
 * read row. The tests cover the order of the list, repeated codes, clearing, several stores on one
 * file and a file that cannot be opened.
 */
#include "features/navigation/core/KQHistorySearchedManager.h"

#include "platform/Database.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

class KQHistorySearchedManagerTest : public ::testing::Test {
protected:
    std::string path() const { return (m_dir / "AppCache.db").string(); }

    // The stored rows as (code, createDate, updateDate), in id order, read past the store.
    std::vector<std::array<std::string, 3>> rows() const {
        Database db;
        // EXPECT, since a fatal ASSERT returns without a value and so compiles only in functions
        // returning void.
        EXPECT_TRUE(db.open(path()));
        std::vector<std::array<std::string, 3>> found;
        auto statement = db.query(
            "select stockCode, createDate, updateDate from HistorySearchedRecords "
            "order by id");
        while (statement.step()) {
            found.push_back(
                {statement.stringForColumn(0), statement.stringForColumn(1), statement.stringForColumn(2)});
        }
        return found;
    }

    // Rows written as another program or an older run left them, with given dates.
    void insert(const std::string& code, const std::string& created, const std::string& updated) const {
        Database db;
        // A fatal failure here leaves this helper only; the calling test runs on.
        ASSERT_TRUE(db.open(path()));
        ASSERT_TRUE(
            db.execute("insert into HistorySearchedRecords(stockCode, createDate, updateDate) "
                       "values(?,?,?)",
                       {code, created, updated}));
    }

    test::TempDir m_dir;
};

TEST_F(KQHistorySearchedManagerTest, TheCommandLineToolShowsTheTableAsCreated) {
    KQHistorySearchedManager store(path());
    std::string output;
    // With stderr folded into the pipe, the shell's message about a missing tool lands in the
    // output searched below.
    const std::string command = "sqlcipher '" + path() + "' .schema 2>&1";
    // The deleter closes the pipe on every way out, the skip included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    // A line longer than 511 characters arrives in pieces, which appending joins again.
    while (std::fgets(buffer, sizeof(buffer), pipe.get())) {
        output += buffer;
    }
    if (output.find("not found") != std::string::npos) {
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    }
    // SQLite keeps the statement as written, less its "if not exists".
    EXPECT_NE(output.find("CREATE TABLE HistorySearchedRecords(id integer "
                          "primary key autoincrement, "
                          "stockCode text not null, userID text, identifier "
                          "text, createDate datetime, "
                          "updateDate datetime, mark text, extra text);"),
              std::string::npos)
        << output;
}

TEST_F(KQHistorySearchedManagerTest, SavesOneRowPerCodeNewestFirst) {
    struct Case {
        const char* name;
        Codes saves;
        Codes listed;
    };
    const std::vector<Case> cases = {
        {"nothing saved", {}, {}},
        {"one code", {"E00700"}, {"E00700"}},
        {"two codes, the later first", {"E00700", "B600000"}, {"B600000", "E00700"}},
        {"a code saved again moves to the front", {"E00700", "B600000", "E00700"}, {"E00700", "B600000"}},
        {"saved thrice, listed once", {"E00700", "E00700", "E00700"}, {"E00700"}},
        {"three codes, the middle one again",
         {"A000001", "E00700", "NAAPL", "E00700"},
         {"E00700", "NAAPL", "A000001"}},
        {"prefixed codes are kept as given", {"mktAU_BHP", "E00005"}, {"E00005", "mktAU_BHP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty history. The previous case's store is already destroyed here,
        // and removing a file that does not exist is no error.
        std::filesystem::remove(path());
        KQHistorySearchedManager store(path());
        for (const auto& code : c.saves) {
            EXPECT_TRUE(store.saveStockCode(code));
        }
        // The query yields an optional: a failed one equals no list, not even the empty list of
        // the first case.
        EXPECT_EQ(store.queryAllStockCode(), c.listed);
        // Counted in the table itself: three saves of E00700 must leave one row, not three of
        // which the query hides two.
        EXPECT_EQ(rows().size(), c.listed.size());
    }
}

TEST_F(KQHistorySearchedManagerTest, SavingAgainKeepsTheFirstDate) {
    KQHistorySearchedManager store(path());
    // An old date makes the update visible; two saves in a row could fall in the same second and
    // store equal dates.
    insert("E00700", "2020-01-02 03:04:05", "2020-01-02 03:04:05");
    ASSERT_TRUE(store.saveStockCode("E00700"));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1], "2020-01-02 03:04:05");
    EXPECT_NE(stored[0][2], "2020-01-02 03:04:05");
    // The local time as SQLite writes it: "yyyy-MM-dd HH:mm:ss".
    EXPECT_EQ(stored[0][2].size(), 19u);
}

TEST_F(KQHistorySearchedManagerTest, TiesInTheSameSecondComeNewestFirst) {
    KQHistorySearchedManager store(path());
    const std::string second = "2026-12-17 10:00:00";
    insert("E00700", second, second);
    insert("B600000", second, second);
    insert("NAAPL", "2026-12-17 09:00:00", second);
    insert("A000001", "2026-12-17 09:59:59", "2026-12-17 09:59:59");
    // The ids run 1 to 4 in order of insertion. The first three rows share an updateDate, so the
    // higher id leads: NAAPL 3, B600000 2, E00700 1. A000001 has id 4 but an earlier updateDate
    // and comes last. NAAPL's earlier createDate does not count.
    EXPECT_EQ(store.queryAllStockCode(), (Codes{"NAAPL", "B600000", "E00700", "A000001"}));
    // A code saved again is the newest, whatever the clock says about the others.
    ASSERT_TRUE(store.saveStockCode("A000001"));
    // Both saves may fall in one second, and E00700 was first inserted before A000001, so neither
    // the date nor the original id would be enough to put it in front.
    ASSERT_TRUE(store.saveStockCode("E00700"));
    EXPECT_EQ(store.queryAllStockCode(), (Codes{"E00700", "A000001", "NAAPL", "B600000"}));
}

TEST_F(KQHistorySearchedManagerTest, EmptyCodesAreRefusedAndClearingEmpties) {
    KQHistorySearchedManager store(path());
    EXPECT_FALSE(store.saveStockCode(""));
    EXPECT_EQ(store.queryAllStockCode(), Codes{});
    // Clearing an empty table succeeds too: true does not mean that rows were removed.
    EXPECT_TRUE(store.deleteAll());
    ASSERT_TRUE(store.saveStockCode("E00700"));
    ASSERT_TRUE(store.saveStockCode("E00005"));
    EXPECT_TRUE(store.deleteAll());
    EXPECT_EQ(store.queryAllStockCode(), Codes{});
    ASSERT_TRUE(store.saveStockCode("NAAPL"));
    EXPECT_EQ(store.queryAllStockCode(), Codes{"NAAPL"});
}

TEST_F(KQHistorySearchedManagerTest, StoresOnOneFileSeeEachOther) {
    KQHistorySearchedManager quick(path());
    // The second store finds the table already there and must open it with its rows intact.
    KQHistorySearchedManager field(path());
    ASSERT_TRUE(quick.saveStockCode("E00700"));
    ASSERT_TRUE(field.saveStockCode("mktSG_D05"));
    EXPECT_EQ(quick.queryAllStockCode(), (Codes{"mktSG_D05", "E00700"}));
    // A later run finds the list.
    KQHistorySearchedManager later(path());
    EXPECT_EQ(later.queryAllStockCode(), (Codes{"mktSG_D05", "E00700"}));
}

TEST_F(KQHistorySearchedManagerTest, AFileThatCannotOpenFailsEveryOperation) {
    // A folder where the database should be.
    std::filesystem::create_directories(path());
    // Construction gives no sign of the failure; each later call reports it.
    KQHistorySearchedManager store(path());
    EXPECT_FALSE(store.saveStockCode("E00700"));
    EXPECT_FALSE(store.deleteAll());
    // No value, as opposed to the empty list of a history without entries.
    EXPECT_EQ(store.queryAllStockCode(), std::nullopt);
}

TEST_F(KQHistorySearchedManagerTest, TheDefaultFileLiesInTheCacheFolder) {
    // Set before the path is asked for, which needs no store.
    test::ScopedVariable cache("XDG_CACHE_HOME", (m_dir / "cache").c_str());
    const std::filesystem::path file = KQHistorySearchedManager::dataBasePath();
    EXPECT_EQ(file.filename(), "AppCache.db");
    EXPECT_EQ(file.parent_path().filename(), "Cache");
}

}  // namespace
}  // namespace kq
