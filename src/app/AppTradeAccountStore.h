#pragma once

#include "trade/link/KQTradeAccountStore.h"

namespace kq {

class KQAppAccount;

// The trade login panels' accounts in the login's saved-account store, as trade accounts (type 1: the store
// keeps no password for them).
class AppTradeAccountStore : public KQTradeAccountStore {
public:
    explicit AppTradeAccountStore(KQAppAccount& accounts) : m_accounts(accounts) {}

    std::vector<std::string> accountsForOrg(const std::string& org) override;
    void saveAccount(const std::string& account, const std::string& org) override;
    void deleteAccount(const std::string& account, const std::string& org) override;

private:
    KQAppAccount& m_accounts;
};

}  // namespace kq
