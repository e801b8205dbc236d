#include "features/navigation/core/KQHistorySearchedManager.h"

#include "foundation/FileManager.h"
#include "platform/Log.h"

#include <filesystem>
#include <utility>

namespace kq {

namespace {

// Closes the connection when an operation ends, whichever way it leaves.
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

KQHistorySearchedManager::KQHistorySearchedManager() : KQHistorySearchedManager(dataBasePath()) {}

KQHistorySearchedManager::KQHistorySearchedManager(std::string path) : m_path(std::move(path)) {
    initDataBase();
}

std::string KQHistorySearchedManager::dataBasePath() {
    return (std::filesystem::path(FileManager::cachePath()) / kDatabaseFileName).string();
}

bool KQHistorySearchedManager::open() {
    // The cache folder may not exist yet on a first start.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    Error error;
    if (!m_database.open(m_path, &error)) {
        KQ_LOG_WARN("The search history cannot be opened: {}", error.description);
        return false;
    }
    return true;
}

void KQHistorySearchedManager::initDataBase() {
    if (!open()) {
        return;
    }
    CloseOnExit close(m_database);
    m_database.exec(kCreateTable);
}

bool KQHistorySearchedManager::saveStockCode(std::string_view code) {
    if (code.empty() || !open()) {
        return false;
    }
    CloseOnExit close(m_database);
    Database::Transaction transaction(m_database);
    if (!transaction.isActive()) {
        return false;
    }
    // A code saved again is written as a new row that keeps its first date: the newest row id then belongs to
    // the newest pick, which settles the order of picks made within the same second.
    std::optional<std::string> createDate;
    bool known = false;
    auto existing = m_database.query(
        "select createDate from HistorySearchedRecords where stockCode==? "
        "order by createDate limit 1",
        {code});
    if (existing.step()) {
        known = true;
        createDate = existing.optionalStringForColumn(0);
    }
    existing = Statement();
    // The dates of the user's own search history keep the machine's zone: they only order the records.
    if (known) {
        if (!m_database.execute("delete from HistorySearchedRecords where stockCode==?", {code}) ||
            !m_database.execute("insert into HistorySearchedRecords(stockCode, "
                                "createDate, updateDate) "
                                "values(?,?,datetime('now', 'localtime'))",
                                {code, createDate})) {
            return false;
        }
    } else if (!m_database.execute("insert into HistorySearchedRecords(stockCode, createDate, "
                                   "updateDate) "
                                   "values(?,datetime('now', 'localtime'),datetime('now', "
                                   "'localtime'))",
                                   {code})) {
        return false;
    }
    return transaction.commit();
}

bool KQHistorySearchedManager::deleteAll() {
    if (!open()) {
        return false;
    }
    CloseOnExit close(m_database);
    return m_database.execute("delete from HistorySearchedRecords");
}

std::optional<std::vector<std::string>> KQHistorySearchedManager::queryAllStockCode() {
    if (!open()) {
        return std::nullopt;
    }
    CloseOnExit close(m_database);
    std::vector<std::string> codes;
    auto rows = m_database.query(
        "select stockCode from HistorySearchedRecords "
        "order by updateDate desc, id desc");
    while (rows.step()) {
        codes.push_back(rows.stringForColumn(0));
    }
    return codes;
}

}  // namespace kq
