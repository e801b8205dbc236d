/*
 * Checks Database and Statement on top of SQLCipher: binding and reading values, transactions,
 * errors, and files protected by a key. The plain tests share a fixture that opens a new database
 * with one table, while the keyed tests open their own connections, since the key is given at the
 * open. Encryption is judged from outside by the first 16 bytes of the file, and a key by whether
 * an account can be read back with it. The last test changes defaults that hold for the whole
 * process and has to restore them.
 */
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace kq {
namespace {

constexpr int kSqliteError = 1;
constexpr int kSqliteNotADatabase = 26;
// An extended SQLite code: the low byte is the general constraint error 19, and the detail 5 sits
// above it, so the value is 19 + 1280 = 1299.
constexpr int kSqliteConstraintNotNull = 19 | (5 << 8);

// A key of the shape the account store uses.
constexpr std::string_view kKey = "k123456789...";
constexpr std::string_view kOtherKey = "z987654321...";

// Gives fewer than 16 bytes for a short file and an empty string for one that cannot be opened, as
// the result is cut to what was read.
std::string fileHeader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(16, '\0');
    in.read(header.data(), 16);
    header.resize(static_cast<size_t>(in.gcount()));
    return header;
}

// The magic is 16 bytes including its final NUL. Building a string from the literal stops before
// that NUL, so it is appended.
const std::string kPlainMagic = std::string("SQLite format 3") + '\0';

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // rely on an open database and its table.
        ASSERT_TRUE(m_db.open((m_dir / "AppDatabase.db").string()));
        ASSERT_TRUE(
            m_db.exec("CREATE TABLE IF NOT EXISTS AppHaveRead(id integer primary key autoincrement, "
                      "userID text, strKey text not null, strValue text, mark text)"));
    }

    // A failed query gives -1, which cannot be confused with an empty table. SQL cannot bind a
    // table name as a parameter, so it is joined into the text and must be a fixed name.
    int rowCount(const char* table = "AppHaveRead") {
        Statement s = m_db.prepare(std::string("SELECT count(*) AS n FROM ") + table);
        return s.step() ? s.intForColumn("n") : -1;
    }

    // Declared before the database, so it is destroyed after it: the connection is gone before its
    // folder is.
    test::TempDir m_dir;
    Database m_db;
};

TEST_F(DatabaseTest, IsSqlCipher) {
    // Proves the process talks to libsqlcipher, not a plain SQLite that would ignore keys.
    Statement s = m_db.prepare("PRAGMA cipher_version");
    ASSERT_TRUE(s.step());
    EXPECT_FALSE(s.stringForColumn(0).empty());
}

TEST_F(DatabaseTest, BoundValuesRoundTripAndReadByColumnName) {
    // Pasted into the SQL text, this would end the string and drop the table. Bound as a value, it
    // has to come back unchanged, with the table still there.
    const std::string quoted = "it's \"quoted\"'); DROP TABLE AppHaveRead; --";
    const std::string chinese = "港股通今日额度";
    Error error;
    ASSERT_TRUE(m_db.execute("INSERT INTO AppHaveRead(userID, strKey, strValue, mark) VALUES(?,?,?,?)",
                             {"u1", "kDaylive", quoted, chinese}, &error))
        << error.description;
    EXPECT_EQ(m_db.lastInsertRowId(), 1);
    EXPECT_EQ(m_db.changes(), 1);
    // Both nullptr and an empty optional are stored as NULL, while an optional with a value stores
    // that value.
    ASSERT_TRUE(
        m_db.execute("INSERT INTO AppHaveRead(userID, strKey, strValue, mark) VALUES(?,?,?,?)",
                     {nullptr, "kLastBul", std::optional<std::string>(), std::optional<std::string>("9")}));
    EXPECT_EQ(m_db.lastInsertRowId(), 2);

    Statement s =
        m_db.query("SELECT * FROM AppHaveRead WHERE strKey=? AND userID=?", {"kDaylive", "u1"}, &error);
    ASSERT_TRUE(s.isValid()) << error.description;
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.stringForColumn("strValue"), quoted);
    EXPECT_EQ(s.stringForColumn("MARK"), chinese);  // names match case-insensitively
    EXPECT_EQ(s.int64ForColumn("id"), 1);
    // An unknown column name reads as NULL and is no error, so a misspelt name goes unnoticed by
    // the caller.
    EXPECT_TRUE(s.columnIsNull("noSuchColumn"));
    // Columns count from 0: id, userID, strKey.
    EXPECT_EQ(s.columnIndex("strKey"), 2);
    // step returns false at the end of the rows as well as on failure; the error object tells the
    // two apart.
    EXPECT_FALSE(s.step(&error));
    EXPECT_FALSE(error.isSet());

    // NULL is distinct from an empty text.
    s = m_db.query("SELECT userID, strValue, mark FROM AppHaveRead WHERE userID IS NULL AND strKey=?",
                   {"kLastBul"});
    ASSERT_TRUE(s.step());
    EXPECT_TRUE(s.columnIsNull("userID"));
    EXPECT_TRUE(s.columnIsNull(1));
    EXPECT_EQ(s.optionalStringForColumn("strValue"), std::nullopt);
    EXPECT_EQ(s.optionalStringForColumn("mark"), std::optional<std::string>("9"));
    EXPECT_TRUE(m_db.tableExists("AppHaveRead"));
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(DatabaseTest, EveryValueKindBindsByIndexAndByName) {
    ASSERT_TRUE(m_db.exec("CREATE TABLE v(i integer, big integer, d real, t text, b blob, n text)"));
    // SQLite accepts all three prefixes for named parameters and numbers them from 1 in order of
    // appearance, so :i is 1 and :n is 6.
    Statement insert = m_db.prepare("INSERT INTO v VALUES(:i, @big, $d, :t, :b, :n)");
    ASSERT_TRUE(insert.isValid());
    EXPECT_EQ(insert.parameterCount(), 6);
    // Zero bytes at the start and the end would be lost if the blob were handled as a C string.
    const Bytes blob{0x00, 0xff, 0x10, 0x00};
    EXPECT_TRUE(insert.bindInt(1, -7));
    // The name works without its prefix, here for @big, and with it, as in the next line. The
    // value is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // return 9007199254740992.
    EXPECT_TRUE(insert.bind("big", int64_t{9007199254740993}));
    EXPECT_TRUE(insert.bind("$d", 2.5));
    EXPECT_TRUE(insert.bind(":t", ""));
    EXPECT_TRUE(insert.bindBlob(insert.parameterIndex("b"), blob));
    EXPECT_TRUE(insert.bindNull(6));
    Error error;
    EXPECT_FALSE(insert.bind("missing", 1, &error));
    // One past the last of the six parameters.
    EXPECT_FALSE(insert.bindInt(7, 1, &error));
    EXPECT_TRUE(error.isSet());
    ASSERT_TRUE(insert.execute(&error)) << error.description;

    // A prepared statement runs again with new values after reset.
    insert.reset();
    insert.clearBindings();
    EXPECT_TRUE(insert.bindAll({1, 2, 3.0, "三", Bytes{}, "n"}));
    ASSERT_TRUE(insert.execute());

    Statement s = m_db.prepare("SELECT * FROM v ORDER BY rowid");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.intForColumn("i"), -7);
    EXPECT_EQ(s.int64ForColumn("big"), 9007199254740993);
    EXPECT_DOUBLE_EQ(s.doubleForColumn("d"), 2.5);
    EXPECT_FALSE(s.columnIsNull("t"));  // an empty text is not NULL
    EXPECT_EQ(s.stringForColumn("t"), "");
    EXPECT_EQ(s.blobForColumn("b"), blob);
    EXPECT_TRUE(s.columnIsNull("n"));
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.stringForColumn("t"), "三");
    EXPECT_TRUE(s.blobForColumn("b").empty());
    EXPECT_FALSE(s.step());
}

TEST_F(DatabaseTest, TransactionsRollBackAndCommit) {
    {
        Database::Transaction transaction(m_db);
        ASSERT_TRUE(transaction.isActive());
        // The transaction belongs to the connection, so statements run directly on m_db take part
        // in it.
        EXPECT_TRUE(m_db.inTransaction());
        ASSERT_TRUE(m_db.execute("INSERT INTO AppHaveRead(strKey) VALUES(?)", {"dropped"}));
        // No commit: leaving the scope rolls back.
    }
    EXPECT_FALSE(m_db.inTransaction());
    EXPECT_EQ(rowCount(), 0);

    {
        Database::Transaction transaction(m_db);
        ASSERT_TRUE(m_db.execute("INSERT INTO AppHaveRead(strKey) VALUES(?)", {"kept"}));
        ASSERT_TRUE(transaction.commit());
        // The first commit ended the transaction, so there is nothing left to commit; the row
        // count below shows that the row stayed.
        EXPECT_FALSE(transaction.commit());
    }
    EXPECT_EQ(rowCount(), 1);

    ASSERT_TRUE(m_db.beginTransaction());
    ASSERT_TRUE(m_db.execute("DELETE FROM AppHaveRead"));
    // Inside its own transaction the connection already sees the deletion; the rollback then
    // brings the row back.
    EXPECT_EQ(rowCount(), 0);
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DatabaseTest, ErrorsCarryCodeAndMessage) {
    Error error;
    EXPECT_FALSE(m_db.prepare("SELEKT 1", &error).isValid());
    EXPECT_EQ(error.domain, "SQLite");
    EXPECT_EQ(error.code, kSqliteError);
    EXPECT_NE(error.description.find("syntax error"), std::string::npos);

    error.clear();
    // A null bound to the "not null" column passes the preparation and fails only when the
    // statement runs, with the extended code.
    EXPECT_FALSE(m_db.execute("INSERT INTO AppHaveRead(strKey) VALUES(?)", {nullptr}, &error));
    EXPECT_EQ(error.code, kSqliteConstraintNotNull);
    EXPECT_NE(error.description.find("NOT NULL"), std::string::npos);

    error.clear();
    // The table exists since SetUp, and this statement lacks IF NOT EXISTS.
    EXPECT_FALSE(m_db.exec("CREATE TABLE AppHaveRead(x)", &error));
    EXPECT_NE(error.description.find("already exists"), std::string::npos);

    m_db.close();
    EXPECT_FALSE(m_db.isOpen());
    // After close, calls report failure through their usual return values.
    EXPECT_FALSE(m_db.execute("SELECT 1", {}, &error));
    EXPECT_FALSE(m_db.tableExists("AppHaveRead"));

    Database elsewhere;
    error.clear();
    // SQLite creates a missing database file but not the folders above it.
    EXPECT_FALSE(elsewhere.open((m_dir / "no" / "such" / "folder.db").string(), &error));
    EXPECT_TRUE(error.isSet());
}

TEST_F(DatabaseTest, StatementMayOutliveItsDatabase) {
    ASSERT_TRUE(m_db.execute("INSERT INTO AppHaveRead(strKey) VALUES(?)", {"a"}));
    Statement s = m_db.prepare("SELECT strKey FROM AppHaveRead");
    ASSERT_TRUE(s.step());
    // The statement is still on a row at this point, and that row has to stay readable.
    m_db.close();
    EXPECT_EQ(s.stringForColumn(0), "a");
    // The connection is released when `s` goes away; the file can be opened again meanwhile.
    Database again;
    EXPECT_TRUE(again.open((m_dir / "AppDatabase.db").string()));
}

class EncryptedDatabaseTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (m_dir / name).string(); }

    void writeAccounts(const std::string& file, std::string_view key) {
        Database db;
        Error error;
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and meets the failure in its own checks.
        ASSERT_TRUE(db.openWithKey(file, key, &error)) << error.description;
        ASSERT_TRUE(
            db.exec("CREATE TABLE if not exists accountInfo(id integer  primary key autoincrement, "
                    "org text not null, account text not null, password text, createDate datetime, "
                    "updateDate datetime, type char(1) not null default 0)"));
        // The row carries the org and type that readAccount filters by, so changes to either have
        // to be made in both places.
        ASSERT_TRUE(
            db.execute("insert into accountInfo(org, account, password, createDate, updateDate, type) "
                       "values(?,?,?,datetime('now', 'localtime'),datetime('now', 'localtime'),?)",
                       {"KTH", "张三", "c2VjcmV0", 0}));
    }

    // The accounts of `file` read with `key`, or "" when it cannot be opened.
    std::string readAccount(const std::string& file, std::string_view key, Error* error = nullptr) {
        Database db;
        // An empty result can also mean that the query failed or found no row, so tests that
        // expect a wrong key check the error code too.
        if (!db.openWithKey(file, key, error)) return "";
        Statement s = db.query("select account from accountInfo where org==? and type==?", {"KTH", 0}, error);
        return s.step(error) ? s.stringForColumn("account") : "";
    }

    test::TempDir m_dir;
};

TEST_F(EncryptedDatabaseTest, KeyProtectsTheFile) {
    const std::string file = path("AccountInfo.db");
    writeAccounts(file, kKey);
    EXPECT_NE(fileHeader(file), kPlainMagic);
    // An empty header would also differ from the plain magic, so the length shows that something
    // was written.
    EXPECT_EQ(fileHeader(file).size(), 16u);

    Error error;
    Database wrong;
    // SQLCipher accepts any key and notices a wrong one only when it reads a page. The error at
    // this point therefore means that openWithKey reads from the file before it reports success.
    EXPECT_FALSE(wrong.openWithKey(file, kOtherKey, &error));
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_EQ(error.code, kSqliteNotADatabase);

    // Opened without a key the file opens, but no statement can read it.
    Database keyless;
    ASSERT_TRUE(keyless.open(file));
    error.clear();
    EXPECT_FALSE(keyless.prepare("SELECT * FROM accountInfo", &error).isValid());
    EXPECT_EQ(error.code, kSqliteNotADatabase);

    EXPECT_EQ(readAccount(file, kKey), "张三");
}

TEST_F(EncryptedDatabaseTest, AttachAndExportMakeAnEncryptedCopy) {
    // A plain database exported into a keyed copy.
    const std::string plain = path("AppDatabase.db");
    {
        Database db;
        ASSERT_TRUE(db.open(plain));
        ASSERT_TRUE(db.exec("CREATE TABLE accountInfo(org text, account text, type integer)"));
        ASSERT_TRUE(db.execute("INSERT INTO accountInfo VALUES(?,?,?)", {"KTH", "李四", 0}));
        Error error;
        // The order matters: the target has to be attached under a name before the export can
        // write to it, and detaching then releases the finished copy.
        ASSERT_TRUE(db.attachWithKey(path("AccountInfo2.db"), "encrypted", kKey, &error))
            << error.description;
        ASSERT_TRUE(db.exportTo("encrypted", &error)) << error.description;
        ASSERT_TRUE(db.detach("encrypted", &error)) << error.description;
        // A schema name that is not a plain identifier is refused.
        EXPECT_FALSE(db.attachWithKey(path("x.db"), "bad name'); --", kKey, &error));
    }
    // The export leaves its source as it was: the original is still a plain file.
    EXPECT_EQ(fileHeader(plain), kPlainMagic);
    EXPECT_NE(fileHeader(path("AccountInfo2.db")), kPlainMagic);
    EXPECT_EQ(readAccount(path("AccountInfo2.db"), kKey), "李四");

    // And back: a keyed database exported into a plain copy (empty key).
    const std::string keyed = path("AccountInfo.db");
    writeAccounts(keyed, kKey);
    {
        Database db;
        ASSERT_TRUE(db.openWithKey(keyed, kKey));
        ASSERT_TRUE(db.attachWithKey(path("plain.db"), "plaintext", ""));
        // There is no detach this time; leaving the scope ends the connection, and the attached
        // file with it, before the header is read.
        ASSERT_TRUE(db.exportTo("plaintext"));
    }
    EXPECT_EQ(fileHeader(path("plain.db")), kPlainMagic);
    Database copy;
    ASSERT_TRUE(copy.open(path("plain.db")));
    Statement s = copy.prepare("SELECT account FROM accountInfo");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.stringForColumn("account"), "张三");
}

TEST_F(EncryptedDatabaseTest, RekeyReplacesTheKey) {
    const std::string file = path("AccountInfo.db");
    writeAccounts(file, kKey);
    {
        Database db;
        // The file has to be opened with its present key first, as rekeying reads each page with
        // the old key and writes it with the new one.
        ASSERT_TRUE(db.openWithKey(file, kKey));
        Error error;
        ASSERT_TRUE(db.rekey(kOtherKey, &error)) << error.description;
    }
    Error error;
    // The connection that changed the key is closed by now, so both reads start from what is in
    // the file.
    EXPECT_EQ(readAccount(file, kKey, &error), "");
    EXPECT_EQ(error.code, kSqliteNotADatabase);
    EXPECT_EQ(readAccount(file, kOtherKey), "张三");
}

// The saved-accounts database as the terminal writes it today (fixtures/cipher/make_account_info.sh), opened
// by this library as it is and with the process-wide defaults a later SQLCipher brought (4096-byte pages,
// 256,000 rounds): the settings pinned at the open read it either way.
TEST(CipherFormatTest, TodaysAccountsDatabaseOpensWhateverTheLibrarysDefaults) {
    struct Case {
        const char* name;
        int defaultPageSize;
        int defaultKdfIter;
    };
    const std::filesystem::path fixture =
        test::sourceFile(__FILE__).parent_path() / "fixtures" / "cipher" / "AccountInfo.db";
    // The first row matches the settings the file was made with; the second differs in both, so it
    // fails if the open relies on defaults.
    for (const Case& c :
         {Case{"this library's defaults", 1024, 64000}, Case{"a later library's", 4096, 256000}}) {
        test::TempDir dir;
        const std::string file = (dir / "AccountInfo.db").string();
        // Works on a copy, so that opening the database cannot alter the fixture.
        std::filesystem::copy_file(fixture, file);
        // A second connection sets the defaults, because they apply to databases opened later in
        // the process. They must be in place before the open below.
        Database settings;
        ASSERT_TRUE(settings.open((dir / "settings.db").string()));
        ASSERT_TRUE(settings.exec("PRAGMA cipher_default_page_size = " + std::to_string(c.defaultPageSize)));
        ASSERT_TRUE(settings.exec("PRAGMA cipher_default_kdf_iter = " + std::to_string(c.defaultKdfIter)));

        Database db;
        Error error;
        // The result is kept and not asserted yet. The fixture was written with kKey, so changing
        // that constant calls for a new fixture.
        const bool opened = db.openWithKey(file, kKey, &error);
        // The defaults are the process's: back to this library's before any check can end the test.
        ASSERT_TRUE(settings.exec("PRAGMA cipher_default_page_size = 1024"));
        ASSERT_TRUE(settings.exec("PRAGMA cipher_default_kdf_iter = 64000"));
        ASSERT_TRUE(opened) << c.name << ": " << error.description;
        Statement s =
            db.query("select account, password from accountInfo where org==? and type==?", {"KTH", 0});
        ASSERT_TRUE(s.step()) << c.name;
        EXPECT_EQ(s.stringForColumn("account"), "张三") << c.name;
        EXPECT_EQ(s.stringForColumn("password"), "c2VjcmV0") << c.name;
        for (const auto& [pragma, value] :
             {std::pair{"cipher_page_size", 1024}, std::pair{"kdf_iter", 64000}}) {
            // Asks the connection which settings are in force. Both rows expect 1024 and 64000;
            // with the second row's defaults left in effect, this would give 4096 and 256000.
            Statement setting = db.prepare(std::string("PRAGMA ") + pragma);
            ASSERT_TRUE(setting.step()) << pragma;
            EXPECT_EQ(setting.intForColumn(0), value) << c.name << ": " << pragma;
        }
    }
}

}  // namespace
}  // namespace kq
