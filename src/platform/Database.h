#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Statement.h"

struct sqlite3;

namespace kq {

// An SQLite connection through the SQLCipher library, with or without a key. Plain files
// ("AppDatabase.db") and encrypted ones ("AccountInfo.db") go through the same wrapper.
// Only libsqlcipher is ever loaded: libsqlite3 or Qt's SQLite driver in the same process
// would clash with its symbols.
//
// Values reach SQL only as bound parameters: execute()/query() take them beside the text.
// Failures fill `error` with domain "SQLite", the extended SQLite result code and message.
//
// Threads: the connection is opened in serialized mode, so SQLite itself never corrupts on
// concurrent calls, but the wrapper's state (open/close, transactions, last error of a
// statement) is not locked: use one Database, and its statements, from one thread at a time.
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file at `path`; an open connection is closed first.
    [[nodiscard]] bool open(const std::string& path, Error* error = nullptr);
    // Opens and applies `key` (an SQLCipher passphrase) before anything reads the file, then
    // proves the key by reading the schema. A wrong key, or a file that is not a database,
    // closes the connection and fails with SQLITE_NOTADB.
    [[nodiscard]] bool openWithKey(const std::string& path, std::string_view key, Error* error = nullptr);
    bool isOpen() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }
    // Statements still alive keep the connection until they go away.
    void close();

    // Runs one or more statements without parameters or results (schema, pragmas).
    bool exec(std::string_view sql, Error* error = nullptr);
    // Prepares one statement; an invalid Statement on failure.
    Statement prepare(std::string_view sql, Error* error = nullptr);
    // Prepares, binds `params` to ?1..?n and runs to completion.
    bool execute(std::string_view sql, std::initializer_list<SqlValue> params = {}, Error* error = nullptr);
    // Prepares and binds `params`; step() the result to read rows.
    Statement query(std::string_view sql, std::initializer_list<SqlValue> params = {},
                    Error* error = nullptr);

    int64_t lastInsertRowId() const;
    // Rows changed by the last insert, update or delete.
    int changes() const;

    [[nodiscard]] bool beginTransaction(Error* error = nullptr);
    [[nodiscard]] bool commit(Error* error = nullptr);
    [[nodiscard]] bool rollback(Error* error = nullptr);
    bool inTransaction() const;

    // Rolls back on destruction unless commit() was called.
    class Transaction {
    public:
        explicit Transaction(Database& db, Error* error = nullptr);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool isActive() const { return m_active; }
        [[nodiscard]] bool commit(Error* error = nullptr);

    private:
        Database& m_db;
        bool m_active = false;
    };

    // Attaches the file at `path` as schema `alias` with its own key; an empty key attaches
    // a plain file. `alias` must be an identifier (letters, digits, '_').
    [[nodiscard]] bool attachWithKey(const std::string& path, std::string_view alias, std::string_view key,
                                     Error* error = nullptr);
    [[nodiscard]] bool detach(std::string_view alias, Error* error = nullptr);
    // Copies the whole main schema and its data into the attached schema `alias`
    // (sqlcipher_export), the way a plain or differently keyed copy is made.
    [[nodiscard]] bool exportTo(std::string_view alias, Error* error = nullptr);
    // Re-encrypts the open, keyed database with `newKey`.
    [[nodiscard]] bool rekey(std::string_view newKey, Error* error = nullptr);

    // Whether the main schema has a table of that name (case-insensitive).
    bool tableExists(std::string_view name) const;
    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);

private:
    bool failNotOpen(Error* error) const;
    bool fail(int rc, Error* error) const;

    sqlite3* m_db = nullptr;
    std::string m_path;
};

}  // namespace kq
