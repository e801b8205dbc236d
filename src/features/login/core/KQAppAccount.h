#pragma once

#include "foundation/KQSavedAccountStore.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

class Database;

// One remembered account as handed to callers; `password` is the stored (field-encrypted) form.
struct KQAccountInfo {
    std::string account;
    std::optional<std::string> password;
    int32_t type = 0;
    // The password is not compared.
    friend bool operator==(const KQAccountInfo& a, const KQAccountInfo& b) {
        return a.account == b.account && a.type == b.type;
    }
};

// The accounts the login screens remember, per organisation and kind, in "AccountInfo.db", an SQLCipher
// database opened, keyed, used and closed within each operation. One row per (org, account, type), newest
// first. Remembered passwords of kind 0 are field-encrypted once more inside the database; a broker trading
// account (kind 1) never has its password stored.
//
// The database key is a random key of this installation, made on first use and kept beside the database in a
// file only its owner may read; the setting setDatabaseKey() overrides it (an installation that must keep
// reading a database made with another key). Failures answer false, none or an empty list.
class KQAppAccount : public KQSavedAccountStore {
public:
    static constexpr int32_t kTypePassport = 0;
    static constexpr int32_t kTypeBroker = 1;
    static constexpr std::string_view kDatabaseName = "AccountInfo.db";
    static constexpr std::string_view kKeyFileName = "AccountInfo.key";
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    static KQAppAccount& defaultAccount();
    // A store of its own on the database at `path` (tests, tools).
    explicit KQAppAccount(std::string path);
    ~KQAppAccount() override;

    bool saveAccount(const std::string& account, const std::optional<std::string>& password,
                     const std::string& org, int32_t type) override;
    bool modifyAccount(const std::string& account, const std::optional<std::string>& password,
                       const std::string& org, int32_t type);
    bool deleteAccount(const std::string& account, const std::string& org, int32_t type) override;
    // Nothing for an empty organisation or an unopenable database.
    std::optional<std::vector<std::string>> queryAllAccountForOrg(const std::string& org,
                                                                  int32_t type) override;
    std::optional<std::vector<KQAccountInfo>> queryAllAccountInfoForOrg(const std::string& org, int32_t type);
    std::optional<std::string> queryPasswordOfAccount(const std::string& account, const std::string& org,
                                                      int32_t type) override;
    static int64_t indexOfAccount(const std::string& account, const std::vector<KQAccountInfo>& array,
                                  int32_t type);

    static std::optional<std::string> encryptPassword(const std::optional<std::string>& text);
    static std::optional<std::string> decryptPassword(const std::optional<std::string>& text);

    const std::string& dataBasePath() const { return m_path; }
    // The key setting: empty (the default) uses the installation's random key.
    void setDatabaseKey(std::string key);
    // Creates the table when missing; false when the database cannot be opened with its key.
    bool initDataBase();
    // How often this store opened the database with its key: each opening derives the key from the
    // passphrase again, so the one connection is kept for as long as the file stays the same.
    int keyDerivations() const { return m_keyDerivations.load(); }

private:
    bool open(Database& db);
    // The store's one connection, opened at its first use: each opening derives the key from the passphrase
    // again, tens of milliseconds of CPU. Null when the database cannot be opened. Requires m_dbMutex.
    Database* connection();
    std::optional<std::string> databaseKey();

    const std::string m_path;
    std::mutex m_keyMutex;
    std::string m_key;  // guarded by m_keyMutex
    std::mutex m_dbMutex;
    std::unique_ptr<Database> m_db;                  // guarded by m_dbMutex
    std::pair<uint64_t, uint64_t> m_dbIdentity{};    // guarded by m_dbMutex: the device and inode it opened
    std::atomic<int> m_keyDerivations{0};
};

}  // namespace kq
