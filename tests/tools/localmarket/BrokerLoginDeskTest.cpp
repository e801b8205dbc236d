#include "localmarket/BrokerLoginDesk.h"

#include "localmarket/TokenBrokerDesk.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using localmarket::BrokerLoginDesk;
using localmarket::BrokerSettings;

// The one-step log-in after a broker login names the account under the organisation of that login: each
// organisation the broker serves must let its accounts in to market data, and no other.
TEST(BrokerLoginDeskTest, MarketDataTakesTheAccountsOfEveryServedOrganisation) {
    BrokerSettings broker;
    const auto accounts = BrokerLoginDesk::withBrokerMarketAccounts({}, broker);
    const std::string token(localmarket::TokenBrokerDesk::kOrg);
    const std::pair<std::string, bool> cases[] = {
        {broker.org + "." + broker.account, true},
        {broker.org + ".80000002", true},
        // The token account logs in under the token broker.
        {token + ".80000007", true},
        {token + "." + broker.account, true},
        {"WUE.81000001", true},
        {"ZVQ.84000001", true},
        {std::string(BrokerLoginDesk::kVisitorAccount), true},
        {"WUE.80000001", false},
        {"XXX.80000001", false},
        {broker.account, false},
    };
    for (const auto& [name, accepted] : cases) {
        const std::string password = name == BrokerLoginDesk::kVisitorAccount
                                         ? std::string(BrokerLoginDesk::kGuestPassword)
                                         : broker.password;
        EXPECT_EQ(accounts.acceptsPlain(name, password), accepted) << name;
    }
    // Never with another password.
    EXPECT_FALSE(accounts.acceptsPlain(token + ".80000007", broker.password + "x"));

    // A broker that is the token broker itself lists its accounts once.
    broker.org = token;
    const auto own = BrokerLoginDesk::withBrokerMarketAccounts({}, broker);
    EXPECT_TRUE(own.acceptsPlain(token + ".80000007", broker.password));
    EXPECT_EQ(own.accounts().size(), broker.accounts().size() + broker.otherIpoOrgs().size() + 1);
}

}  // namespace
}  // namespace kq
