#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kq {

// Where the trade login panels remember the trade accounts of a broker: account names only, never a password.
// The application installs the saved-account store of its login; without one nothing is remembered.
// Main thread only.
class KQTradeAccountStore {
public:
    virtual ~KQTradeAccountStore() = default;

    // Most recently used first.
    virtual std::vector<std::string> accountsForOrg(const std::string& org) = 0;
    virtual void saveAccount(const std::string& account, const std::string& org) = 0;
    virtual void deleteAccount(const std::string& account, const std::string& org) = 0;

    // The installed store, else one that keeps nothing.
    static std::shared_ptr<KQTradeAccountStore> shared();
    // Null puts the empty one back.
    static void setShared(std::shared_ptr<KQTradeAccountStore> store);
};

}  // namespace kq
