#pragma once

#include "localmarket/MoneyFlowDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/HttpTestServer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The money-flow rankings of the API: Hong Kong stocks ("/kthapp/price/StockMF") and industries
// ("/kthapp/price/industryMF"), each row made of MoneyFlowDesk's day rows: a stock's flows are those its own
// page computes from the ticks it is served.
// The body names the codes ("E" all Hong Kong stocks, or a comma list of codes, kept in the ranking's
// order), the sort id, the direction ("1" ascending), the first row and the row count; a page past the end is
// empty. Amounts are formatted as the API does ("1.23亿", "-512.30万"), changes in percent with two decimals.
class MoneyFlowRankings {
public:
    static constexpr std::string_view kStockPath = "/kthapp/price/StockMF";
    static constexpr std::string_view kIndustryPath = "/kthapp/price/industryMF";
    static constexpr std::string_view kAllHongKong = "E";
    // What a body without a usable count or sort id gets.
    static constexpr int kDefaultStockCount = 20;
    static constexpr int kDefaultIndustryCount = 10;
    static constexpr int kMaxCount = 200;
    static constexpr int kDefaultStockSort = 102;
    static constexpr int kDefaultIndustrySort = 205;

    struct Industry {
        std::string code;  // the block id of the sector files
        std::string name;
        std::vector<std::string> members;
        std::string nameEn{};  // the name an English request gets; the Chinese one when empty
    };

    // The industries are the universe's Hong Kong industries family.
    MoneyFlowRankings(const SecurityUniverse& universe, const MoneyFlowDesk& flows);
    // Another list of industries (members that the universe does not hold are left out of their figures).
    void setIndustries(std::vector<Industry> industries) { m_industries = std::move(industries); }
    // Today's change in percent of the security at an index of the universe as the market trades it, or
    // nothing. With it an industry's change and its leading stock are those of its members' live quotes, the
    // ones its constituents table shows; without it they lean with the day's net inflow. Set before serving.
    using LiveChange = std::function<std::optional<double>(size_t index)>;
    void setLiveChange(LiveChange change) { m_liveChange = std::move(change); }

    void addRoutes(peers::HttpTestServer& server) const;
    peers::HttpTestServer::Reply stockReply(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply industryReply(const peers::HttpTestServer::Request& request) const;

    // The replies to a decoded body, "result" 1 (0 with a message for a body that is not an object). An
    // English request ("lang" "en") gets English names and the letter units of the English interface.
    nlohmann::json stockPage(const nlohmann::json& body, bool english = false) const;
    nlohmann::json industryPage(const nlohmann::json& body, bool english = false) const;

    // "1.23亿", "-512万", "-51.23万", "8650": amounts in the units the terminal shows them in.
    static std::string amountText(double value);
    // "1.23B", "-512M", "-51.2K", "8650": the same amounts in the English interface's letter units.
    static std::string amountTextEn(double value);
    // A stock's change in percent over the last `days` days, as the rankings show it.
    static double periodChange(const std::string& code, int days);

private:
    struct StockFigures {
        const SecurityUniverse::Security* security = nullptr;
        double netInflow = 0, turnover = 0, retail = 0, main = 0;
        double net[3] = {};  // 3, 5, 20 days
        double change[3] = {};
    };
    StockFigures figuresOf(size_t index) const;

    const SecurityUniverse& m_universe;
    const MoneyFlowDesk& m_flows;
    std::vector<Industry> m_industries;
    LiveChange m_liveChange;
};

}  // namespace kq::localmarket
