#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

class BrokerDesk;

// The local broker as broker JWX too, whose back office asks for the one-time password of a security token:
// a second supported broker of the directory, on the same trade server and accounts, so that one run shows
// the token panel (the token account under JWX) beside the SMS and ZuvaRozar panels (under the broker's own
// organisation). Nothing of it exists while the broker already is JWX.
class TokenBrokerDesk {
public:
    static constexpr std::string_view kOrg = "JWX";
    static constexpr std::string_view kCeNumber = "KQT007";
    static constexpr std::string_view kName = "本地演示券商（令牌）";
    static constexpr std::string_view kNameHant = "本地演示券商（令牌）";
    static constexpr std::string_view kNameEnglish = "Local Demo Broker (Token)";

    static bool serves(const BrokerDesk& desk);
    // Its row of the application configuration's supported brokers.
    static nlohmann::json supportedBroker();
    // Its row of the directory's centerCode.json.
    static nlohmann::json directoryRow();
    // Its trade configuration: the broker's own, the local trade server its one site.
    static void addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk);
};

}  // namespace kq::localmarket
