#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::localmarket {

// The accounts the local market lets in. Each one holds the real-time rights of the three markets; its
// passport (UAP) id is its name, which is also what a market-data-only log-in leaves as the user's id.
struct DemoAccount {
    std::string name;
    std::string password;
    // Without the Hong Kong real-time package: the user's Hong Kong quotes are delayed.
    bool delayedHK = false;
    // The free application was used before this run: it is refused as used up.
    bool freeApplicationUsed = false;
    // Packages granted during the run (the free application), beside the account's own.
    std::vector<int32_t> granted{};
};

class DemoAccounts {
public:
    // The account a fresh settings file names, for a newcomer to log in with.
    static constexpr std::string_view kDefaultName = "demo";
    static constexpr std::string_view kDefaultPassword = "demo1234";
    // The log-in record hashes the password followed by this salt.
    static constexpr std::string_view kLoginSalt = "39857462";

    DemoAccounts() = default;
    explicit DemoAccounts(std::vector<DemoAccount> accounts) : m_accounts(std::move(accounts)) {}

    // "name:password" entries separated by commas; an entry without a colon or a name is passed over.
    static DemoAccounts parse(std::string_view list);

    const std::vector<DemoAccount>& accounts() const { return m_accounts; }
    void add(DemoAccount account);

    // The account of `name`: the plain account, or an "organisation.account" name as the one-step log-in and
    // the account query send it.
    std::optional<DemoAccount> find(std::string_view name) const;
    // The 96-byte log-in record: 32 lowercase hex digits of MD5(password + salt).
    bool acceptsSaltedDigest(std::string_view name, std::string_view digest) const;
    // The verification record: 32 lowercase hex digits of MD5(password).
    bool acceptsDigest(std::string_view name, std::string_view digest) const;
    // The 64-byte log-in record carries the password as typed.
    bool acceptsPlain(std::string_view name, std::string_view password) const;

    // Changes the password of the account for the run, in every copy of these accounts (the API and the
    // market-data server log in with the same ones); false when `oldPassword` is not the account's.
    bool changePassword(std::string_view name, std::string_view oldPassword, std::string newPassword) const;

    // Grants the package once, in every copy; false when the account is unknown, already holds it or used its
    // free application before the run.
    bool grantPackage(std::string_view name, int32_t packID) const;

    static std::string saltedDigest(std::string_view password);
    static std::string digest(std::string_view password);

private:
    struct ChangedPasswords {
        std::mutex mutex;
        std::map<std::string, std::string, std::less<>> byName;            // guarded by mutex
        std::map<std::string, std::vector<int32_t>, std::less<>> granted;  // guarded by mutex
    };

    std::vector<DemoAccount> m_accounts;
    // Shared by the copies.
    std::shared_ptr<ChangedPasswords> m_changed = std::make_shared<ChangedPasswords>();
};

}  // namespace kq::localmarket
