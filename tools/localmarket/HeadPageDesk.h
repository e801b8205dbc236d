#pragma once

#include "localmarket/MarketHours.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/HttpTestServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The market head page of the API ("/kthapp/price/…"): each market's page of index rows, hot blocks,
// rankings, A+H pairs, turnover quotas and sort lists of stocks, futures and CBBC, the connect-through page,
// the markets' states by letter, the CBBC street and the bull/bear statistics. Prices follow the local
// market's securities and drift with the minute, so two pages a minute apart differ; the states follow the
// markets' clocks.
class HeadPageDesk {
public:
    static constexpr std::string_view kPricePrefix = "/kthapp/price/";
    static constexpr std::string_view kIndexSuffix = "/index";
    static constexpr std::string_view kConnectPath = "/kthapp/price/HKStocksThrough";
    static constexpr std::string_view kMarketStatusPath = "/kthapp/price/mkt_status";
    static constexpr std::string_view kCBBCStreetPath = "/kthapp/price/CBBCProportion";
    static constexpr std::string_view kBBIStatisticsPath = "/kthapp/price/BBIStatistics";
    // The markets that have a head page of their own.
    static constexpr std::string_view kMarkets[] = {"mkt_hs", "mkt_hk",   "mkt_hgt",  "mkt_sgt",
                                                    "mkt_us", "mkt_glob", "mkt_other"};
    // The markers of a state: trading, or not.
    static constexpr std::string_view kOpenMarker = "o_";
    static constexpr std::string_view kClosedMarker = "c_";

    // The securities of the local market of `seed`, on the markets' clocks of `hours`.
    HeadPageDesk(uint32_t seed, std::shared_ptr<const MarketHours> hours);

    void addRoutes(peers::HttpTestServer& server) const;

    // The replies, "result" 1; the empty market is the connect-through page.
    nlohmann::json headPage(std::string_view market) const;
    nlohmann::json marketStatus() const;
    nlohmann::json cbbcStreet() const;
    nlohmann::json bbiStatistics(std::string_view market) const;

private:
    using Exchange = SecurityUniverse::Exchange;
    using Security = SecurityUniverse::Security;

    double priceOf(const Security& security) const;
    nlohmann::json stockRow(const Security& security) const;
    nlohmann::json rankRow(const Security& security) const;
    std::vector<const Security*> byChange(Exchange exchange, bool rising, size_t count) const;

    nlohmann::json indexSection(const std::vector<Exchange>& exchanges) const;
    nlohmann::json hotBlocksSection() const;
    nlohmann::json rankSection(Exchange exchange, bool rising) const;
    nlohmann::json ahSection() const;
    nlohmann::json quotaSection() const;
    nlohmann::json sortListSection(std::string_view type, Exchange exchange) const;
    nlohmann::json cbbcSection(std::string_view type) const;
    nlohmann::json marketStates() const;
    std::string stateOf(Exchange exchange) const;

    SecurityUniverse m_universe;
    std::shared_ptr<const MarketHours> m_hours;
};

}  // namespace kq::localmarket
