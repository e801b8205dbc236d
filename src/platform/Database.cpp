#include "platform/Database.h"

#include "platform/Log.h"

// Has to stand before the include, since the header declares sqlite3_key() and sqlite3_rekey()
// only when it is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <array>
#include <utility>

namespace kq {

namespace {

constexpr const char* kDomain = "SQLite";

// Plain ASCII ranges keep the locale out of it. "db_2" passes; "2db" and an empty name do not.
bool isIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return !(name.front() >= '0' && name.front() <= '9');
}

// What SQLCipher 3 writes (its defaults: 1024-byte pages, 64,000 rounds of PBKDF2-HMAC-SHA1 for the key, an
// HMAC-SHA1 on each page), pinned so that a later SQLCipher, whose defaults differ, reads and writes the same
// files. A library ignores the pragmas it does not know: 3.x knows the last three, 4.x all of them (the first
// alone sets the others).
constexpr std::array kCipherSettings = {
    "PRAGMA cipher_compatibility = 3",
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1",
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1",
    "PRAGMA cipher_page_size = 1024",
    "PRAGMA kdf_iter = 64000",
    "PRAGMA cipher_use_hmac = ON",
};

}  // namespace

Database::Database() = default;

Database::~Database() {
    close();
}

// The source is left with a null connection, so its destructor closes nothing.
Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)) {}

Database& Database::operator=(Database&& other) noexcept {
    // Without this test a self-move would close the very connection it is about to keep.
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool Database::failNotOpen(Error* error) const {
    setError(error, kDomain, SQLITE_MISUSE, "database is not open");
    return false;
}

// Returns false so that callers can return its result directly. The connection's own code and
// message say more than `rc`, but they describe its latest call, so this must run before anything
// else uses the connection.
bool Database::fail(int rc, Error* error) const {
    if (m_db) {
        setError(error, kDomain, sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
    } else {
        setError(error, kDomain, rc, sqlite3_errstr(rc));
    }
    return false;
}

bool Database::open(const std::string& path, Error* error) {
    // The previous connection goes first, so it is gone even if the new path fails to open.
    close();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message and
        // still has to be closed, so the text is copied out before that.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        KQ_LOG_WARN("cannot open database {}: {}", path, message);
        setError(error, kDomain, code, message);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    m_db = db;
    m_path = path;
    return true;
}

bool Database::openWithKey(const std::string& path, std::string_view key, Error* error) {
    if (!open(path, error)) return false;
    const int rc = sqlite3_key(m_db, key.data(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) {
        // Must come before close(), which clears the connection the error is read from.
        fail(rc, error);
        close();
        return false;
    }
    // Before the first page is read, which derives the key with them.
    for (const char* setting : kCipherSettings) {
        if (!exec(setting, error)) {
            close();
            return false;
        }
    }
    // The key is only checked when a page is read: read the schema now so that a wrong key
    // fails here rather than at some later statement.
    Error probeError;
    // Uses an error of its own so that the reason can be logged even when the caller passed none.
    Statement probe = prepare("SELECT count(*) FROM sqlite_master", &probeError);
    if (!probe.isValid() || !probe.step(&probeError)) {
        KQ_LOG_WARN("cannot read keyed database {}: {}", path, probeError.description);
        if (error) *error = probeError;
        // `probe` may still hold a statement here; the deferred close allows that.
        close();
        return false;
    }
    return true;
}

void Database::close() {
    if (m_db) {
        // _v2 defers the release while statements are still alive instead of failing.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

bool Database::exec(std::string_view sql, Error* error) {
    if (!m_db) return failNotOpen(error);
    // sqlite3_exec() needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite, so it is used first and freed after; freeing null
        // does nothing.
        setError(error, kDomain, sqlite3_extended_errcode(m_db), message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

Statement Database::prepare(std::string_view sql, Error* error) {
    if (!m_db) {
        failNotOpen(error);
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    // Text that is empty or only a comment compiles with SQLITE_OK but yields no statement, hence
    // the second test. Only the first statement in the text is compiled.
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK) {
            setError(error, kDomain, SQLITE_MISUSE, "no statement in the text");
        } else {
            fail(rc, error);
        }
        return {};
    }
    return Statement(m_db, stmt);
}

Statement Database::query(std::string_view sql, std::initializer_list<SqlValue> params, Error* error) {
    Statement statement = prepare(sql, error);
    // A failed bind also returns an invalid statement, so callers need to check only isValid().
    if (!statement.isValid() || !statement.bindAll(params, error)) return {};
    return statement;
}

bool Database::execute(std::string_view sql, std::initializer_list<SqlValue> params, Error* error) {
    Statement statement = query(sql, params, error);
    return statement.isValid() && statement.execute(error);
}

int64_t Database::lastInsertRowId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool Database::beginTransaction(Error* error) {
    return exec("BEGIN", error);
}

bool Database::commit(Error* error) {
    return exec("COMMIT", error);
}

bool Database::rollback(Error* error) {
    return exec("ROLLBACK", error);
}

bool Database::inTransaction() const {
    // Autocommit is off from BEGIN until COMMIT or ROLLBACK, and SQLite turns it back on when an
    // error makes it roll back by itself.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

Database::Transaction::Transaction(Database& db, Error* error) : m_db(db) {
    // SQLite does not nest BEGIN, so this fails inside an open transaction. The object then stays
    // inactive, and its destructor leaves the outer transaction alone.
    m_active = m_db.beginTransaction(error);
}

Database::Transaction::~Transaction() {
    // A failed statement may already have ended the transaction: roll back only what is open.
    Error error;
    if (m_active && m_db.inTransaction() && !m_db.rollback(&error)) {
        KQ_LOG_WARN("cannot roll back {}: {}", m_db.path(), error.description);
    }
}

bool Database::Transaction::commit(Error* error) {
    if (!m_active) {
        setError(error, kDomain, SQLITE_MISUSE, "no transaction to commit");
        return false;
    }
    m_active = false;
    return m_db.commit(error);
}

bool Database::attachWithKey(const std::string& path, std::string_view alias, std::string_view key,
                             Error* error) {
    if (!isIdentifier(alias)) {
        setError(error, kDomain, SQLITE_MISUSE, "invalid schema name");
        return false;
    }
    // All three values are bound, so quotes in a path or key need no escaping.
    return execute("ATTACH DATABASE ? AS ? KEY ?", {path, alias, key}, error);
}

bool Database::detach(std::string_view alias, Error* error) {
    return execute("DETACH DATABASE ?", {alias}, error);
}

bool Database::exportTo(std::string_view alias, Error* error) {
    if (!isIdentifier(alias)) {
        setError(error, kDomain, SQLITE_MISUSE, "invalid schema name");
        return false;
    }
    // Copies the main database into the schema `alias`, which must already be attached, for
    // instance by attachWithKey().
    return execute("SELECT sqlcipher_export(?)", {alias}, error);
}

bool Database::rekey(std::string_view newKey, Error* error) {
    if (!m_db) return failNotOpen(error);
    const int rc = sqlite3_rekey(m_db, newKey.data(), static_cast<int>(newKey.size()));
    return rc == SQLITE_OK || fail(rc, error);
}

// Any failure also gives false, so false alone does not prove that the table is absent. Letter
// case is ignored for ASCII: "Users" finds "users". Views do not count.
bool Database::tableExists(std::string_view name) const {
    if (!m_db) return false;
    sqlite3_stmt* stmt = nullptr;
    static constexpr std::string_view kSql =
        "SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?1)";
    if (sqlite3_prepare_v2(m_db, kSql.data(), static_cast<int>(kSql.size()), &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    Statement statement(m_db, stmt);
    return statement.bindText(1, name) && statement.step();
}

void Database::setBusyTimeout(int milliseconds) {
    // The timeout belongs to the connection, so it has to be set again after each open().
    if (m_db) sqlite3_busy_timeout(m_db, milliseconds);
}

}  // namespace kq
