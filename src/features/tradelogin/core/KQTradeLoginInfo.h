#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kq {

class ServerHost;

// The input of one trade login. `host` is the site the login form chose; the flow connects to its host and
// port and never picks a server itself.
struct KQTradeLoginInfo {
    std::optional<std::string> org;
    std::optional<std::string> strAccount;
    std::optional<std::string> strpassword;
    // Only the phone-number logins fill these two.
    std::optional<std::string> phone_code;
    std::optional<std::string> area_code;
    std::shared_ptr<ServerHost> host;
};

}  // namespace kq
