#include "features/login/core/KQAppAccount.h"

#include "features/login/core/LoginSecretKey.h"
#include "foundation/FileManager.h"
#include "foundation/SecurityUtil.h"
#include "platform/Crypto.h"
#include "platform/Database.h"
#include "platform/Log.h"

#include <filesystem>

namespace kq {

namespace {

constexpr size_t kRandomKeyLength = 24;

constexpr std::string_view kCreateTable =
    "CREATE TABLE if not exists accountInfo(id integer  primary key autoincrement, org text not null, account "
    "text not null, password text, createDate datetime, updateDate datetime, type char(1) not null default 0)";
constexpr std::string_view kCount = "select count(*) from accountInfo where org==? and account==? and type==?";
// The dates keep their milliseconds: two saves within one second still list the later one first. The text
// sorts with the second-precision dates of older rows. They are the user's own records, only ever sorted and
// shown to the user, so they keep the machine's zone rather than the market clock's China time.
constexpr std::string_view kInsert =
    "insert into accountInfo(org, account, password, createDate, updateDate, type) "
    "values(?,?,?,strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'),strftime('%Y-%m-%d %H:%M:%f', 'now', "
    "'localtime'),?)";
constexpr std::string_view kUpdate =
    "update accountInfo set password=?, updateDate=strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') where "
    "org==? and account==? and type==?";
constexpr std::string_view kDelete = "delete from accountInfo where org==? and account == ? and type==?";
constexpr std::string_view kSelectAccounts =
    "select account from accountInfo where org==? and type==? order by updateDate desc, createDate desc";
constexpr std::string_view kSelectInfos =
    "select * from accountInfo where org==? and type==? order by updateDate desc, createDate desc";
constexpr std::string_view kSelectPassword =
    "select password from accountInfo where org==? and account=? and type==?";

SqlValue passwordValue(const std::optional<std::string>& password, int32_t type) {
    // A broker's trading password is never kept, whatever the caller hands in.
    if (!password || type == KQAppAccount::kTypeBroker) {
        return SqlValue(nullptr);
    }
    const auto sealed = KQAppAccount::encryptPassword(password);
    return sealed ? SqlValue(*sealed) : SqlValue(nullptr);
}

}  // namespace

KQAppAccount& KQAppAccount::defaultAccount() {
    static KQAppAccount* const store = [] {
        static KQAppAccount shared(
            (std::filesystem::path(FileManager::documentDirectory()) / kDatabaseName).string());
        shared.initDataBase();
        return &shared;
    }();
    return *store;
}

KQAppAccount::KQAppAccount(std::string path) : m_path(std::move(path)) {}

void KQAppAccount::setDatabaseKey(std::string key) {
    std::lock_guard lock(m_keyMutex);
    m_key = std::move(key);
}

std::optional<std::string> KQAppAccount::databaseKey() {
    {
        std::lock_guard lock(m_keyMutex);
        if (!m_key.empty()) {
            return m_key;
        }
    }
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
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    Error error;
    if (!db.openWithKey(m_path, *key, &error)) {
        KQ_LOG_WARN("the saved-accounts database does not open: {}", error.description);
        return false;
    }
    return db.exec(kCreateTable);
}

bool KQAppAccount::initDataBase() {
    Database db;
    return open(db);
}

bool KQAppAccount::saveAccount(const std::string& account, const std::optional<std::string>& password,
                               const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    Database db;
    if (!open(db)) {
        return false;
    }
    int64_t count = 0;
    {
        Statement rows = db.query(kCount, {org, account, type});
        if (rows.step()) {
            count = rows.int64ForColumn(0);
        }
    }
    const SqlValue sealed = passwordValue(password, type);
    if (count < 1) {
        return db.execute(kInsert, {org, account, sealed, type});
    }
    return db.execute(kUpdate, {sealed, org, account, type});
}

bool KQAppAccount::modifyAccount(const std::string& account, const std::optional<std::string>& password,
                                 const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    Database db;
    if (!open(db)) {
        return false;
    }
    return db.execute(kUpdate, {passwordValue(password, type), org, account, type});
}

bool KQAppAccount::deleteAccount(const std::string& account, const std::string& org, int32_t type) {
    if (org.empty() || account.empty()) {
        return false;
    }
    Database db;
    if (!open(db)) {
        return false;
    }
    return db.execute(kDelete, {org, account, type});
}

std::optional<std::vector<std::string>> KQAppAccount::queryAllAccountForOrg(const std::string& org, int32_t type) {
    if (org.empty()) {
        return std::nullopt;
    }
    Database db;
    if (!open(db)) {
        return std::nullopt;
    }
    std::vector<std::string> accounts;
    Statement rows = db.query(kSelectAccounts, {org, type});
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
    Database db;
    if (!open(db)) {
        return std::nullopt;
    }
    std::vector<KQAccountInfo> infos;
    Statement rows = db.query(kSelectInfos, {org, type});
    while (rows.step()) {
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
    std::optional<std::string> sealed;
    {
        Database db;
        if (!open(db)) {
            return std::nullopt;
        }
        Statement rows = db.query(kSelectPassword, {org, account, type});
        if (rows.step()) {
            sealed = rows.optionalStringForColumn("password");
        }
    }
    return decryptPassword(sealed);
}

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

std::optional<std::string> KQAppAccount::decryptPassword(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string key = SecurityUtil::fieldKey();
    return SecurityUtil::decryptAES128Data(*text, key, key);
}

}  // namespace kq
