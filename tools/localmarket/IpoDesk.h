#pragma once

#include "localmarket/IpoAnalysisDesk.h"
#include "localmarket/IpoListsDesk.h"
#include "localmarket/IpoNewIssues.h"
#include "peers/HttpTestServer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

class SecurityUniverse;

// The new listings of the IPO centre, over the F10 service's POST routes: the home lists of a market
// ("NewStocksHome", "mkt_hk" or "mkt_hs"), the brief of one listing and its parts (issuance, managers and a
// manager's resume, cornerstone investors and one investor's profile). The listings are stocks of the
// universe where they trade (the listed ones); Hong Kong's offers and coming listings are
// IpoNewIssues, listed nowhere yet. Between them they carry every shape a reader must survive: the
// grey-market flag on and off, offer prices on each band of the range and at both ends, sponsors split by
// commas, full-width commas and line breaks, shareholdings as numbers and as text, nulls and missing keys,
// and a prospectus link to the server's own PDF page. An unknown code answers result 0.
class IpoDesk {
public:
    static constexpr std::string_view kHomePath = "/kthapp/F10Service/NewStocksHome";
    static constexpr std::string_view kBriefPath = "/kthapp/F10Service/NewStockBrief";
    static constexpr std::string_view kIssuancePath = "/kthapp/F10Service/IssuanceInfo";
    static constexpr std::string_view kManagerPath = "/kthapp/F10Service/ManagerInfo";
    static constexpr std::string_view kManagerResumePath = "/kthapp/F10Service/ManagerResume";
    static constexpr std::string_view kInvestorPath = "/kthapp/F10Service/InvestorInfo";
    static constexpr std::string_view kInvestorProfilePath = "/kthapp/F10Service/InvestorProfile";

    static constexpr size_t kApplyCount = IpoNewIssues::kApplyCount;
    static constexpr size_t kListingCount = IpoNewIssues::kListingCount;
    static constexpr size_t kListedCount = 4;
    // The listing whose brief names ten cornerstone investors.
    static constexpr size_t kTenInvestorsIndex = 0;

    enum class Stage { Apply, Listing, Listed };

    struct Listing {
        std::string code;  // with its market letter
        std::string name;
        Stage stage = Stage::Apply;
        size_t index = 0;  // within its stage
        std::string nameEn;
        // What the prospectus tells and the stock page shows once it trades: the board lot, the shares the
        // market value counts (the float, as the stock page's 市值 does), the earnings per share in dollars
        // and the industry, the security's sector.
        int32_t lot = 0;
        double floatShares = 0;
        double earnings = 0;
        std::string industry;
        std::string industryEn;
        std::string industryCode;
        // A new issue's offer price, the top of its range while it is open; 0 for a listed stock.
        double offerPrice = 0;
    };

    // Listings of the universe of the default seed until setUniverse().
    IpoDesk();
    // Set before the routes serve.
    void setUniverse(const SecurityUniverse& universe);
    // The market's today (yyyymmdd), which the issues' calendars run about: Hong Kong's clock of the
    // market by default. Set before the routes serve.
    void setToday(std::function<int32_t()> today);
    int32_t today() const;
    // The listed rows, here and in the longer lists, then follow the running market (IpoListsDesk).
    void setLivePrices(IpoListsDesk::LivePrices prices) { m_lists.setLivePrices(std::move(prices)); }
    void addRoutes(peers::HttpTestServer& server) const;

    // The figures every page of a listing tells alike, the home list, the brief and the margin tab: its
    // subscription multiple (none while its book has none) and the money it raises in hundreds of millions,
    // its offer shares at its offer price, the top of its range before it is priced (none without either).
    static std::optional<double> subscribedOf(const Listing& listing);
    std::optional<double> raisedOf(const Listing& listing) const;
    static constexpr double kOfferShares = 1e8;
    // The listing's price at issue, its offer price or the top of its range (none without either), and what
    // the brief and the financial analysis tell at that price: the market value in hundreds of millions and
    // the price/earnings ratio.
    std::optional<double> issuePriceOf(const Listing& listing) const;
    std::optional<double> marketValueOf(const Listing& listing) const;
    std::optional<double> priceEarningsOf(const Listing& listing) const;

    const std::vector<Listing>& hongKong() const { return m_hongKong; }
    const std::vector<Listing>& shanghai() const { return m_shanghai; }
    // The listed pages, the filings, the A-share home lists and briefs.
    const IpoListsDesk& lists() const { return m_lists; }
    const IpoAnalysisDesk& analysisDesk() const { return m_analysis; }

    peers::HttpTestServer::Reply home(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply brief(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply issuance(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply managers(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply managerResume(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply investors(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply investorProfile(const peers::HttpTestServer::Request& request) const;

    // The JSON of one home-list row and of a brief's "data", as the routes send them; `host` is the
    // authority the prospectus link points at; `english` answers an English request: the company's facts and
    // the amounts' units in English, the names the security master gives the listing in English.
    nlohmann::json homeRow(const Listing& listing, bool english) const;
    nlohmann::json briefData(const Listing& listing, const std::string& host, bool english = false) const;

private:
    const Listing* find(std::string_view code) const;
    nlohmann::json issuanceInfo(const Listing& listing, const std::string& host, bool english) const;
    static nlohmann::json institutionInfo(const Listing& listing, bool english);
    static nlohmann::json managerList(const Listing& listing, bool english);
    static nlohmann::json investorList(const Listing& listing);

    std::vector<Listing> m_hongKong;  // set before serving; read only afterwards
    std::vector<Listing> m_shanghai;
    std::function<int32_t()> m_today;
    IpoListsDesk m_lists;
    IpoAnalysisDesk m_analysis;
};

}  // namespace kq::localmarket
