#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
class INIParser;
}

namespace kq::localmarket {

// The local broker's part of "localmarket.ini", section [broker]:
//
//   port=0                     trade server port (0: a free one)
//   org=KQLM                   the demo organisation's code
//   ceNumber=KQL001            its central-entity number
//   name=, nameHant=           its names, simplified and traditional (GB 18030, as the file is read)
//   nameEn=                    its English name, as the broker chooser and the English screens show it
//   env=1                      the environment its documents are made for: 1 uat, 2 prod, 3 release
//   account=80000001           the demo user's trade account
//   password=888888            the trade password of every account of the broker
//   simulatedPassword=666666   the password of the simulated-trading server's accounts
//   cash=HKD:1000000,USD:200000,CNY:500000
//   otpCode=246810             the code the two-factor accounts accept
//   heartbeatSeconds=45        a link silent for three periods is closed
//   maxFrameBytes=4194304      the longest link frame the server takes (vouchers travel inline)
//   clickQuotes=5              click quotes each broker account may take (the click-quote allowance)
//   faults=                    fault switch entries "kind[:root[:count[:value]]]", separated by commas
//   ipoOrgs=WUE:81000001,...   demo organisations with IPO apply forms of their own, "org:account" each
//
// The accounts of the login routes are the next numbers after `account`: two-factor code, two-factor code
// sent by SMS or e-mail, forced password change, password to be set, password expiring, one-time password of
// a security token, logged in without a trade password yet.
struct BrokerSettings {
    enum class LoginRoute {
        Plain,
        TwoFactor,
        TwoFactorSent,
        ForcedChange,
        SetPassword,
        Expiring,
        Token,
        NoTradePassword,
    };
    static constexpr std::string_view kDefaultNameEn = "Local Demo Broker";

    uint16_t port = 0;
    // The trade server the terminal is told to reach; 0 names `port`. A relay that stands before the broker
    // (kqtradefaultproxy) listens there.
    uint16_t advertisedPort = 0;
    std::string org = "KQLM";
    std::string ceNumber = "KQL001";
    std::string name = "本地演示券商";
    std::string nameHant = "本地演示券商";
    std::string nameEn = std::string(kDefaultNameEn);
    int16_t env = 1;
    std::string account = "80000001";
    std::string password = "888888";
    // The password of every simulated-trading account ("RIREDEVO"), whatever its id.
    std::string simulatedPassword = "666666";
    // Starting cash in units of 1/10000 of the currency.
    std::map<std::string, int64_t> cash{{"HKD", 1000000'0000}, {"USD", 200000'0000}, {"CNY", 500000'0000}};
    std::string otpCode = "246810";
    // How long a code the broker sent stays good: the one a two-factor login asks for, and the one sent to a
    // chosen mobile or e-mail address.
    int smsCodeSeconds = 300;
    int channelCodeSeconds = 60;
    int heartbeatSeconds = 45;
    // Above the terminals' own receive cap: a deposit notice or bank transfer carries its voucher picture.
    size_t maxFrameBytes = 4u << 20;
    // Click quotes each broker account may take from the click-quote server while it runs.
    int32_t clickQuotes = 5;
    std::vector<std::string> faults;

    // A demo organisation with an IPO apply form of its own, served by this broker. The login carries no
    // organisation, so each has a trade account of its own, which tells what a session trades under.
    struct IpoOrg {
        std::string org;
        std::string account;
        bool operator==(const IpoOrg&) const = default;
    };
    std::vector<IpoOrg> ipoOrgs{{"WUE", "81000001"}, {"ZQK", "82000001"}, {"XKQ", "83000001"},
                                {"ZVQ", "84000001"}, {"WJX", "85000001"}, {"QVB", "86000001"}};

    // The account of each login route, in the order of LoginRoute.
    std::vector<std::pair<std::string, LoginRoute>> accounts() const;
    // Every account of the book: the login routes' and the demo organisations' (plain logins).
    std::vector<std::pair<std::string, LoginRoute>> bookAccounts() const;
    // The organisation `account` trades under: its demo organisation's, else `org`.
    std::string orgOfAccount(std::string_view account) const;
    // The demo organisations other than the broker's own.
    std::vector<IpoOrg> otherIpoOrgs() const;
    // The broker's own organisation or one of its demo organisations.
    bool servesOrg(std::string_view code) const;
    // "uat", "prod" or "release".
    std::string envWord() const;

    // Reads the [broker] section; keys left out keep their defaults. False with the reason for a bad value.
    bool read(const INIParser& ini, std::string* error);
    static std::string defaultText();
    // "HKD:1000000,USD:200.5" → units of 1/10000; nothing for a malformed list.
    static std::optional<std::map<std::string, int64_t>> parseCash(std::string_view text);
    // "WUE:81000001,ZQK:82000001" → the demo organisations; nothing for a malformed list.
    static std::optional<std::vector<IpoOrg>> parseIpoOrgs(std::string_view text);
};

}  // namespace kq::localmarket
