/*
 * Keeps one SQLite row per user and headline to tell whether it was raised or opened. Each
 * operation opens the database through openMsgState, which also creates the folder and table if
 * needed, so no connection is held between calls. saveToUserID adds a row, haveLookMsgForKey marks
 * it, and msgStateForKey reads it back as 0, 1 or 2.
 */
#include "features/news/core/KQMSGNewsManager.h"

#include "marketdata/messages/quote/KQMSG.h"
#include "platform/Database.h"

#include <filesystem>

namespace kq {
namespace {

constexpr const char* kCreateMsgState =
    "CREATE TABLE if not exists AppMsgState(id integer  primary key autoincrement, userID text not null, "
    "msgID int not null, haveLooked bool default 0, dateIssue int not null)";
constexpr const char* kCountMsg = "select count(*) from AppMsgState where msgID==? and userID==?";
constexpr const char* kPurgeBefore = "delete from AppMsgState where dateIssue < ?";
constexpr const char* kInsertMsg = "insert into AppMsgState(userID, msgID, dateIssue) values(?,?,?)";
constexpr const char* kMarkLooked = "update AppMsgState set haveLooked=? where msgID==? and userID==?";
constexpr const char* kSelectMsg = "select *from AppMsgState where msgID==? and userID==?";

bool openMsgState(const std::string& path, Database& db) {
    std::error_code ignored;
    // A failure here is not reported on its own; it shows when the open below fails.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return db.open(path) && db.exec(kCreateMsgState);
}

}  // namespace

KQMSGNewsManager::KQMSGNewsManager(std::string path) : m_path(std::move(path)) {
    createDataBase();
}

bool KQMSGNewsManager::createDataBase() {
    Database db;
    return openMsgState(m_path, db);
}

bool KQMSGNewsManager::saveToUserID(const std::string& userID, const KQMSG& msg) {
    const KQMSGHead head = msg.getMsg();
    if (head.m_ID == 0 || userID.empty()) {
        return false;
    }
    Database db;
    if (!openMsgState(m_path, db)) {
        return false;
    }
    int64_t count = 0;
    {
        // The inner scope ends the count statement before the delete and insert use the same
        // connection.
        Statement rows = db.query(kCountMsg, {head.m_ID, userID});
        if (rows.step()) {
            count = rows.int64ForColumn(0);
        }
    }
    if (count >= 1) {
        // An existing row counts as success and is left alone, so a headline already opened is not
        // set back to unread.
        return true;
    }
    // The comparison is strict: saving a headline dated 20240106 drops rows of 20240105 but keeps
    // those of its own day.
    db.execute(kPurgeBefore, {head.m_dateIssue});
    return db.execute(kInsertMsg, {userID, head.m_ID, head.m_dateIssue});
}

bool KQMSGNewsManager::haveLookMsgForKey(int32_t msgID, const std::string& userID) {
    if (msgID == 0 || userID.empty()) {
        return false;
    }
    Database db;
    if (!openMsgState(m_path, db)) {
        return false;
    }
    // Only updates, so a headline that was never saved gets no row and stays at 0.
    return db.execute(kMarkLooked, {1, msgID, userID});
}

int16_t KQMSGNewsManager::msgStateForKey(int32_t msgID, const std::string& userID) {
    if (msgID == 0 || userID.empty()) {
        return 0;
    }
    Database db;
    if (!openMsgState(m_path, db)) {
        return 0;
    }
    Statement rows = db.query(kSelectMsg, {msgID, userID});
    if (!rows.step()) {
        return 0;
    }
    return rows.intForColumn(std::string_view("haveLooked")) != 0 ? 2 : 1;
}

}  // namespace kq
