#pragma once

#include <string_view>

#include "localmarket/BrokerSettings.h"
#include "localmarket/DemoAccounts.h"

namespace kq::localmarket {

// What the terminal's broker login window needs of the local market beside the broker itself: its trade
// accounts let in to market data and the HTTP API with the trade password (the one-step log-in sends them as
// "organisation.account"), and the visitor of the market-data-only mode with the edition's guest password.
class BrokerLoginDesk {
public:
    static constexpr std::string_view kVisitorAccount = "varo_visitor";
    static constexpr std::string_view kGuestPassword = "135790";

    static DemoAccounts withBrokerAccounts(DemoAccounts accounts, const BrokerSettings& broker);
};

}  // namespace kq::localmarket
