#pragma once

#include <string_view>

#include "localmarket/BrokerSettings.h"
#include "localmarket/DemoAccounts.h"

namespace kq::localmarket {

// What the terminal's broker login window needs of the local market beside the broker itself: its trade
// accounts let in to market data and the HTTP API with the trade password, and the visitor of the
// market-data-only mode with the edition's guest password.
class BrokerLoginDesk {
public:
    static constexpr std::string_view kVisitorAccount = "varo_visitor";
    static constexpr std::string_view kGuestPassword = "135790";

    // For the market-data server: "organisation.account", as the one-step log-in sends it, so that the
    // account of another organisation is still refused; and the visitor.
    static DemoAccounts withBrokerMarketAccounts(DemoAccounts accounts, const BrokerSettings& broker);
    // For the API, which finds an "organisation.account" user by its bare account.
    static DemoAccounts withBrokerApiAccounts(DemoAccounts accounts, const BrokerSettings& broker);
    // A changed trade password is the account's market-data and API password too, under every name the two
    // lists give it; `accounts` is any copy of the lists the servers were made from (copies share changes).
    static void passwordChanged(const DemoAccounts& accounts, const BrokerSettings& broker,
                                const std::string& account, const std::string& fresh);
};

}  // namespace kq::localmarket
