/*
 * Wraps one prepared SQLite statement: values are bound, step() or execute() runs it, and the
 * column getters read the current row. The object owns the statement handle and finalizes it, but
 * only borrows the connection, which it needs for error details. Calls on an object without a
 * handle are harmless: binding and running report SQLITE_MISUSE, reading gives defaults.
 * Parameters count from 1 and columns from 0, and access by name resolves to an index first.
 */
#include "platform/Statement.h"

// Has to come before the include: SQLCipher's header declares its key functions only when this is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace kq {

namespace {

constexpr const char* kDomain = "SQLite";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// non-ASCII bytes are where char is signed.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

Statement::Statement() = default;

// Takes over `stmt`, which must not be finalized elsewhere. `db` must stay open for as long as the
// statement is used.
Statement::Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}

Statement::~Statement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

// Nulls the source's handles, so its destructor does not finalize the statement a second time.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_columnNames(std::move(other.m_columnNames)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this check a self-move would finalize the very handle it goes on to keep.
    if (this != &other) {
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_columnNames = std::move(other.m_columnNames);
    }
    return *this;
}

std::string Statement::sql() const {
    const char* text = m_stmt ? sqlite3_sql(m_stmt) : nullptr;
    return text ? text : "";
}

// Describes the failure from the result code alone, not from the connection, so it also works when
// there is no statement or connection to ask.
bool Statement::checkBind(int rc, int index, Error* error) const {
    if (rc == SQLITE_OK) return true;
    const char* message = rc == SQLITE_RANGE ? "parameter index out of range" : sqlite3_errstr(rc);
    setError(error, kDomain, rc, "bind parameter " + std::to_string(index) + ": " + message);
    return false;
}

bool Statement::bindInt(int index, int value, Error* error) {
    return bindInt64(index, value, error);
}

bool Statement::bindInt64(int index, int64_t value, Error* error) {
    if (!m_stmt) return checkBind(SQLITE_MISUSE, index, error);
    return checkBind(sqlite3_bind_int64(m_stmt, index, value), index, error);
}

bool Statement::bindDouble(int index, double value, Error* error) {
    if (!m_stmt) return checkBind(SQLITE_MISUSE, index, error);
    return checkBind(sqlite3_bind_double(m_stmt, index, value), index, error);
}

bool Statement::bindText(int index, std::string_view value, Error* error) {
    if (!m_stmt) return checkBind(SQLITE_MISUSE, index, error);
    // A null data pointer would bind NULL; an empty text must stay an empty text.
    const char* data = value.data() ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may point at a
    // temporary.
    return checkBind(sqlite3_bind_text64(m_stmt, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
                     index, error);
}

bool Statement::bindBlob(int index, ByteView value, Error* error) {
    if (!m_stmt) return checkBind(SQLITE_MISUSE, index, error);
    // An empty view may have a null data pointer, which SQLite would bind as NULL. A zero-length
    // zeroblob keeps an empty blob distinct from NULL.
    if (value.empty()) return checkBind(sqlite3_bind_zeroblob(m_stmt, index, 0), index, error);
    return checkBind(sqlite3_bind_blob64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT), index,
                     error);
}

bool Statement::bindNull(int index, Error* error) {
    if (!m_stmt) return checkBind(SQLITE_MISUSE, index, error);
    return checkBind(sqlite3_bind_null(m_stmt, index), index, error);
}

// Picks the typed bind from the alternative the value holds. The last branch takes whatever is
// left as a blob, so a new alternative in SqlValue needs a branch of its own above it.
bool Statement::bind(int index, const SqlValue& value, Error* error) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return bindNull(index, error);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return bindInt64(index, v, error);
            } else if constexpr (std::is_same_v<T, double>) {
                return bindDouble(index, v, error);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return bindText(index, v, error);
            } else {
                return bindBlob(index, v, error);
            }
        },
        value.storage());
}

// Returns 0 for "not found", which is free because SQLite numbers parameters from 1.
int Statement::parameterIndex(std::string_view name) const {
    if (!m_stmt || name.empty()) return 0;
    // A name that carries its prefix is looked up exactly as given, including the numbered form
    // "?3".
    if (name.front() == ':' || name.front() == '@' || name.front() == '$' || name.front() == '?') {
        return sqlite3_bind_parameter_index(m_stmt, std::string(name).c_str());
    }
    // A bare name tries the prefixes in this order and the first hit wins: with "a = $id AND b =
    // @id", "id" finds "@id", index 2.
    for (char prefix : {':', '@', '$'}) {
        const std::string full = prefix + std::string(name);
        if (int index = sqlite3_bind_parameter_index(m_stmt, full.c_str()); index > 0) return index;
    }
    return 0;
}

bool Statement::bind(std::string_view name, const SqlValue& value, Error* error) {
    const int index = parameterIndex(name);
    if (index == 0) {
        setError(error, kDomain, SQLITE_RANGE, "no parameter named " + std::string(name));
        return false;
    }
    return bind(index, value, error);
}

// Binds by position from 1 and stops at the first failure, leaving the earlier values bound. A
// list that is too long fails with SQLITE_RANGE; parameters beyond a short list keep what they
// had.
bool Statement::bindAll(std::initializer_list<SqlValue> values, Error* error) {
    int index = 1;
    for (const SqlValue& value : values) {
        if (!bind(index++, value, error)) return false;
    }
    return true;
}

int Statement::parameterCount() const {
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

// False means either no more rows or a failure, and `error` is written only for the failure. A
// loop over rows has to look at it afterwards to tell the two apart.
bool Statement::step(Error* error) {
    if (!m_stmt) {
        setError(error, kDomain, SQLITE_MISUSE, "statement was not prepared");
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // Read straight after the failed step, because the next call on the same connection may
        // replace the code and message.
        setError(error, kDomain, sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
    }
    return false;
}

bool Statement::execute(Error* error) {
    if (!m_stmt) {
        setError(error, kDomain, SQLITE_MISUSE, "statement was not prepared");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        setError(error, kDomain, sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

// Needed before binding again: SQLite refuses new values on a statement that has been stepped and
// not reset. The old bindings survive. The ignored result only repeats the last step's error.
void Statement::reset() {
    if (m_stmt) sqlite3_reset(m_stmt);
}

// Sets the parameters back to NULL, which reset() does not do.
void Statement::clearBindings() {
    if (m_stmt) sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

std::string Statement::columnName(int column) const {
    const char* name = validColumn(column) ? sqlite3_column_name(m_stmt, column) : nullptr;
    return name ? name : "";
}

// Compares without regard to case and gives -1 for an unknown name. When columns share a name the
// first wins: "SELECT a.id, b.id" normally yields 0 for "id".
int Statement::columnIndex(std::string_view name) const {
    if (!m_stmt) return -1;
    // The lower-cased names are built at the first lookup and kept across rows and resets, so
    // reading many rows by name does not ask SQLite for them each time.
    if (m_columnNames.empty()) {
        const int count = columnCount();
        m_columnNames.reserve(count);
        for (int i = 0; i < count; ++i) m_columnNames.push_back(lowerAscii(columnName(i)));
    }
    const std::string wanted = lowerAscii(name);
    const auto it = std::find(m_columnNames.begin(), m_columnNames.end(), wanted);
    return it == m_columnNames.end() ? -1 : static_cast<int>(it - m_columnNames.begin());
}

// Guards the getters, since SQLite leaves the result of an out-of-range column undefined. It also
// turns the -1 of an unknown name into their defaults.
bool Statement::validColumn(int column) const {
    return m_stmt && column >= 0 && column < sqlite3_column_count(m_stmt);
}

// A column that does not exist counts as NULL.
bool Statement::columnIsNull(int column) const {
    return !validColumn(column) || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// NULL also reads as 0; columnIsNull() tells them apart. Larger values keep only their low 32
// bits, so 4294967297 reads as 1 and needs int64ForColumn().
int Statement::intForColumn(int column) const {
    return validColumn(column) ? sqlite3_column_int(m_stmt, column) : 0;
}

int64_t Statement::int64ForColumn(int column) const {
    return validColumn(column) ? sqlite3_column_int64(m_stmt, column) : 0;
}

double Statement::doubleForColumn(int column) const {
    return validColumn(column) ? sqlite3_column_double(m_stmt, column) : 0.0;
}

// Merges NULL and empty text; optionalStringForColumn() keeps them distinct.
std::string Statement::stringForColumn(int column) const {
    return optionalStringForColumn(column).value_or(std::string());
}

std::optional<std::string> Statement::optionalStringForColumn(int column) const {
    // The type is checked before the text is fetched, because fetching may convert the value and
    // the type is undefined after that.
    if (columnIsNull(column)) return std::nullopt;
    const auto* text = sqlite3_column_text(m_stmt, column);
    // Asked after the text, so it measures the converted form: an integer 42 gives "42" and size
    // 2. Using the size also keeps text with embedded zero bytes whole.
    const int size = sqlite3_column_bytes(m_stmt, column);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

Bytes Statement::blobForColumn(int column) const {
    if (columnIsNull(column)) return {};
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    if (!data || size <= 0) return {};
    // Copied because SQLite's pointer is good only until the next step, reset or conversion of the
    // column.
    return Bytes(data, data + size);
}

// The by-name getters, this one and those below, go through columnIndex(), so a misspelt name
// reads as NULL, zero or empty and raises no error.
bool Statement::columnIsNull(std::string_view name) const {
    return columnIsNull(columnIndex(name));
}

int Statement::intForColumn(std::string_view name) const {
    return intForColumn(columnIndex(name));
}

int64_t Statement::int64ForColumn(std::string_view name) const {
    return int64ForColumn(columnIndex(name));
}

double Statement::doubleForColumn(std::string_view name) const {
    return doubleForColumn(columnIndex(name));
}

std::string Statement::stringForColumn(std::string_view name) const {
    return stringForColumn(columnIndex(name));
}

std::optional<std::string> Statement::optionalStringForColumn(std::string_view name) const {
    return optionalStringForColumn(columnIndex(name));
}

Bytes Statement::blobForColumn(std::string_view name) const {
    return blobForColumn(columnIndex(name));
}

}  // namespace kq
