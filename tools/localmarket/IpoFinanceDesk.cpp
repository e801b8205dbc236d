/*
 * Answers a Hong Kong listing's financial analysis with four generated companies: the listing, two
 * peers and the industry average. A request goes from the route to analysis, which finds the
 * listing by its code in the IPO desk and hands it to analysisData together with the desk's
 * price/earnings ratio. The figures are constants, some of them shifted by the listing's index, so
 * the same listing gets the same answer as long as that ratio stands.
 */
#include "localmarket/IpoFinanceDesk.h"

#include "localmarket/ApiAnswer.h"

#include <fmt/format.h>

#include <cmath>

namespace kq::localmarket {
namespace {

using nlohmann::json;

// The net profit is derived, so it agrees with income and rate: 25'600'000 at 0.142 gives
// 3'635'200, and a negative rate turns it into a loss. An income of 0, as the industry has, gives
// a profit of 0.
json financeYear(int year, double roe, double gross, double netRate, double income) {
    return json{{"Year", year},          {"ROEValue", roe},
                {"GrossValue", gross},   {"NetRateValue", netRate},
                {"IncomeValue", income}, {"NetProfitValue", income * netRate}};
}

}  // namespace

// A given pe is rounded to two decimals, 18.456 to 18.46; without one the listing gets 18.6 plus
// its index. The index also moves ROEValue in 2017 and 2019 but not in 2018, so index 2 reads
// 11.5, 11.75 and 14.34.
json IpoFinanceDesk::analysisData(const IpoDesk::Listing& listing, bool english, std::optional<double> pe) {
    const double shift = static_cast<double>(listing.index);
    // The listing and the industry as the brief and the lists name them.
    json listed = {{"Code", listing.code},
                   {"Name", english ? listing.nameEn + " Holdings Limited" : listing.name + "控股有限公司"},
                   {"ShortName", english ? listing.nameEn : listing.name},
                   {"PEValue", pe ? std::round(*pe * 100) / 100 : 18.6 + shift},
                   {"ModelType", 1},
                   {"list",
                    {financeYear(2017, 9.5 + shift, 35.2, 0.121, 18'250'000),
                     financeYear(2018, 11.75, 36.8, 0.134, 21'400'000),
                     financeYear(2019, 12.34 + shift, 38.1, 0.142, 25'600'000)}}};
    // The first peer lacks the middle year and lost money; its text figures read as numbers too.
    json peer = {{"Code", "E0" + std::to_string(8100 + listing.index)},
                 {"Name", english ? "Harbour Technology Group" : "港湾科技集团"},
                 {"PEValue", -6.4},
                 {"ModelType", 1},
                 {"list",
                  {financeYear(2017, -3.2, 22.4, -0.052, 45'000),
                   {{"Year", "2019"},
                    {"ROEValue", "4.8"},
                    {"GrossValue", 24.9},
                    {"NetRateValue", -0.018},
                    {"IncomeValue", "52000"}}}}};
    // Peer codes come from the index, E08103 and E08203 for index 3. The index counts within a
    // stage, so listings of different stages can share peer codes.
    json small = {{"Code", "E0" + std::to_string(8200 + listing.index)},
                  {"Name", "Kowloon Software Holdings"},
                  {"ShortName", "KowloonSoft"},
                  {"PEValue", 32.5},
                  {"ModelType", 1},
                  {"list",
                   {financeYear(2017, 15.1, 55.0, 0.2, 3'500), financeYear(2018, 16.4, 56.2, 0.21, 4'800),
                    financeYear(2019, 17.9, 57.3, 0.22, 6'200)}}};
    // The listing's own industry, as its brief names it.
    json industry = {{"Code", listing.industryCode},
                     {"Name", english ? listing.industryEn + " Industry" : listing.industry + "行业"},
                     {"ShortName", std::string(english ? kIndustryNameEnglish : kIndustryName)},
                     {"PEValue", 21.3},
                     {"ModelType", 3},
                     {"list",
                      {financeYear(2019, 10.2, 41.0, 0.11, 0), financeYear(2017, 8.4, 39.5, 0.09, 0),
                       financeYear(2018, 9.1, 40.2, 0.1, 0)}}};
    return json::array({listed, peer, small, industry});
}

peers::HttpTestServer::Reply IpoFinanceDesk::analysis(const peers::HttpTestServer::Request& request) const {
    const std::string code = request.queryValue("code");
    for (const auto& listing : m_listings.hongKong())
        if (listing.code == code)
            return apiAnswer(
                1, "", analysisData(listing, asksEnglish(request), m_listings.priceEarningsOf(listing)));
    // Reached when no Hong Kong listing has exactly this code, market letter included; the
    // Shanghai listings are not searched.
    return apiAnswer(0, "无此新股", nullptr);
}

void IpoFinanceDesk::addRoutes(peers::HttpTestServer& server) const {
    // A copy: the desk is made for the routes, the listings it reads outlive them.
    server.route("GET", std::string(kAnalysisPath),
                 inAskedScript([desk = *this](const peers::HttpTestServer::Request& request) {
                     return desk.analysis(request);
                 }));
}

}  // namespace kq::localmarket
