#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;

// What the trading window's quote panels ask of the signed-in user and the security master. The defaults
// read the user, MarketDataRights and the security master at every call, so an answer follows the user's
// packages as they change; tests set their own.
struct TradingQuoteRights {
    // Hong Kong data level: 0 real time, 1 basic market price, 2 delayed.
    static constexpr int64_t kHkRealTime = 0;
    static constexpr int64_t kHkBasicPrice = 1;
    static constexpr int64_t kHkDelayed = 2;

    // A US real-time package held (not at the basic-market-price level) and the US terms accepted.
    std::function<bool()> hasUSRealTime;
    // The US package alone (the quote summary's basic-market-price test).
    std::function<bool()> hasUSAPermission;
    std::function<int64_t()> hkAuthority;
    // May an overseas user see this mainland security's data (time-sharing permission).
    std::function<bool(const std::string& code)> hasOverSeaInFSPermission;
    // May the user receive pushes of the code; `securityType` is the master's type letter ("" unknown).
    std::function<bool(const std::string& code, const std::string& securityType)> hasChannelPermission;
    // The security master's type letter and name of a code; "" when the code is not in the master.
    std::function<std::string(const std::string& code)> securityType;
    std::function<std::string(const std::string& code)> stockName;
    // ReportBase::typeOfStockWithStockCode of the code with its master type (-1 for the empty code).
    std::function<int32_t(const std::string& code)> stockType;

    // The rights of `user` (the signed-in one, which outlives the panels); the live-data rule asks `port`
    // which securities are grey. A missing port is told at once (std::invalid_argument).
    static TradingQuoteRights defaultRights(std::shared_ptr<MarketDataPort> port, const AppUser& user);
};

}  // namespace kq
