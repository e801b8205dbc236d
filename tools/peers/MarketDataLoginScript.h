#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "peers/MarketDataPeer.h"

namespace kq::peers {

// The log-in side of a market-data server, written from the record tables (never with the client's packers):
// installed on a MarketDataPeer, it answers
//   11017, 11051, 11052 (record A) with 10002: the account's state when the name is known and the password
//     field holds MD5(password + salt) in lowercase hex, else -4;
//   11082 (record B) with 11083 carrying `serviceState`;
//   30065 with 30066: `verifyState`, `uapID` and the packages;
//   30009, 30060, 30096 with 30010, 30061 (12-byte package slots) and 30097 (13-byte slots);
//   32006 (the click-quote log-in, record C) with 10002 carrying `clickLoginState`;
//   32001 with 32002: the name asked about, both service flags "1", `clickCount`, and `clickTotal` when set.
class MarketDataLoginScript {
public:
    struct Package {
        int32_t packID = 0;
        int32_t expireDate = 0;
        int32_t days = 0;
        int8_t chinaLimited = 0;
    };

    std::string salt = "39857462";
    // User name as sent (for the integrated log-in "org.account") → password.
    std::map<std::string, std::string> passwords;
    // The state sent to a known name with the right password.
    int32_t loginState = 0;
    int32_t serviceState = 0;
    int32_t verifyState = 0;
    std::string uapID = "uap-1";
    std::vector<Package> packages;
    int32_t clickLoginState = 0;
    int32_t clickCount = 3;
    std::optional<int32_t> clickTotal;

    void install(MarketDataPeer& peer) const;

    // The replies on their own.
    static Bytes loginReply(int32_t state);
    static Bytes serviceReply(int32_t state);
    Bytes verifyReply() const;
    Bytes accountReply(int16_t type) const;
    // The 32002 record for the 20-byte name field of a 32001 request.
    Bytes clickInfoReply(const Bytes& nameField) const;
    // The state record A earns: the name from bytes 24-43, the hash from 64-95.
    int32_t stateForRecordA(const Bytes& wire) const;
};

}  // namespace kq::peers
