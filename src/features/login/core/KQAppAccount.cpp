/*
 * Keeps saved log-in accounts in a keyed database file, identified by org, account and type. Each
 * operation takes m_dbMutex and asks connection() for the database, which reuses the open one
 * while the file on disk is still the same and otherwise opens it again with databaseKey().
 * Passwords are encrypted by passwordValue on the way in, and only queryPasswordOfAccount decrypts
 * them on the way out. Failures come back as false or nullopt.
 */
#include "features/login/core/KQAppAccount.h"

#include "features/login/core/LoginSecretKey.h"
#include "foundation/FileManager.h"
#include "foundation/SecurityUtil.h"
#include "platform/Crypto.h"
#include "platform/Database.h"
#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include <sys/stat.h>

namespace kq {

namespace {

constexpr size_t kRandomKeyLength = 24;

// Runs on every open. An existing table is left as it is, so a column changed here does not reach
// files already made. password may be null, which rows without a kept password need. No constraint
// forbids duplicates; saveAccount's count does that work.
constexpr std::string_view kCreateTable =
    "CREATE TABLE if not exists accountInfo(id integer  primary key autoincrement, org text not null, account "
    "text not null, password text, createDate datetime, updateDate datetime, type char(1) not null default 0)";
constexpr std::string_view kCount = "select count(*) from accountInfo where org==? and account==? and type==?";
// The dates keep their milliseconds ("2026-12-20 09:30:05.123", the machine's zone: they are the user's own
// records, only ever sorted and shown to the user, so not the market clock's China time). The text sorts with
// the second-precision dates of older rows. Each save takes a later stamp than the one before in this process,
// so that two saves within one millisecond still list the later one first.
constexpr std::string_view kInsert =
    "insert into accountInfo(org, account, password, createDate, updateDate, type) values(?,?,?,?,?,?)";
// The new values are bound first, then org, account and type. createDate is left alone and keeps
// the time of the first save.
constexpr std::string_view kUpdate =
    "update accountInfo set password=?, updateDate=? where org==? and account==? and type==?";
constexpr std::string_view kDelete = "delete from accountInfo where org==? and account == ? and type==?";
constexpr std::string_view kSelectAccounts =
    "select account from accountInfo where org==? and type==? order by updateDate desc, createDate desc";
constexpr std::string_view kSelectInfos =
    "select * from accountInfo where org==? and type==? order by updateDate desc, createDate desc";
constexpr std::string_view kSelectPassword =
    "select password from accountInfo where org==? and account=? and type==?";

// The device and inode of the file at `path`; nothing when there is none.
std::optional<std::pair<uint64_t, uint64_t>> fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair<uint64_t, uint64_t>(static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino));
}

// Returns the local time as text, always later than the last stamp handed out. If last is 5000 and
// the clock reads 5000, or less after being set back, the result is 5001.
std::string nextStamp() {
    static std::mutex mutex;
    static int64_t last = 0;
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    {
        std::lock_guard lock(mutex);
        ms = std::max(ms, last + 1);
        last = ms;
    }
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // The date part has 19 characters and this adds four: 1500123 ms is second 1500 with ".123".
    // The zero padding keeps the text order equal to the time order within a second.
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(ms % 1000));
    return text;
}

SqlValue passwordValue(const std::optional<std::string>& password, int32_t type) {
    // A broker's trading password is never kept, whatever the caller hands in.
    if (!password || type == KQAppAccount::kTypeBroker) {
        // No password, a broker account and a failed encryption all end as NULL: the row is still
        // written, just without a password.
        return SqlValue(nullptr);
    }
    const auto sealed = KQAppAccount::encryptPassword(password);
    return sealed ? SqlValue(*sealed) : SqlValue(nullptr);
}

}  // namespace

KQAppAccount& KQAppAccount::defaultAccount() {
    // The function-local static runs the block once, even with several threads calling first. A
    // failed first open does no lasting harm, because connection() tries again at the next
    // operation.
    static KQAppAccount* const store = [] {
        static KQAppAccount shared(
            (std::filesystem::path(FileManager::documentDirectory()) / kDatabaseName).string());
        shared.initDataBase();
        return &shared;
    }();
    return *store;
}

KQAppAccount::KQAppAccount(std::string path) : m_path(std::move(path)) {}

KQAppAccount::~KQAppAccount() = default;

// Dropping the connection makes the next operation open the file with the new key. An empty key
// means none is set, and databaseKey() goes back to the key file.
void KQAppAccount::setDatabaseKey(std::string key) {
    {
        std::lock_guard lock(m_keyMutex);
        m_key = std::move(key);
    }
    // m_keyMutex has been released by now. Operations take m_dbMutex first and m_keyMutex inside
    // it, so holding both here in the opposite order could deadlock.
    std::lock_guard lock(m_dbMutex);
    m_db.reset();
}

std::optional<std::string> KQAppAccount::databaseKey() {
    {
        std::lock_guard lock(m_keyMutex);
        if (!m_key.empty()) {
            return m_key;
        }
    }
    // The key file lies beside the database, so databases in one directory share a key. Its 24
    // bytes become 48 hex digits.
    const auto path = std::filesystem::path(m_path).parent_path() / kKeyFileName;
    const auto bytes = LoginSecretKey::loadOrCreate(path, kRandomKeyLength);
    if (!bytes) {
        return std::nullopt;
    }
    return Crypto::toHex(*bytes);
}

bool KQAppAccount::open(Database& db) {
    const auto key = databaseKey();
    if (!key) {
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: if the directory cannot be made, the open below fails and
    // logs it.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    Error error;
    ++m_keyDerivations;
    if (!db.openWithKey(m_path, *key, &error)) {
        KQ_LOG_WARN("the saved-accounts database does not open: {}", error.description);
        return false;
    }
    return db.exec(kCreateTable);
}

bool KQAppAccount::initDataBase() {
    std::lock_guard lock(m_dbMutex);
    return connection() != nullptr;
}

// Call only with m_dbMutex held, and use the pointer only while holding it, since another thread
// may otherwise reset m_db. Returns null when the database cannot be opened.
Database* KQAppAccount::connection() {
    // A file removed or replaced since (a reset profile, a restored backup) is opened afresh.
    const auto identity = fileIdentity(m_path);
    if (m_db && identity && *identity == m_dbIdentity) {
        return m_db.get();
    }
    // The old connection is closed before the file is opened again. m_db is set only once
    // everything below has succeeded, so after a failure the next call starts afresh.
    m_db.reset();
    auto db = std::make_unique<Database>();
    if (!open(*db)) {
        return nullptr;
    }
    // Read after the open, because opening may have just created the file.
    const auto opened = fileIdentity(m_path);
    if (!opened) {
        return nullptr;
    }
    m_db = std::move(db);
    m_dbIdentity = *opened;
    return m_db.get();
}

// Inserts the account or, when it is already there, updates its password and date, which moves it
// to the front of the lists. Saving without a password clears the one stored before.
bool KQAppAccount::saveAccount(const std::string& account, const std::optional<std::string>& password,
                               const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    std::lock_guard lock(m_dbMutex);
    Database* db = connection();
    if (!db) {
        return false;
    }
    // Counting and writing happen under one hold of m_dbMutex; otherwise two threads could both
    // count 0 and insert the account twice. The inner block ends the query before the write
    // begins.
    int64_t count = 0;
    {
        Statement rows = db->query(kCount, {org, account, type});
        if (rows.step()) {
            count = rows.int64ForColumn(0);
        }
    }
    const SqlValue sealed = passwordValue(password, type);
    if (count < 1) {
        const std::string stamp = nextStamp();
        return db->execute(kInsert, {org, account, sealed, stamp, stamp, type});
    }
    return db->execute(kUpdate, {sealed, nextStamp(), org, account, type});
}

bool KQAppAccount::modifyAccount(const std::string& account, const std::optional<std::string>& password,
                                 const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    std::lock_guard lock(m_dbMutex);
    Database* db = connection();
    if (!db) {
        return false;
    }
    // Unlike saveAccount this never inserts: for an account that is not stored, the update matches
    // no row.
    return db->execute(kUpdate, {passwordValue(password, type), nextStamp(), org, account, type});
}

bool KQAppAccount::deleteAccount(const std::string& account, const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    std::lock_guard lock(m_dbMutex);
    Database* db = connection();
    if (!db) {
        return false;
    }
    // The type is part of the match, so the same account saved under another type stays.
    return db->execute(kDelete, {org, account, type});
}

// nullopt means an empty org or a database that does not open; an org with no saved accounts gives
// an empty list. The latest saved comes first.
std::optional<std::vector<std::string>> KQAppAccount::queryAllAccountForOrg(const std::string& org, int32_t type) {
    if (org.empty()) {
        return std::nullopt;
    }
    std::lock_guard lock(m_dbMutex);
    Database* db = connection();
    if (!db) {
        return std::nullopt;
    }
    std::vector<std::string> accounts;
    Statement rows = db->query(kSelectAccounts, {org, type});
    while (rows.step()) {
        accounts.push_back(rows.stringForColumn("account"));
    }
    return accounts;
}

std::optional<std::vector<KQAccountInfo>> KQAppAccount::queryAllAccountInfoForOrg(const std::string& org,
                                                                                  int32_t type) {
    if (org.empty()) {
        return std::nullopt;
    }
    std::lock_guard lock(m_dbMutex);
    Database* db = connection();
    if (!db) {
        return std::nullopt;
    }
    std::vector<KQAccountInfo> infos;
    Statement rows = db->query(kSelectInfos, {org, type});
    while (rows.step()) {
        // The password is passed on as stored, still encrypted, or as nullopt when the column is
        // NULL. Use queryPasswordOfAccount for the readable text.
        infos.push_back({rows.stringForColumn("account"), rows.optionalStringForColumn("password"),
                         rows.intForColumn("type")});
    }
    return infos;
}

std::optional<std::string> KQAppAccount::queryPasswordOfAccount(const std::string& account, const std::string& org,
                                                                int32_t type) {
    if (org.empty() || account.empty()) {
        return std::nullopt;
    }
    // Decryption waits until the lock is released, as it needs only this copy. No row and a NULL
    // password both leave sealed empty, so the caller gets nullopt for either.
    std::optional<std::string> sealed;
    {
        std::lock_guard lock(m_dbMutex);
        Database* db = connection();
        if (!db) {
            return std::nullopt;
        }
        Statement rows = db->query(kSelectPassword, {org, account, type});
        if (rows.step()) {
            sealed = rows.optionalStringForColumn("password");
        }
    }
    return decryptPassword(sealed);
}

// Both account and type must match: with "a" of type 1 at index 0 and "a" of type 2 at index 1,
// asking for type 2 gives 1. The first match wins, and no match gives kNotFound.
int64_t KQAppAccount::indexOfAccount(const std::string& account, const std::vector<KQAccountInfo>& array,
                                     int32_t type) {
    for (size_t i = 0; i < array.size(); ++i) {
        if (array[i].account == account && array[i].type == type) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

std::optional<std::string> KQAppAccount::encryptPassword(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string key = SecurityUtil::fieldKey();
    return SecurityUtil::encryptAES128Data(*text, key, key);
}

// The counterpart of encryptPassword: a change of key or cipher has to be made in both, and
// passwords stored earlier would no longer decrypt.
std::optional<std::string> KQAppAccount::decryptPassword(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string key = SecurityUtil::fieldKey();
    return SecurityUtil::decryptAES128Data(*text, key, key);
}

}  // namespace kq
