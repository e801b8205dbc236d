#pragma once

#include "peers/HttpTestServer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq::localmarket {

// The own security master of the one broker that lists Australian and Singapore instruments (ZVQ): its
// trade-mode file, whose [STOCK_MASTER] times tells the terminal which master is current, and the master
// "stock_master.csv" itself (Big5-HKSCS, a header line, sixteen columns). Any other organisation's files are
// not found.
class BrokerStockMasterDesk {
public:
    static constexpr std::string_view kOrg = "ZVQ";
    static constexpr std::string_view kPathPrefix = "/brokerfiles/";
    static constexpr std::string_view kTradeModeFile = "TradeMode.ini";
    static constexpr std::string_view kStockMasterFile = "stock_master.csv";
    // Raised whenever the master's rows change, so terminals fetch it again.
    static constexpr int32_t kStockMasterTimes = 3;

    // `brokerPort`: the local broker's trade server, the file's one site.
    static void addRoutes(peers::HttpTestServer& server, uint16_t brokerPort);
    static std::string tradeModePath() { return path(kTradeModeFile); }
    static std::string stockMasterPath() { return path(kStockMasterFile); }
    static std::string tradeModeText(uint16_t brokerPort);
    static std::string stockMasterBytes();
    // The two addresses under the API's base, for the run's settings.
    static std::string readyText(const std::string& apiBase);

private:
    static std::string path(std::string_view file);
};

}  // namespace kq::localmarket
