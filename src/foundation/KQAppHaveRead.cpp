#include "foundation/KQAppHaveRead.h"

#include "foundation/FileManager.h"
#include "platform/Log.h"

#include <filesystem>
#include <system_error>

namespace kq {

namespace {

namespace fs = std::filesystem;

// No uniqueness constraint: the store keeps one row per (key, user id) itself, and earlier installations
// made the table this way.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS AppHaveRead (id INTEGER PRIMARY KEY AUTOINCREMENT, userID TEXT, "
    "strKey TEXT NOT NULL, strValue TEXT, mark TEXT)";
// "userID IS ?" matches null to null and a user id to itself, so the two forms of a key never meet.
constexpr std::string_view kCountRows =
    "SELECT COUNT(*) AS n FROM AppHaveRead WHERE strKey = ? AND userID IS ?";
constexpr std::string_view kInsertRow =
    "INSERT INTO AppHaveRead (userID, strKey, strValue, mark) VALUES (?, ?, ?, ?)";
constexpr std::string_view kUpdateRows =
    "UPDATE AppHaveRead SET strValue = ?, mark = ? WHERE strKey = ? AND userID IS ?";
constexpr std::string_view kDeleteRows = "DELETE FROM AppHaveRead WHERE strKey = ? AND userID IS ?";
constexpr std::string_view kSelectRow =
    "SELECT strValue, mark FROM AppHaveRead WHERE strKey = ? AND userID IS ? ORDER BY id LIMIT 1";

// Another process (a second terminal, an inspection tool) may hold the file for a moment.
constexpr int kBusyTimeoutMilliseconds = 2000;

std::string defaultDatabasePath() {
    return (fs::path(FileManager::documentDirectory()) / KQAppHaveRead::kDatabaseFileName).string();
}

// Closes the database when an operation ends, whichever way it ends.
class CloseOnExit {
public:
    explicit CloseOnExit(Database& db) : m_db(db) {}
    ~CloseOnExit() { m_db.close(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    Database& m_db;
};

}  // namespace

KQAppHaveRead& KQAppHaveRead::defaultRead() {
    static KQAppHaveRead store(defaultDatabasePath());
    return store;
}

void KQAppHaveRead::resetDefaultReadForTesting() {
    defaultRead().reroot(defaultDatabasePath());
}

KQAppHaveRead::KQAppHaveRead(std::string path) : m_path(std::move(path)) {
    std::lock_guard lock(m_mutex);
    prepareLocked();
}

void KQAppHaveRead::reroot(std::string path) {
    std::lock_guard lock(m_mutex);
    m_database.close();
    m_path = std::move(path);
    prepareLocked();
}

std::string KQAppHaveRead::path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

bool KQAppHaveRead::openLocked() {
    // The documents folder is normally made at start; making it here keeps the store usable without it.
    std::error_code ec;
    const fs::path parent = fs::path(m_path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
    }
    Error error;
    if (!m_database.open(m_path, &error)) {
        return false;
    }
    m_database.setBusyTimeout(kBusyTimeoutMilliseconds);
    return true;
}

void KQAppHaveRead::prepareLocked() {
    if (!openLocked()) {
        return;
    }
    CloseOnExit closer(m_database);
    Error error;
    if (!m_database.exec(kCreateTable, &error)) {
        KQ_LOG_WARN("cannot create table AppHaveRead: {}", error.description);
    }
}

bool KQAppHaveRead::saveToUserID(std::optional<std::string_view> userID, std::string_view key,
                                 std::optional<std::string_view> value,
                                 std::optional<std::string_view> mark) {
    if (key.empty()) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (!openLocked()) {
        return false;
    }
    CloseOnExit closer(m_database);
    // The count and the write are one transaction, so a second process cannot add a twin row between them.
    Database::Transaction transaction(m_database);
    if (!transaction.isActive()) {
        return false;
    }
    int64_t count = 0;
    {
        Statement statement = m_database.query(kCountRows, {key, userID});
        if (statement.step()) {
            count = statement.int64ForColumn("n");
        }
    }
    const bool written = count == 0 ? m_database.execute(kInsertRow, {userID, key, value, mark})
                                    : m_database.execute(kUpdateRows, {value, mark, key, userID});
    return written && transaction.commit();
}

bool KQAppHaveRead::saveWithKey(std::string_view key, std::optional<std::string_view> value,
                                std::optional<std::string_view> mark) {
    return saveToUserID(std::nullopt, key, value, mark);
}

bool KQAppHaveRead::removeObjectForKey(std::string_view key, std::optional<std::string_view> userID) {
    if (key.empty()) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (!openLocked()) {
        return false;
    }
    CloseOnExit closer(m_database);
    return m_database.execute(kDeleteRows, {key, userID});
}

bool KQAppHaveRead::removeObjectForKey(std::string_view key) {
    return removeObjectForKey(key, std::nullopt);
}

std::optional<KQAppHaveReadModel> KQAppHaveRead::modelForKey(std::string_view key,
                                                             std::optional<std::string_view> userID) {
    if (key.empty()) {
        return std::nullopt;
    }
    std::lock_guard lock(m_mutex);
    if (!openLocked()) {
        return std::nullopt;
    }
    CloseOnExit closer(m_database);
    Statement statement = m_database.query(kSelectRow, {key, userID});
    if (!statement.step()) {
        return std::nullopt;
    }
    auto value = statement.optionalStringForColumn("strValue");
    if (!value) {
        return std::nullopt;
    }
    return KQAppHaveReadModel{std::move(*value), statement.optionalStringForColumn("mark")};
}

std::optional<KQAppHaveReadModel> KQAppHaveRead::modelForKey(std::string_view key) {
    return modelForKey(key, std::nullopt);
}

std::optional<std::string> KQAppHaveRead::objectForKey(std::string_view key,
                                                       std::optional<std::string_view> userID) {
    auto model = modelForKey(key, userID);
    if (!model) {
        return std::nullopt;
    }
    return std::move(model->stringValue);
}

std::optional<std::string> KQAppHaveRead::objectForKey(std::string_view key) {
    return objectForKey(key, std::nullopt);
}

}  // namespace kq
