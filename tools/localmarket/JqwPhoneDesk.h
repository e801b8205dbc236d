#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localmarket/BrokerSettings.h"
#include "localmarket/DemoAccounts.h"
#include "peers/TradeXml.h"

#include <nlohmann/json.hpp>

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

class BrokerDesk;

// Broker JQW's phone logins at the local broker: its trade configuration (the local trade server as its one
// site), a demo phone account that stands for the broker's demo trade account, and the SMS code of the
// password reset on a session that is connected but not logged in. The code "sent" is the broker's otpCode.
class JqwPhoneDesk {
public:
    static constexpr std::string_view kOrg = "JQW";
    static constexpr std::string_view kDemoAreaCode = "852";
    static constexpr std::string_view kDemoPhone = "91234567";
    // Stands for the account that must change its password first.
    static constexpr std::string_view kDemoPhoneForcedChange = "91234570";
    // Stands for the account that has no trade password yet.
    static constexpr std::string_view kDemoPhoneNoTradePassword = "91234578";
    // The deposit, withdrawal and cash-flow pages its configuration names; "%@" takes the user's token,
    // then the trade password in the broker's own form.
    static constexpr std::string_view kCashPagePath = "/broker/jqw/cash.html";
    static constexpr std::string_view kVerifyTypeReset = "102";
    // A demo organisation whose trading has been withdrawn: its configuration says so and offers no site.
    static constexpr std::string_view kWithdrawnOrg = "JQWOFF";

    // The login with the demo phone number and its area code is the demo account's login; anything else is
    // left as it is (and refused unless it names an account).
    static peers::TradeXmlElement mapLogin(const peers::TradeXmlElement& request,
                                           const BrokerSettings& settings);
    // The demo account a demo phone number stands for; empty for any other user id.
    static std::string accountOfPhone(std::string_view phone, const BrokerSettings& settings);
    // The answer to a phone-number code request of the reset form; none for every other verifycode.
    static std::optional<peers::TradeXmlElement> verifycode(const peers::TradeXmlElement& request);

    static constexpr std::string_view kVisitorAccount = "varo_visitor";
    static constexpr std::string_view kVisitorPassword = "135790";
    // The market-data accounts of JQW's logins, added to `accounts`: the phone's one-step login
    // ("JQW.<phone>", the broker's trade password), "JQW.<name>" for every demo account, and the visitor.
    static DemoAccounts withMarketAccounts(DemoAccounts accounts, const BrokerSettings& settings);

    static std::string tradeConfigPath(const BrokerSettings& settings, std::string_view org = kOrg);
    static nlohmann::json tradeConfig(const BrokerDesk& desk);
    // The configuration's "Extra": the cash pages under `base`.
    static nlohmann::json cashPages(const std::string& base);
    static void addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk);
};

}  // namespace kq::localmarket
