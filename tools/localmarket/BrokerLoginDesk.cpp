#include "localmarket/BrokerLoginDesk.h"

#include "localmarket/TokenBrokerDesk.h"

#include <string>

namespace kq::localmarket {

DemoAccounts BrokerLoginDesk::withBrokerMarketAccounts(DemoAccounts accounts, const BrokerSettings& broker) {
    // The one-step log-in names the account under the organisation the broker login was for: the broker's
    // own, the token broker it also serves (on the same accounts), or a demo organisation (its own account).
    const bool servesTokenBroker = broker.org != TokenBrokerDesk::kOrg;
    for (const auto& entry : broker.accounts()) {
        accounts.add(DemoAccount{broker.org + "." + entry.first, broker.password, false});
        if (servesTokenBroker) {
            accounts.add(
                DemoAccount{std::string(TokenBrokerDesk::kOrg) + "." + entry.first, broker.password, false});
        }
    }
    for (const auto& ipo : broker.otherIpoOrgs()) {
        accounts.add(DemoAccount{ipo.org + "." + ipo.account, broker.password, false});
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

void BrokerLoginDesk::passwordChanged(const DemoAccounts& accounts, const BrokerSettings& broker,
                                      const std::string& account, const std::string& fresh) {
    const DemoAccounts both = withBrokerMarketAccounts(withBrokerApiAccounts(accounts, broker), broker);
    for (const auto& entry : both.accounts()) {
        const std::string& name = entry.name;
        const size_t dot = name.find('.');
        if (name == account ||
            (dot != std::string::npos && name.compare(dot + 1, std::string::npos, account) == 0)) {
            // The broker has checked the old password; these logins follow whatever they had.
            if (const auto current = both.find(name)) both.changePassword(name, current->password, fresh);
        }
    }
}

}  // namespace kq::localmarket
