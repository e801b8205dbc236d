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

// The servers were made from copies of the run's accounts; a change the broker takes reaches each of them.
TEST(BrokerLoginDeskTest, AChangedTradePasswordIsTheMarketDataAndApiPasswordToo) {
    BrokerSettings broker;
    const auto run = localmarket::DemoAccounts::parse("demo:demo1234");
    const auto marketData = BrokerLoginDesk::withBrokerMarketAccounts(run, broker);
    const auto api = BrokerLoginDesk::withBrokerApiAccounts(run, broker);
    const std::string token(localmarket::TokenBrokerDesk::kOrg);
    BrokerLoginDesk::passwordChanged(run, broker, "80000004", "135791");
    BrokerLoginDesk::passwordChanged(run, broker, "81000001", "246802");
    for (const std::string& name : {broker.org + ".80000004", token + ".80000004"}) {
        EXPECT_TRUE(marketData.acceptsPlain(name, "135791")) << name;
        EXPECT_FALSE(marketData.acceptsPlain(name, broker.password)) << name;
    }
    EXPECT_TRUE(marketData.acceptsPlain("WUE.81000001", "246802"));
    EXPECT_TRUE(api.acceptsPlain("80000004", "135791"));
    EXPECT_FALSE(api.acceptsPlain("80000004", broker.password));
    // Every other account keeps its password.
    EXPECT_TRUE(marketData.acceptsPlain(broker.org + ".80000001", broker.password));
    EXPECT_TRUE(api.acceptsPlain("80000001", broker.password));
    EXPECT_TRUE(marketData.acceptsPlain("demo", "demo1234"));
}

}  // namespace
}  // namespace kq
