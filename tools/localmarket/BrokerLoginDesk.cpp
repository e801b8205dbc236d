#include "localmarket/BrokerLoginDesk.h"

#include <string>

namespace kq::localmarket {

DemoAccounts BrokerLoginDesk::withBrokerAccounts(DemoAccounts accounts, const BrokerSettings& broker) {
    // By the bare account: both servers find an "organisation.account" name by its account.
    for (const auto& entry : broker.accounts()) {
        accounts.add(DemoAccount{entry.first, broker.password, false});
    }
    // The visitor sees delayed Hong Kong quotes, as a visitor of the real service does.
    accounts.add(DemoAccount{std::string(kVisitorAccount), std::string(kGuestPassword), true});
    return accounts;
}

}  // namespace kq::localmarket
