#pragma once

#include "platform/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The securities the user picked from a stock search, newest first, one row per code, in the table
// HistorySearchedRecords of the plain database "AppCache.db" in the cache folder. Every search that offers
// the history keeps its own store; all of them work on the same file, so a code saved through one search is
// listed by the others. The history is the machine account's, not the signed-in user's.
//
// The connection is opened and closed around every operation, so no store keeps the file locked between
// operations. Main thread only.
class KQHistorySearchedManager {
public:
    static constexpr std::string_view kDatabaseFileName = "AppCache.db";
    static constexpr std::string_view kTableName = "HistorySearchedRecords";
    static constexpr std::string_view kCreateTable =
        "CREATE TABLE if not exists HistorySearchedRecords(id integer primary "
        "key autoincrement, stockCode "
        "text not null, userID text, identifier text, createDate datetime, "
        "updateDate datetime, mark text, "
        "extra text)";

    // The store on dataBasePath(); creates the table when the file opens.
    KQHistorySearchedManager();
    // The store on the database file at `path`.
    explicit KQHistorySearchedManager(std::string path);
    KQHistorySearchedManager(const KQHistorySearchedManager&) = delete;
    KQHistorySearchedManager& operator=(const KQHistorySearchedManager&) = delete;

    // "AppCache.db" in the cache folder.
    static std::string dataBasePath();
    const std::string& path() const { return m_path; }

    // Records that `code` was just picked: the code moves to the front of the list, keeping the date it was
    // first saved. False for an empty code (the file is not opened) and when the file or a statement fails.
    bool saveStockCode(std::string_view code);
    // Empties the table; true also when it was empty.
    bool deleteAll();
    // Every saved code, newest first; codes saved within the same second come back in the order they were
    // saved, newest first. Empty for an empty table; nothing when the file does not open.
    std::optional<std::vector<std::string>> queryAllStockCode();

private:
    void initDataBase();
    bool open();

    std::string m_path;
    Database m_database;
};

}  // namespace kq
