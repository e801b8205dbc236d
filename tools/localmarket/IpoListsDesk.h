#pragma once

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

// The IPO centre's longer lists, over the F10 service's POST routes: pages of listed new stocks of Hong
// Kong, the A-share markets and the US ("ListedStocks", three pages of 30, the last short, then empty
// pages), the newest listing applications of the main board and GEM ("ApplicationListingList"), the A-share
// home lists and the A-share brief, and the IPO web page "EmbedWeb.ini" names. The filings carry what a
// reader must survive: three sponsors split by "，" and a line break, missing and malformed dates, a null
// name and a "javascript:" link.
class IpoListsDesk {
public:
    static constexpr std::string_view kListedPath = "/kthapp/F10Service/ListedStocks";
    static constexpr std::string_view kFilingsPath = "/kthapp/F10Service/ApplicationListingList";
    static constexpr std::string_view kIpoPagePath = "/web/ipo.html";
    static constexpr std::string_view kIpoCalendarPath = "/web/ipo/calendar.html";
    static constexpr std::string_view kMainBoard = "主板";
    static constexpr std::string_view kGrowthBoard = "创业板";

    static constexpr size_t kListedRows = 75;
    static constexpr size_t kPageSize = 30;
    static constexpr size_t kMainBoardFilings = 12;
    static constexpr size_t kGrowthBoardFilings = 5;
    // The A-share home lists: open today, listing today, upcoming, awaiting listing, listed.
    static constexpr size_t kAShareCounts[5] = {2, 1, 3, 2, 4};
    // The list of kAShareCounts whose stock has its first day today, and the one whose stocks are listed.
    static constexpr size_t kAShareListingTodayList = 1;
    static constexpr size_t kAShareListedList = 4;

    struct Listing {
        std::string code;  // with its market letter
        std::string name;
        std::string nameEn;
        // The stock's sector, in both languages the rows answer in.
        std::string industry;
        std::string industryEn;
        // What the company does, as its brief tells it.
        std::string business;
        std::string businessEn;
        // A stock whose first day is today: its issue price; 0 for the others.
        double issuePrice = 0;
    };

    // A listed stock's last price and previous close in the running market.
    struct LivePrice {
        double last = 0;
        double previousClose = 0;
    };
    using LivePrices = std::function<std::optional<LivePrice>(const std::string& code)>;

    IpoListsDesk();
    // The A-share lists: those open for subscription, to be issued and waiting to list are new issues of
    // their own (IpoNewIssues), which trade nowhere before their listing day; the one listing today is the
    // universe's stock of its first day (IpoNewIssues::aShareListingToday), the listed ones its older stocks.
    void setUniverse(const SecurityUniverse& universe);
    // The market's today (yyyymmdd), which the A shares' dates run about. Set before serving.
    void setToday(std::function<int32_t()> today) { m_today = std::move(today); }
    // With live prices the listed rows price each stock as the market trades it, so that a list and the
    // stock's own page agree; without them the rows keep their fixed prices. Set before serving.
    void setLivePrices(LivePrices prices) { m_livePrices = std::move(prices); }
    // Writes the live last price, previous close and cumulative change into a listed row, the change since
    // an offer price that puts the previous close `changeAtClose` per cent above it. Answers that offer
    // price, or nothing (and leaves the row) without a live price.
    std::optional<double> priceLive(nlohmann::json& row, const std::string& code, double changeAtClose) const;
    void addRoutes(peers::HttpTestServer& server) const;

    const std::vector<Listing>& listed(std::string_view market) const;
    // The A-share home listings, list after list in the order of kAShareCounts.
    const std::vector<Listing>& aShares() const { return m_aShares; }
    bool isAShare(std::string_view code) const;

    peers::HttpTestServer::Reply listedPage(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply filings(const peers::HttpTestServer::Request& request) const;
    // `english` answers an English request: an issue the security master does not know yet is named in
    // English there.
    peers::HttpTestServer::Reply aShareHome(bool english = false) const;
    peers::HttpTestServer::Reply aShareBrief(const peers::HttpTestServer::Request& request) const;

    // `english` answers an English request.
    nlohmann::json listedRow(std::string_view market, size_t index, bool english = false) const;
    static nlohmann::json filingRow(std::string_view board, size_t index);
    // The issue price-earnings ratio of an A-share issue, each its own.
    static std::string issuePe(size_t issue);
    nlohmann::json aShareRow(size_t list, size_t index, bool english = false) const;

private:
    std::vector<Listing> m_hongKong;  // set before serving; read only afterwards
    std::vector<Listing> m_aShareListed;
    std::vector<Listing> m_us;
    std::vector<Listing> m_aShares;
    LivePrices m_livePrices;
    std::function<int32_t()> m_today;

    int32_t today() const;
};

}  // namespace kq::localmarket
