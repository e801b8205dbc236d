/*
 * Serves fixed, repeatable margin-loan, placing and sponsor answers for Hong Kong new issues, with
 * figures computed from a listing's stage and index. A POST handler reads its fields from the JSON
 * body; all but the sponsor search then find the listing by code and hand it to a builder such as
 * marginData or historyData. The builders write Chinese names, and the handlers swap in English
 * ones afterwards when the request asks for them. The calculator page takes its code from the
 * query instead and shares placingData with the placing route, so both tell the same lot and rate.
 */
#include "localmarket/IpoMarginDesk.h"

#include "localmarket/ApiAnswer.h"
#include "peers/HttpApiPeer.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace kq::localmarket {

namespace ipomargindesk {

using MarginReply = peers::HttpTestServer::Reply;
using MarginRequest = peers::HttpTestServer::Request;

// Callers pick brokers by position, so the order matters. The count matters too: marginData
// spreads its margins modulo 11, which gives each of these eleven names a different figure. A name
// added here needs a row in kEnglishBrokerNames, or English answers keep it in Chinese.
const char* const kBrokerNames[] = {"耀才证券", "辉立证券", "富途证券", "华盛证券", "老虎证券", "中银国际",
                                    "招银国际", "海通国际", "信达国际", "光大证券", "申万宏源"};
const char* const kGroupMembers[] = {"艾德证券", "致富证券", "元大证券"};
const char* const kSponsorNames[] = {"Harbour Capital Limited", "Eastbridge Securities",
                                     "Morning Research Capital", "Kowloon Partners",
                                     "Victoria Peak Securities"};
// Text in differing shapes, whole and with decimals, and without a percent sign, because
// calculatorPage appends one itself.
const char* const kPlacingRates[] = {"25", "9", "10.00", "100"};
// The brokers' names for a request in English.
constexpr std::pair<std::string_view, std::string_view> kEnglishBrokerNames[] = {
    {"耀才证券", "Bright Smart Securities"},
    {"辉立证券", "Phillip Securities"},
    {"富途证券", "Futu Securities"},
    {"华盛证券", "Valuable Capital"},
    {"老虎证券", "Tiger Brokers"},
    {"中银国际", "BOCI"},
    {"招银国际", "CMB International"},
    {"海通国际", "Haitong International"},
    {"信达国际", "Cinda International"},
    {"光大证券", "Everbright Securities"},
    {"申万宏源", "Shenwan Hongyuan"},
    {"艾德证券", "Eddid Securities"},
    {"致富证券", "Chief Securities"},
    {"元大证券", "Yuanta Securities"},
    {"其他", "Others"}};

// The margin rows (and a group's members) with the brokers' English names.
void nameBrokersInEnglish(nlohmann::json& rows) {
    if (!rows.is_array()) return;
    for (auto& row : rows) {
        if (!row.is_object()) continue;
        if (row.contains("ratingagency") && row["ratingagency"].is_string()) {
            // A copy, because the row's own value is overwritten while the loop goes on comparing.
            // A name without a match stays as it is.
            const std::string name = row["ratingagency"].get<std::string>();
            for (const auto& [chinese, english] : kEnglishBrokerNames) {
                if (name == chinese) row["ratingagency"] = std::string(english);
            }
        }
        // A group row carries its members under "list" in the same shape, so the same function
        // renames them; a "list" that is no array returns at once.
        if (row.contains("list")) nameBrokersInEnglish(row["list"]);
    }
}

// Reads one field as text whether it was sent as a string or a number, so a page of 1 and "1" both
// give "1". Parsing is told not to throw: a malformed body, a missing key, a null or a boolean all
// come back as empty text.
std::string bodyText(const std::string& body, const char* key) {
    const auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key)) return {};
    const auto& value = parsed[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

// Every other figure travels as text, as the server sends some of either kind.
nlohmann::json marginFigure(double value, size_t i) {
    if (i % 2 == 1) return fmt::format("{:.4f}", value);
    return value;
}

// The index i picks the JSON kinds, not only the figures. With i = 0 the margin, the rate 3.5 and
// the change 0.5 are numbers; with i = 1 they are text, the rate "4.25" and the change "-0.2500";
// with i = 2 the margin is a number again but the change is "0".
nlohmann::json brokerEntry(const char* name, double margin, size_t i) {
    return {
        {"ratingagency", name},
        {"latedmargin", marginFigure(margin, i)},
        {"rate", i % 3 == 0 ? nlohmann::json(3.5 + 0.25 * static_cast<double>(i)) : nlohmann::json("4.25")},
        {"ChangeMargin", i % 3 == 2 ? nlohmann::json("0") : marginFigure(i % 2 ? -0.25 : 0.5, i)}};
}

// The group's margin is given, not summed from its members: a margin of 3 gives members of 0.75,
// "0.6500" and 0.55, which add up to 1.95.
nlohmann::json groupEntry(double margin) {
    nlohmann::json members = nlohmann::json::array();
    for (size_t i = 0; i < std::size(kGroupMembers); ++i) {
        members.push_back(brokerEntry(kGroupMembers[i], margin / 4 - 0.1 * static_cast<double>(i), i));
    }
    return {{"ratingagency", "其他"}, {"latedmargin", margin}, {"list", members}};
}

MarginReply unknownListing() {
    return apiAnswer(0, "无此新股", nullptr);
}

// Goes over the text once, so the ampersand of an escape just written is not escaped again.
// Chinese names pass unchanged, since no byte of a multi-byte UTF-8 character equals one of the
// four ASCII characters tested.
std::string htmlText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace ipomargindesk

// The four POST routes share one wrapper and differ only in the member function it calls. The
// captured desk is const inside the lambda, so a handler has to be a const method to be added
// here.
void IpoMarginDesk::addRoutes(peers::HttpTestServer& server) const {
    const auto add = [&](std::string_view path, ipomargindesk::MarginReply (IpoMarginDesk::*answer)(
                                                    const ipomargindesk::MarginRequest&) const) {
        // A copy: the desk is made for the routes, the listings it reads outlive them.
        server.route(
            "POST", std::string(path),
            messagesInAskedLanguage([desk = *this, answer](const ipomargindesk::MarginRequest& request) {
                return (desk.*answer)(request);
            }));
    };
    add(kMarginPath, &IpoMarginDesk::margin);
    add(kHistoryPath, &IpoMarginDesk::history);
    add(kPlacingPath, &IpoMarginDesk::placing);
    add(kSponsorsPath, &IpoMarginDesk::sponsors);
    // Registered without the language wrapper, as calculatorPage chooses the language of its whole
    // text itself.
    server.route(
        "GET", std::string(kCalculatorPath),
        [desk = *this](const ipomargindesk::MarginRequest& request) { return desk.calculatorPage(request); });
}

// The code must match exactly. Null means that no listing has it, which includes the empty text
// bodyText gives for a bad body, so callers test the result before using it.
const IpoDesk::Listing* IpoMarginDesk::findHongKong(std::string_view code) const {
    for (const auto& listing : m_listings.hongKong()) {
        if (listing.code == code) return &listing;
    }
    return nullptr;
}

nlohmann::json IpoMarginDesk::marginData(const IpoDesk::Listing& listing) const {
    using ipomargindesk::brokerEntry;
    // The multiple and the money raised are the listing's own, the ones its list row and brief tell.
    nlohmann::json data = {{"modifytime", "2026-12-18 16:05:00"}};
    // When no amount is known the key is left out rather than sent as zero; the same holds for
    // "subscribed" below, which is text for index 0 and a number for the others.
    if (const auto raised = m_listings.raisedOf(listing)) data["raisemoney"] = fmt::format("{:.2f}", *raised);
    if (const auto multiple = IpoDesk::subscribedOf(listing)) {
        data["subscribed"] =
            listing.index == 0 ? nlohmann::json(fmt::format("{}", *multiple)) : nlohmann::json(*multiple);
    }
    nlohmann::json brokers = nlohmann::json::array();
    if (listing.stage == IpoDesk::Stage::Listed) {
        // Its book closed without a lending broker: no margin to tell either.
        data["totalmargin"] = "0";
        // Replaces the later time set at the top. This early return also leaves out "margininfo",
        // which is why margin() checks for the key before renaming brokers.
        data["modifytime"] = "2026-12-10 16:05:00";
        return data;
    }
    if (listing.stage == IpoDesk::Stage::Listing) {
        brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[0], 6, 0));
        brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[1], 3, 1));
    } else if (listing.index == kManyBrokersIndex) {
        // Unsorted, so that the reader's order shows.
        for (size_t i = 0; i < std::size(ipomargindesk::kBrokerNames); ++i) {
            // Since 7 and 11 share no factor, each broker gets its own step from 0 to 10: the
            // first four margins are 1, 6.25, 3.25 and 8.5. With the group's 2.4 the total comes
            // to "54.65".
            const double margin = 1.0 + static_cast<double>((i * 7) % 11) * 0.75;
            brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[i], margin, i));
        }
        brokers.push_back(ipomargindesk::groupEntry(2.4));
    } else if (listing.index == kGroupSecondIndex) {
        // Margins of 1.5, 6, 3 and 1 put the group in the middle of an unsorted list. Each broker
        // keeps the index of its name, so its figures have the same JSON kinds as in the other
        // lists.
        brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[2], 1.5, 2));
        brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[0], 6, 0));
        brokers.push_back(ipomargindesk::groupEntry(3));
        brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[1], 1, 1));
    } else {
        // The remaining issues name three brokers who lend nothing yet: a filled list beside a
        // total of "0".
        for (size_t i = 0; i < 3; ++i)
            brokers.push_back(brokerEntry(ipomargindesk::kBrokerNames[i], 0, i));
    }
    // The total is the lending brokers' own margins added up, so the figure and the list beside it agree.
    double total = 0;
    // Margins arrive as numbers or text, so both are read. A group counts once through its own
    // margin; adding its members as well would count them twice.
    for (const auto& broker : brokers) {
        const auto& margin = broker["latedmargin"];
        total += margin.is_number() ? margin.get<double>() : std::atof(margin.get<std::string>().c_str());
    }
    data["totalmargin"] = fmt::format("{:.4g}", total);
    data["margininfo"] = brokers;
    return data;
}

nlohmann::json IpoMarginDesk::historyData(const IpoDesk::Listing& listing) const {
    // Five points serve any stage other than the two tested below; a listed issue has no history
    // at all.
    size_t count = 5;
    if (listing.stage == IpoDesk::Stage::Listed) count = 0;
    if (listing.stage == IpoDesk::Stage::Apply) {
        count = listing.index == kManyBrokersIndex   ? kHistoryPoints
                : listing.index == kGroupSecondIndex ? 1
                                                     : 0;
    }
    const size_t firstCovered = listing.stage == IpoDesk::Stage::Apply ? kFirstCoveredPoint : 1;
    nlohmann::json points = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) {
        // Both indexes become doubles before the subtraction, because i may be smaller than
        // firstCovered and an unsigned difference would wrap around.
        const double covered =
            count == 1 ? 0.8 : (static_cast<double>(i) - static_cast<double>(firstCovered) + 0.5) * 4;
        // The rate is negative before the first covered point and positive from it on, never zero.
        // With five points and firstCovered 1 it runs -0.2, 2, 6, 10, 14; a lone point gets 0.8.
        const double rate = count == 1         ? 0.8
                            : i < firstCovered ? -0.2 * static_cast<double>(firstCovered - i)
                                               : covered;
        // Four points fall on each day, at 9, 11, 13 and 15 o'clock, so i = 5 is the 15th at
        // 11:00. The forecast stays 0 until the rate is positive; a rate of 2 forecasts 5.
        nlohmann::json point = {
            {"CreateTime", fmt::format("2026-12-{:02} {:02}:00:00", 14 + i / 4, 9 + (i % 4) * 2)},
            {"latedmargin", fmt::format("{:.4f}", 0.5 + 1.25 * static_cast<double>(i))},
            {"rate", i % 2 == 0 ? nlohmann::json(rate) : nlohmann::json(fmt::format("{}", rate))},
            {"RateForcast", rate > 0 ? rate * 1.5 + 2 : 0.0}};
        points.push_back(std::move(point));
    }
    nlohmann::json data = {{"margininfo", points}};
    // An empty array has no first or last point to read, so without points the two dates are left
    // out.
    if (count > 0) {
        data["StartDate"] = points.front()["CreateTime"];
        data["EndDate"] = points.back()["CreateTime"];
    }
    return data;
}

nlohmann::json IpoMarginDesk::placingData(const IpoDesk::Listing& listing) const {
    // A JSON null stands for "no result yet"; placing() and calculatorPage() both test for it
    // before reading a field.
    if (listing.stage == IpoDesk::Stage::Apply) return nullptr;
    const bool listed = listing.stage == IpoDesk::Stage::Listed;
    // Lot and rate must stay text, as calculatorPage reads them as strings and a number there
    // would throw. Listed issues cycle through the rates by index: index 5 takes the second, "9".
    return {{"name", listing.name},
            {"lot", listed ? "1000" : "500"},
            {"rate",
             listed ? ipomargindesk::kPlacingRates[listing.index % std::size(ipomargindesk::kPlacingRates)]
                    : "50"},
            {"list", nlohmann::json::array({{{"apply", "1000"}, {"rate", "25%"}}})}};
}

peers::HttpTestServer::Reply IpoMarginDesk::margin(const peers::HttpTestServer::Request& request) const {
    const auto* listing = findHongKong(ipomargindesk::bodyText(request.body, "code"));
    if (!listing) return ipomargindesk::unknownListing();
    nlohmann::json data = marginData(*listing);
    if (asksEnglish(request) && data.contains("margininfo"))
        ipomargindesk::nameBrokersInEnglish(data["margininfo"]);
    return apiAnswer(1, "", std::move(data));
}

peers::HttpTestServer::Reply IpoMarginDesk::history(const peers::HttpTestServer::Request& request) const {
    const auto* listing = findHongKong(ipomargindesk::bodyText(request.body, "code"));
    if (!listing) return ipomargindesk::unknownListing();
    return apiAnswer(1, "", historyData(*listing));
}

peers::HttpTestServer::Reply IpoMarginDesk::placing(const peers::HttpTestServer::Request& request) const {
    const auto* listing = findHongKong(ipomargindesk::bodyText(request.body, "code"));
    if (!listing) return ipomargindesk::unknownListing();
    auto data = placingData(*listing);
    if (data.is_null()) return apiAnswer(0, "暂无配售结果", nullptr);
    if (asksEnglish(request)) data["name"] = listing->nameEn;
    return apiAnswer(1, "", data);
}

peers::HttpTestServer::Reply IpoMarginDesk::sponsors(const peers::HttpTestServer::Request& request) const {
    const std::string filter = ipomargindesk::bodyText(request.body, "sponsor");
    const std::string page = ipomargindesk::bodyText(request.body, "page");
    nlohmann::json list = nlohmann::json::array();
    for (const char* name : ipomargindesk::kSponsorNames) {
        // A case-sensitive match anywhere in the name: "Capital" finds two sponsors, and an empty
        // filter finds them all.
        if (filter.empty() || std::string(name).find(filter) != std::string::npos)
            list.push_back({{"market", "mkt_hk"}, {"name", name}});
    }
    // Counted before a later page empties the list, so page 2 still tells how many sponsors
    // matched.
    const auto total = list.size();
    // One page holds them all.
    if (page != "1" && page != "0" && !page.empty()) list = nlohmann::json::array();
    return apiAnswer(1, "", {{"total", total}, {"list", list}});
}

peers::HttpTestServer::Reply IpoMarginDesk::calculatorPage(
    const peers::HttpTestServer::Request& request) const {
    const auto* listing = findHongKong(request.queryValue("code"));
    // The page's address names no language: the web engine's Accept-Language chooses it.
    const bool english = pageAsksEnglish(request);
    const char* title = english ? "Placing Results" : "配售结果";
    std::string body = "<h3>" + std::string(title) + "</h3>";
    // An unknown code and an issue still open for application both end up as null and show the
    // same notice. Data that is not null therefore means a listing was found, which the branches
    // below rely on.
    const auto data = listing ? placingData(*listing) : nlohmann::json();
    if (data.is_null()) {
        body += english ? "<p>No placing results yet</p>" : "<p>暂无配售结果</p>";
    } else if (english) {
        body += "<p>" + ipomargindesk::htmlText(listing->nameEn) + " (" +
                ipomargindesk::htmlText(listing->code) +
                ")</p><p>Shares per lot: " + data["lot"].get<std::string>() +
                "</p><p>One-lot success rate: " + data["rate"].get<std::string>() + "%</p>";
    } else {
        body += "<p>" + ipomargindesk::htmlText(listing->name) + "（" +
                ipomargindesk::htmlText(listing->code) + "）</p><p>每手股数：" +
                data["lot"].get<std::string>() + "</p><p>一手中签率：" + data["rate"].get<std::string>() +
                "%</p>";
    }
    return peers::HttpApiPeer::html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
                                    std::string(title) + "</title></head><body>" + body + "</body></html>");
}

}  // namespace kq::localmarket
