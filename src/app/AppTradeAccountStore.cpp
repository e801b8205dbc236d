/*
 * Forwards each trade account call to the saved-account store under one broker type, so an account
 * saved here is also listed and deleted under that type.
 */
#include "app/AppTradeAccountStore.h"

#include "features/login/core/KQAppAccount.h"

namespace kq {

std::vector<std::string> AppTradeAccountStore::accountsForOrg(const std::string& org) {
    // A query that gives no result reads as an empty list.
    return m_accounts.queryAllAccountForOrg(org, KQAppAccount::kTypeBroker)
        .value_or(std::vector<std::string>{});
}

void AppTradeAccountStore::saveAccount(const std::string& account, const std::string& org) {
    m_accounts.saveAccount(account, std::nullopt, org, KQAppAccount::kTypeBroker);
}

void AppTradeAccountStore::deleteAccount(const std::string& account, const std::string& org) {
    m_accounts.deleteAccount(account, org, KQAppAccount::kTypeBroker);
}

}  // namespace kq
