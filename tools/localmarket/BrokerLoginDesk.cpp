#include "localmarket/BrokerLoginDesk.h"

#include <string>

namespace kq::localmarket {

DemoAccounts BrokerLoginDesk::withBrokerMarketAccounts(DemoAccounts accounts, const BrokerSettings& broker) {
    for (const auto& entry : broker.accounts()) {
        accounts.add(DemoAccount{broker.org + "." + entry.first, broker.password, false});
    }
    // The visitor sees delayed Hong Kong quotes, as a visitor of the real service does.
    accounts.add(DemoAccount{std::string(kVisitorAccount), std::string(kGuestPassword), true});
    return accounts;
}

DemoAccounts BrokerLoginDesk::withBrokerApiAccounts(DemoAccounts accounts, const BrokerSettings& broker) {
    for (const auto& entry : broker.accounts()) {
        accounts.add(DemoAccount{entry.first, broker.password, false});
    }
    return accounts;
}

}  // namespace kq::localmarket
