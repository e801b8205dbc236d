#pragma once

#include <string>
#include <vector>

namespace kq {

// Where the trade login panels remember the trade accounts of a broker: account names only, never a password.
// The sessions' owner hands its login's saved-account store to the trade log-in in its environment. Main
// thread only.
class KQTradeAccountStore {
public:
    virtual ~KQTradeAccountStore() = default;

    // Most recently used first.
    virtual std::vector<std::string> accountsForOrg(const std::string& org) = 0;
    virtual void saveAccount(const std::string& account, const std::string& org) = 0;
    virtual void deleteAccount(const std::string& account, const std::string& org) = 0;
};

}  // namespace kq
