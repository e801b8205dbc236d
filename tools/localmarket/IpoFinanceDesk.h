#pragma once

#include "localmarket/IpoDesk.h"
#include "peers/HttpTestServer.h"

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The financial analysis of the IPO desk's Hong Kong listings ("GetStockAnalysisData", GET, the code in the
// query): the listing and two peers, then the industry average (ModelType 3) last. The listing's revenue
// fills 亿, the first peer's 千万 and the second's 百万; the first peer lacks 2018 and has a negative net
// margin and PE; the industry's years come as 2019, 2017, 2018. An unknown code answers result 0.
class IpoFinanceDesk {
public:
    static constexpr std::string_view kAnalysisPath = "/kthapp/F10Service/GetStockAnalysisData";
    static constexpr std::string_view kIndustryName = "行业平均";
    static constexpr std::string_view kIndustryNameEnglish = "Industry avg.";
    static constexpr int kMissingYear = 2018;

    explicit IpoFinanceDesk(const IpoDesk& listings) : m_listings(listings) {}
    void addRoutes(peers::HttpTestServer& server) const;

    peers::HttpTestServer::Reply analysis(const peers::HttpTestServer::Request& request) const;
    // The "data" of a listing's reply; the listing's and the industry's names in English for an English
    // request. The listing's PE is `pe`, the one its brief tells, where it has one.
    static nlohmann::json analysisData(const IpoDesk::Listing& listing, bool english = false,
                                       std::optional<double> pe = std::nullopt);

private:
    const IpoDesk& m_listings;
};

}  // namespace kq::localmarket
