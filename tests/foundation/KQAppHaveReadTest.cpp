/*
 * Checks a small key-value store in an SQLite table that holds one row per key and user, where a
 * null user stands for the whole installation. Tests write through KQAppHaveRead and read back
 * either through it or through rows(), which looks at the file with a command-line shell and turns
 * to Database when that gives no answer. Cache and data folders point into a temporary directory,
 * and the shared FileManager and default store are reset before each test, so each one starts with
 * its own file.
 */
#include <gtest/gtest.h>

#include "foundation/FileManager.h"
#include "foundation/KQAppHaveRead.h"
#include "platform/Database.h"
#include "platform/StandardPaths.h"
#include "support/TestSupport.h"

#include <fstream>
#include <thread>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

// The command-line shell that inspects the file from outside the process: sqlcipher (installed with the
// build dependencies; it opens plain files too), else sqlite3. Empty when neither is installed.
std::string sqlShell() {
    for (const char* shell : {"sqlcipher", "sqlite3"}) {
        if (test::runCommand(std::string("command -v ") + shell + " >/dev/null 2>&1") == 0) {
            return shell;
        }
    }
    return {};
}

// Runs `sql` on the file through the shell: rows as lines, columns joined by "|", null as "NULL".
std::optional<std::string> shellQuery(const std::string& path, const std::string& sql) {
    const std::string shell = sqlShell();
    if (shell.empty()) {
        return std::nullopt;
    }
    std::string output;
    // The path stands in single quotes and the SQL in double quotes, so a query may contain 'text'
    // but no double quotes, dollar signs or backticks. The separator and the null text are the
    // ones wrapperQuery produces.
    const int status = test::runCommand(
        shell + " -batch -nullvalue NULL -separator '|' '" + path + "' \"" + sql + "\"", &output);
    // A shell that fails is treated like a missing one, and rows() then reads the file through
    // Database.
    if (status != 0) {
        return std::nullopt;
    }
    return output;
}

// The same rows read through our own wrapper, for machines without a shell.
std::string wrapperQuery(const std::string& path, const std::string& sql) {
    Database db;
    if (!db.open(path)) {
        // Returned as text, so the caller's comparison fails and shows the reason.
        return "cannot open";
    }
    Statement statement = db.query(sql);
    std::string out;
    while (statement.step()) {
        for (int column = 0; column < statement.columnCount(); ++column) {
            if (column > 0) out += "|";
            const auto value = statement.optionalStringForColumn(column);
            // A stored text "NULL" would look the same as a real null here, as it does in the
            // shell's output.
            out += value.value_or("NULL");
        }
        out += "\n";
    }
    return out;
}

// Both ways give the same layout, for example "u1|A|3|m" and a line break, so expected strings
// need not know which one ran.
std::string rows(const std::string& path, const std::string& sql) {
    if (auto output = shellQuery(path, sql)) {
        return *output;
    }
    return wrapperQuery(path, sql);
}

class KQAppHaveReadTest : public testing::Test {
protected:
    // The environment variables are already set when this runs, as members are constructed first.
    // The FileManager is made anew before the default store is reset, so that the store opens
    // under this test's folders.
    void SetUp() override {
        FileManager::resetManagerForTesting();
        FileManager::manager();
        KQAppHaveRead::resetDefaultReadForTesting();
    }

    std::string databasePath() const {
        return (m_dir / "data" / StandardPaths::applicationId() / "AppDatabase.db").string();
    }

    // Has to be declared before the two variables, whose initialisers build their paths from it.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
};

TEST_F(KQAppHaveReadTest, SchemaAndOneRowPerKeyAndUser) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    EXPECT_EQ(store.path(), databasePath());
    ASSERT_TRUE(fs::exists(databasePath()));

    // Nine saves for three owners of key A must end as three rows with the value "3". The table
    // definition has no UNIQUE constraint on user and key, so it is the store's own code that
    // keeps to one row, including for the null user.
    for (const char* value : {"1", "2", "3"}) {
        EXPECT_TRUE(store.saveToUserID("u1", "A", value, "m"));
        EXPECT_TRUE(store.saveWithKey("A", value));
        EXPECT_TRUE(store.saveToUserID("u2", "A", value));
    }
    EXPECT_TRUE(store.saveWithKey("B", "YES", "42"));

    if (sqlShell().empty()) {
        std::cout
            << "[ NOTE     ] no sqlcipher or sqlite3 shell installed: reading the file through Database\n";
    } else {
        std::cout << "[ NOTE     ] inspecting the file with " << sqlShell() << "\n";
    }
    // SQLite keeps the CREATE statement as it was written, so even a change in spacing fails here.
    EXPECT_EQ(rows(databasePath(), "SELECT sql FROM sqlite_master WHERE name = 'AppHaveRead'"),
              "CREATE TABLE AppHaveRead (id INTEGER PRIMARY KEY AUTOINCREMENT, userID TEXT, "
              "strKey TEXT NOT NULL, strValue TEXT, mark TEXT)\n");
    EXPECT_EQ(rows(databasePath(), "PRAGMA table_info(AppHaveRead)"),
              "0|id|INTEGER|0|NULL|1\n"
              "1|userID|TEXT|0|NULL|0\n"
              "2|strKey|TEXT|1|NULL|0\n"
              "3|strValue|TEXT|0|NULL|0\n"
              "4|mark|TEXT|0|NULL|0\n");
    // Ordering by id makes the result repeatable: the owners appear in the order in which they
    // were saved.
    EXPECT_EQ(rows(databasePath(), "SELECT userID, strKey, strValue, mark FROM AppHaveRead ORDER BY id"),
              "u1|A|3|m\n"
              "NULL|A|3|NULL\n"
              "u2|A|3|NULL\n"
              "NULL|B|YES|42\n");
}

TEST_F(KQAppHaveReadTest, InstallationWideAndPerUserRowsStayApart) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    ASSERT_TRUE(store.saveToUserID("u1", "A", "user"));
    ASSERT_TRUE(store.saveWithKey("A", "everyone"));
    EXPECT_EQ(store.objectForKey("A"), "everyone");
    EXPECT_EQ(store.objectForKey("A", "u1"), "user");
    // There is no fallback from a user to the installation-wide row: u2 finds nothing although
    // "everyone" is stored.
    EXPECT_EQ(store.objectForKey("A", "u2"), std::nullopt);

    ASSERT_TRUE(store.removeObjectForKey("A", "u1"));
    EXPECT_EQ(store.objectForKey("A", "u1"), std::nullopt);
    EXPECT_EQ(store.objectForKey("A"), "everyone");

    ASSERT_TRUE(store.saveToUserID("u1", "A", "again"));
    // Without a user only the null row is removed, and the row of u1 stays.
    ASSERT_TRUE(store.removeObjectForKey("A"));
    EXPECT_EQ(store.objectForKey("A"), std::nullopt);
    EXPECT_EQ(store.objectForKey("A", "u1"), "again");
    // Removing a key that does not exist counts as success, since the wanted state is already
    // there.
    EXPECT_TRUE(store.removeObjectForKey("nothing-there"));
}

TEST_F(KQAppHaveReadTest, MarksAndNullValues) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    ASSERT_TRUE(store.saveToUserID("u1", "kDaylive", "3", "20240101"));
    auto model = store.modelForKey("kDaylive", "u1");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->stringValue, "3");
    EXPECT_EQ(model->markValue, "20240101");

    // Saving without a mark clears it.
    ASSERT_TRUE(store.saveToUserID("u1", "kDaylive", "4"));
    model = store.modelForKey("kDaylive", "u1");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->stringValue, "4");
    EXPECT_EQ(model->markValue, std::nullopt);

    // A null value reads as nothing, even with a mark.
    ASSERT_TRUE(store.saveWithKey("kLastBul", std::nullopt, "bulletin-7"));
    EXPECT_EQ(store.modelForKey("kLastBul"), std::nullopt);
    EXPECT_EQ(store.objectForKey("kLastBul"), std::nullopt);

    // An empty value and an empty mark are values, not absence.
    ASSERT_TRUE(store.saveWithKey("empty", "", ""));
    model = store.modelForKey("empty");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->stringValue, "");
    EXPECT_EQ(model->markValue, "");
}

TEST_F(KQAppHaveReadTest, EmptyKeyFailsWithoutTouchingTheFile) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    EXPECT_FALSE(store.saveToUserID("u1", "", "v", "m"));
    EXPECT_FALSE(store.saveWithKey("", "v"));
    EXPECT_FALSE(store.removeObjectForKey(""));
    EXPECT_FALSE(store.removeObjectForKey("", "u1"));
    EXPECT_EQ(store.modelForKey(""), std::nullopt);
    EXPECT_EQ(store.objectForKey("", "u1"), std::nullopt);
    // Counted in the file itself, so a row written under an empty key would show even if the store
    // refused to read it.
    EXPECT_EQ(rows(databasePath(), "SELECT COUNT(*) FROM AppHaveRead"), "0\n");
}

TEST_F(KQAppHaveReadTest, TextIsStoredAsGiven) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    // Quotes, a semicolon and a comment mark would break or change a statement put together from
    // text. They come back unchanged only if they are handled as data in user, key, value and
    // mark.
    const std::string tricky = "it's \"quoted\"; DROP TABLE AppHaveRead; -- 行情";
    ASSERT_TRUE(store.saveToUserID(tricky, tricky, tricky, tricky));
    EXPECT_EQ(store.objectForKey(tricky, tricky), tricky);
    EXPECT_EQ(store.modelForKey(tricky, tricky)->markValue, tricky);
}

TEST_F(KQAppHaveReadTest, UnopenableFileFailsQuietly) {
    // A plain file in the place of the parent folder makes opening fail whatever rights the test
    // runs with.
    std::ofstream(m_dir / "blocker") << "a file where a folder should be";
    KQAppHaveRead store((m_dir / "blocker/AppDatabase.db").string());
    EXPECT_FALSE(store.saveWithKey("A", "v"));
    EXPECT_FALSE(store.removeObjectForKey("A"));
    EXPECT_EQ(store.objectForKey("A"), std::nullopt);
}

TEST_F(KQAppHaveReadTest, MissingTableFailsTheStatements) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    {
        // The inner scope ends this second connection before the store is used again.
        Database db;
        ASSERT_TRUE(db.open(databasePath()));
        ASSERT_TRUE(db.exec("DROP TABLE AppHaveRead"));
    }
    // The table is not created again on demand, so the calls report failure and the read finds
    // nothing.
    EXPECT_FALSE(store.saveWithKey("A", "v"));
    EXPECT_EQ(store.objectForKey("A"), std::nullopt);
    EXPECT_FALSE(store.removeObjectForKey("A"));
}

TEST_F(KQAppHaveReadTest, ManyThreadsKeepOneRowPerKey) {
    KQAppHaveRead& store = KQAppHaveRead::defaultRead();
    constexpr int kThreads = 6;
    constexpr int kRounds = 10;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it. Each thread counts
        // only in its own element, so the counters need no lock.
        threads.emplace_back([&store, &failures, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::string value = std::to_string(t) + ":" + std::to_string(round);
                if (!store.saveWithKey("shared", value)) ++failures[t];
                // Six threads share two users: 0, 2 and 4 write for u0, and 1, 3 and 5 for u1.
                if (!store.saveToUserID("u" + std::to_string(t % 2), "shared", value)) ++failures[t];
                // This thread has just saved the key, so it must be found even while another
                // thread is replacing the value.
                if (!store.objectForKey("shared")) ++failures[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    // Of 120 saves three rows remain, one per owner. A lookup and an insert that were not kept
    // together could leave duplicates. SQLite sorts null first.
    EXPECT_EQ(
        rows(databasePath(), "SELECT userID, COUNT(*) FROM AppHaveRead GROUP BY userID ORDER BY userID"),
        "NULL|1\nu0|1\nu1|1\n");
}

TEST_F(KQAppHaveReadTest, RowsSurviveANewStoreOnTheSameFile) {
    ASSERT_TRUE(KQAppHaveRead::defaultRead().saveWithKey("kBidAskDangwei", "10"));
    // A second store opened while the default one still exists, so the value must already be in
    // the file and not only in memory.
    KQAppHaveRead other(databasePath());
    EXPECT_EQ(other.objectForKey("kBidAskDangwei"), "10");
}

}  // namespace
}  // namespace kq
