#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kq {

// One value bound to a statement parameter. Converts implicitly from the usual C++ types so
// that `db.execute("... where org=? and type=?", {org, type})` reads naturally; an empty
// optional or nullptr binds NULL.
class SqlValue {
public:
    using Storage = std::variant<std::monostate, int64_t, double, std::string, Bytes>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template <std::integral T>
    SqlValue(T v) : m_value(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    SqlValue(T v) : m_value(static_cast<double>(v)) {}
    SqlValue(const char* text) {
        if (text) m_value = std::string(text);
    }
    SqlValue(std::string_view text) : m_value(std::string(text)) {}
    SqlValue(std::string text) : m_value(std::move(text)) {}
    SqlValue(Bytes blob) : m_value(std::move(blob)) {}
    SqlValue(ByteView blob) : m_value(Bytes(blob.begin(), blob.end())) {}
    template <typename T>
    SqlValue(const std::optional<T>& v) {
        if (v) *this = SqlValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    const Storage& storage() const { return m_value; }

private:
    Storage m_value;
};

// A prepared statement. Made by Database::prepare(); an invalid (default) statement fails
// every call. Parameter indices start at 1 as in SQLite; column indices start at 0. Column
// names are matched case-insensitively; an unknown name reads as NULL.
//
// A statement may outlive close() of its database: the connection is released only when
// its last statement is finalized. It belongs to the thread that uses its database.
class Statement {
public:
    Statement();
    Statement(sqlite3* db, sqlite3_stmt* stmt);
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    std::string sql() const;

    bool bindInt(int index, int value, Error* error = nullptr);
    bool bindInt64(int index, int64_t value, Error* error = nullptr);
    bool bindDouble(int index, double value, Error* error = nullptr);
    bool bindText(int index, std::string_view value, Error* error = nullptr);
    bool bindBlob(int index, ByteView value, Error* error = nullptr);
    bool bindNull(int index, Error* error = nullptr);
    bool bind(int index, const SqlValue& value, Error* error = nullptr);
    // `name` with its prefix (":org", "@org", "$org") or without it (then ':', '@' and '$'
    // are tried in that order).
    bool bind(std::string_view name, const SqlValue& value, Error* error = nullptr);
    // Binds the values to parameters 1..n.
    bool bindAll(std::initializer_list<SqlValue> values, Error* error = nullptr);
    int parameterCount() const;
    // 1-based index of a named parameter, 0 when there is none.
    int parameterIndex(std::string_view name) const;

    // True when a row is ready to read; false when the statement is done or failed
    // (then `error` is filled).
    bool step(Error* error = nullptr);
    // Runs to completion, ignoring rows; true when it finished without an error.
    bool execute(Error* error = nullptr);
    // Makes the statement ready to run again; bindings stay unless cleared.
    void reset();
    void clearBindings();

    int columnCount() const;
    std::string columnName(int column) const;
    // 0-based index of the column, -1 when there is none.
    int columnIndex(std::string_view name) const;

    bool columnIsNull(int column) const;
    int intForColumn(int column) const;
    int64_t int64ForColumn(int column) const;
    double doubleForColumn(int column) const;
    // NULL reads as an empty text; use optionalStringForColumn() where absence matters.
    std::string stringForColumn(int column) const;
    std::optional<std::string> optionalStringForColumn(int column) const;
    Bytes blobForColumn(int column) const;

    bool columnIsNull(std::string_view name) const;
    int intForColumn(std::string_view name) const;
    int64_t int64ForColumn(std::string_view name) const;
    double doubleForColumn(std::string_view name) const;
    std::string stringForColumn(std::string_view name) const;
    std::optional<std::string> optionalStringForColumn(std::string_view name) const;
    Bytes blobForColumn(std::string_view name) const;

private:
    bool checkBind(int rc, int index, Error* error) const;
    bool validColumn(int column) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    // Lower-cased column names, filled on the first lookup by name.
    mutable std::vector<std::string> m_columnNames;
};

}  // namespace kq
