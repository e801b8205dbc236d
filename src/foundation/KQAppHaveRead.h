#pragma once

#include "platform/Database.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One value read from the flag store.
struct KQAppHaveReadModel {
    std::string stringValue;
    std::optional<std::string> markValue;
};

// Small persistent flags: "shown already", "chosen tab", "last bulletin", under text keys, either for one
// user or for the whole installation, each with an optional mark beside the value. Kept in the plain
// (unencrypted) database "AppDatabase.db" in the documents folder, table AppHaveRead, one row per
// (key, user id): saving updates a matching row instead of adding one. A row with a user id and an
// installation-wide row (null user id) of the same key never match each other.
//
// An absent user id selects the installation-wide rows. An empty key fails every operation at once.
// The database is opened and closed around every operation, so other processes and tools see each
// change at once. Safe from any thread: operations on one store run one at a time.
class KQAppHaveRead {
public:
    static constexpr std::string_view kDatabaseFileName = "AppDatabase.db";
    static constexpr std::string_view kTableName = "AppHaveRead";

    // The shared store on "AppDatabase.db" in the documents folder; the first call creates the table.
    static KQAppHaveRead& defaultRead();
    // Tests: points the shared store at the documents folder of this moment and prepares it again.
    static void resetDefaultReadForTesting();

    // A store on the database file at `path`; prepares it (creates the table when missing).
    explicit KQAppHaveRead(std::string path);
    KQAppHaveRead(const KQAppHaveRead&) = delete;
    KQAppHaveRead& operator=(const KQAppHaveRead&) = delete;

    std::string path() const;

    // Inserts or updates the (user id, key) row; an absent value or mark is stored as null (an existing
    // mark is cleared). True when the statement succeeded.
    bool saveToUserID(std::optional<std::string_view> userID, std::string_view key,
                      std::optional<std::string_view> value,
                      std::optional<std::string_view> mark = std::nullopt);
    bool saveWithKey(std::string_view key, std::optional<std::string_view> value,
                     std::optional<std::string_view> mark = std::nullopt);

    // Deletes every row of the key for that user id (the installation-wide rows when absent).
    bool removeObjectForKey(std::string_view key, std::optional<std::string_view> userID);
    bool removeObjectForKey(std::string_view key);

    // The first matching row; nothing when there is none, its value is null, or the database fails.
    std::optional<KQAppHaveReadModel> modelForKey(std::string_view key,
                                                  std::optional<std::string_view> userID);
    std::optional<KQAppHaveReadModel> modelForKey(std::string_view key);
    std::optional<std::string> objectForKey(std::string_view key, std::optional<std::string_view> userID);
    std::optional<std::string> objectForKey(std::string_view key);

private:
    // Opens the file, creates the table when missing and closes it again. Caller holds m_mutex.
    void prepareLocked();
    bool openLocked();
    void reroot(std::string path);

    mutable std::mutex m_mutex;
    std::string m_path;   // guarded by m_mutex
    Database m_database;  // guarded by m_mutex; open only during an operation
};

}  // namespace kq
