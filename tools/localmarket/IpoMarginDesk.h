#pragma once

#include "localmarket/IpoDesk.h"
#include "peers/HttpTestServer.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The margin financing, placing results and sponsor records of the IPO desk's Hong Kong listings. The
// first listing open for subscription has eleven named brokers and a group (the table scrolls, the palette
// starts again), the second three brokers and a group that sorts second, the third margins of 0 only;
// margins come as numbers and as text. Their histories: many points whose actual multiple turns positive at
// the fourth, a single point, none. Placing results of the listed ones (lot 1000; rates "25", "9", "10.00",
// "100") and the calculator page that shows them; the sponsors of a market. An unknown code answers result 0.
class IpoMarginDesk {
public:
    static constexpr std::string_view kMarginPath = "/kthapp/F10Service/MarginInfo";
    static constexpr std::string_view kHistoryPath = "/kthapp/F10Service/MarginInfoHistory";
    static constexpr std::string_view kPlacingPath = "/kthapp/IPOService/GetPlacingResult";
    static constexpr std::string_view kSponsorsPath = "/kthapp/F10Service/SponsorsList";
    static constexpr std::string_view kCalculatorPath = "/IPOCalculator/PlacingResult";

    static constexpr size_t kManyBrokersIndex = 0;
    static constexpr size_t kGroupSecondIndex = 1;
    static constexpr size_t kZeroMarginsIndex = 2;
    static constexpr size_t kHistoryPoints = 12;
    static constexpr size_t kFirstCoveredPoint = 3;

    explicit IpoMarginDesk(const IpoDesk& listings) : m_listings(listings) {}
    void addRoutes(peers::HttpTestServer& server) const;

    peers::HttpTestServer::Reply margin(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply history(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply placing(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply sponsors(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply calculatorPage(const peers::HttpTestServer::Request& request) const;

    // The "data" the routes send for a listing; null when it has none of that kind.
    nlohmann::json marginData(const IpoDesk::Listing& listing) const;
    nlohmann::json historyData(const IpoDesk::Listing& listing) const;
    nlohmann::json placingData(const IpoDesk::Listing& listing) const;

private:
    const IpoDesk::Listing* findHongKong(std::string_view code) const;

    const IpoDesk& m_listings;
};

}  // namespace kq::localmarket
