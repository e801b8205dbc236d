/*
 * Builds a fixed set of synthetic Hong Kong listings and answers two POST routes from it.
 * setUniverse() fills a Chinese and an English row list in lockstep, and the handlers only read
 * them, so it has to finish before requests arrive. One running seed picks the stock, the
 * institutions and the form of the changes in a row, so the same universe gives the same rows.
 * dishRoad() sends the rows with their mixed forms, while projects() turns the changes into text
 * and puts the newest first.
 */
#include "localmarket/IpoAnalysisDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace kq::localmarket {

namespace ipoanalysisdesk {

using nlohmann::json;
using peers::HttpTestServer;
using DeskReply = HttpTestServer::Reply;
using DeskRequest = HttpTestServer::Request;

// Past the listings of the IPO desk (eight old ones and fourteen new), so the two desks name other stocks.
constexpr size_t kFirstStock = 22;
// setUniverse() reads the table below from January of this year, so its 0 at index 2 leaves March
// empty, the month kEmptyMonth names. The year has to match kStartDate and kEndDate, which the
// replies send as the range.
constexpr int kYear = 2026;
// Listings by month from July 2019; September has none.
constexpr std::array<int, 12> kListingsPerMonth = {6, 5, 0, 7, 4, 6, 5, 3, 6, 5, 4, 8};
// With exceptions off, broken text parses to a discarded value, which is no object. Putting an
// empty object in its place lets the handlers treat a bad body as one whose keys are missing.
json parsedBody(const DeskRequest& request) {
    auto body = json::parse(request.body, nullptr, false);
    return body.is_object() ? body : json::object();
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitTrimmed(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        // min() turns the npos after the last separator into the text's end, so start becomes size
        // + 1 and the loop stops; npos + 1 would wrap to 0 and start over. Blank pieces are
        // dropped: "A,, B" gives "A" and "B".
        const size_t end = std::min(text.find(separator, start), text.size());
        if (auto piece = trimmed(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

// A change in one of the forms the server sends: mostly numbers and numeric text, now and then exactly 0,
// "--", null or nothing at all.
void putChange(json& row, const char* key, size_t seed) {
    // Lies between -15 × 1.37 = -20.55 and 25 × 1.37 = 34.25. Seed 1 gives (37 - 15) × 1.37 =
    // 30.14 and is sent as the text "30.140".
    const double value = (static_cast<double>((seed * 37) % 41) - 15.0) * 1.37;
    switch (seed % 10) {
    case 1:
    case 3:
    case 7:
        row[key] = fmt::format("{:.3f}", value);
        return;
    case 5:
        // Only seeds ending in 5 get here: 5 gives 0, 15 gives "--", 25 null, and 35 leaves the
        // key out. The listings use seeds 0 to 59, so all four forms occur.
        switch ((seed / 10) % 4) {
        case 0:
            row[key] = 0;
            return;
        case 1:
            row[key] = "--";
            return;
        case 2:
            row[key] = nullptr;
            return;
        default:
            return;
        }
    default:
        row[key] = value;
    }
}

// Text passes unchanged with its three decimals and a number gets two, so 0 becomes "0.00". Null
// has to be caught before get<double>(), which throws on it.
std::string changeText(const json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) return "--";
    if (it->is_string()) return it->get<std::string>();
    return fmt::format("{:.2f}", it->get<double>());
}

// The brief's forms of the names, in the language asked for.
// The industry is the stock's sector, as the brief and the stock's lists name it.
json row(const SecurityUniverse& universe, const SecurityUniverse::Security& stock, size_t seed,
         std::string resultDate, std::string listedDate, bool english) {
    // Sponsors stand at seed and, for every third seed, seed + 1, the bookrunner at seed + 2,
    // modulo the four names, so no institution has both roles in one listing. Seed 3 gives
    // sponsors 3 and 0 and bookrunner 1.
    const auto& names = IpoAnalysisDesk::institutions();
    const auto& sector = universe.sectors().at(stock.sector);
    json listing = {
        {"code", stock.code},
        {"name", english ? stock.nameEn : stock.nameHans},
        {"fullname", english ? stock.nameEn + " Holdings Limited" : stock.nameHans + "控股有限公司"},
        {"industry", english ? sector.nameEn : sector.nameHans},
        {"industrycode", "B10" + sector.id},
        {"_ipopricingx", fmt::format("{:.2f}", 1.5 + static_cast<double>(seed % 7))},
        {"ResultDate", std::move(resultDate)},
        {"listeddate", std::move(listedDate)},
        {"Bookrunners", names[(seed + 2) % names.size()]},
        {"unknownkey", "ignored"}};
    std::string sponsors = names[seed % names.size()];
    if (seed % 3 == 0) sponsors += ", " + names[(seed + 1) % names.size()];
    listing["Sponsors"] = sponsors;
    // The multiple comes as a number, as text or not at all.
    if (seed % 4 == 0)
        listing["subscribed"] = 10.5 * static_cast<double>(seed % 9 + 1);
    else if (seed % 4 != 3)
        listing["subscribed"] = fmt::format("{}", 20 * (seed % 7 + 1));
    putChange(listing, "graypricechg", seed);
    // Drawn three seeds on, so the odd forms of the two changes fall on different rows: seed 5 has
    // a grey-market change of 0, seed 2 a first-day change of 0.
    putChange(listing, "fistdaychg", seed + 3);
    return listing;
}

DeskReply dishRoadAnswer(const std::vector<json>& rows) {
    json reply = {{"result", 1},
                  {"msg", ""},
                  {"StartDate", std::string(IpoAnalysisDesk::kStartDate)},
                  {"EndDate", std::string(IpoAnalysisDesk::kEndDate)},
                  {"data", rows}};
    return peers::HttpApiPeer::json(reply.dump());
}

}  // namespace ipoanalysisdesk

using namespace ipoanalysisdesk;

// row() deals these out by position, so a new order moves projects between institutions. At least
// three names are needed to keep sponsors and bookrunner apart.
const std::vector<std::string>& IpoAnalysisDesk::institutions() {
    static const std::vector<std::string> names = {"Harbour Capital Limited", "Eastbridge Securities",
                                                   "Morning Research Capital", "Kowloon Partners"};
    return names;
}

void IpoAnalysisDesk::setUniverse(const SecurityUniverse& universe) {
    std::vector<const SecurityUniverse::Security*> stocks;
    for (const auto* security : universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
        if (security->type == 'A') stocks.push_back(security);
    }
    m_rows.clear();
    m_rowsEnglish.clear();
    if (stocks.empty()) return;
    const auto add = [this, &universe](const SecurityUniverse::Security& stock, size_t seed,
                                       const std::string& result, const std::string& listed) {
        m_rows.push_back(row(universe, stock, seed, result, listed, false));
        m_rowsEnglish.push_back(row(universe, stock, seed, result, listed, true));
    };
    size_t seed = 0;
    // Reads seed by reference, so raising it moves on to the next stock. With fewer than 60 stocks
    // the modulo wraps round and codes repeat.
    const auto stock = [&]() -> const SecurityUniverse::Security& {
        return *stocks[(kFirstStock + seed) % stocks.size()];
    };
    // Before the range: counted in the figures, in no month.
    add(stock(), seed, "2025-12-29 00:00:00", "2025-12-30 09:30:00");
    ++seed;
    // The past year is the local market's own, the one its IPO lists run in: 2026, to the end of December.
    for (size_t month = 0; month < kListingsPerMonth.size(); ++month) {
        const int year = kYear;
        const int number = static_cast<int>(month + 1);
        for (int i = 0; i < kListingsPerMonth[month]; ++i, ++seed) {
            // Eight listings a month end at i = 7, with the result on the 23rd and the listing on
            // the 24th. A ninth would still fit, a tenth would pass the end of February.
            const int day = 2 + 3 * i;
            std::string result = fmt::format("{}-{:02d}-{:02d} 00:00:00", year, number, day);
            std::string listed = fmt::format("{}-{:02d}-{:02d} 09:30:00", year, number, day + 1);
            // The last listing of April and of September lists in the month after its result.
            if (i + 1 == kListingsPerMonth[month] && (number == 4 || number == 9)) {
                result = fmt::format("{}-{:02d}-30 00:00:00", year, number);
                listed = fmt::format("{}-{:02d}-02 09:30:00", year, number + 1);
            }
            add(stock(), seed, result, listed);
        }
    }
}

void IpoAnalysisDesk::addRoutes(HttpTestServer& server) const {
    server.route("POST", std::string(kDishRoadPath),
                 inAskedScript([this](const DeskRequest& request) { return dishRoad(request); }));
    server.route("POST", std::string(kProjectsPath),
                 inAskedScript([this](const DeskRequest& request) { return projects(request); }));
}

// Whole names are compared, case included, and a listing that matches several wanted lines is
// returned once. Both languages carry the same institution names and so find the same listings.
// Rows stay oldest first, which projects() relies on when it reverses them.
std::vector<json> IpoAnalysisDesk::rowsOf(std::string_view name, int type, bool english) const {
    const auto wanted = splitTrimmed(name, '\n');
    std::vector<json> found;
    if (wanted.empty()) return found;
    const auto names = [](const json& listing, const char* key) {
        const auto it = listing.find(key);
        return it != listing.end() && it->is_string() ? splitTrimmed(it->get_ref<const std::string&>(), ',')
                                                      : std::vector<std::string>();
    };
    for (const auto& listing : rows(english)) {
        std::vector<std::string> named;
        // Each of the two tests leaves out one role, so kTypeUnderwriter passes both and reads
        // sponsors and bookrunners together.
        if (type != kTypeBookrunner) named = names(listing, "Sponsors");
        if (type != kTypeSponsor) {
            auto more = names(listing, "Bookrunners");
            named.insert(named.end(), more.begin(), more.end());
        }
        const bool hit = std::any_of(wanted.begin(), wanted.end(), [&](const std::string& one) {
            return std::find(named.begin(), named.end(), one) != named.end();
        });
        if (hit) found.push_back(listing);
    }
    return found;
}

DeskReply IpoAnalysisDesk::dishRoad(const DeskRequest& request) const {
    const json body = parsedBody(request);
    const auto type = body.find("Type");
    if (type == body.end() || !type->is_number_integer()) return apiAnswer(0, "Type 无效", nullptr);
    const auto kind = type->get<int64_t>();
    const bool english = asksEnglish(request);
    if (kind == kTypePastYear) return dishRoadAnswer(rows(english));
    // Type 1 ends here with an error. The test is made on the 64-bit value, so the cast to int
    // below sees only 0 or 2.
    if (kind != kTypeSponsor && kind != kTypeBookrunner) return apiAnswer(0, "Type 无效", nullptr);
    const auto name = body.find("Name");
    const std::string company = name != body.end() && name->is_string() ? name->get<std::string>() : "";
    // One line per institution asked for: what the terminal fetched again shows in the log.
    KQ_LOG_INFO("dish-road analysis of \"{}\" (type {})", company, kind);
    return dishRoadAnswer(rowsOf(company, static_cast<int>(kind), english));
}

DeskReply IpoAnalysisDesk::projects(const DeskRequest& request) const {
    const json body = parsedBody(request);
    const auto text = [&](const char* key) {
        const auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The type is text here, unlike the integer dishRoad() wants; a JSON number reads as empty and
    // is refused.
    const std::string type = text("type");
    if (type != "0" && type != "1" && type != "2") return apiAnswer(0, "type 无效", nullptr);
    json list = json::array();
    const int kind = type == "0" ? kTypeSponsor : type == "2" ? kTypeBookrunner : kTypeUnderwriter;
    // Newest first, as the server lists them.
    auto found = rowsOf(text("sponsor"), kind, asksEnglish(request));
    std::reverse(found.begin(), found.end());
    // Counts places in this answer, not the seeds of the rows, so a stock's last price depends on
    // where it stands in the list. The first gets 2.00 and -15.50, the second 2.37 and -12.40, the
    // third a cumulative change of "0".
    size_t seed = 0;
    for (const auto& listing : found) {
        const std::string listed = listing.value("listeddate", std::string());
        const double last = 2.0 + static_cast<double>(seed % 13) * 0.37;
        const std::string cumulative =
            seed % 6 == 2 ? std::string("0")
                          : fmt::format("{:.2f}", (static_cast<double>(seed % 11) - 5.0) * 3.1);
        list.push_back({{"code", listing.value("code", std::string())},
                        {"name", listing.value("name", std::string())},
                        {"fullname", listing.value("fullname", std::string())},
                        {"graypricechg", changeText(listing, "graypricechg")},
                        {"fistdaychg", changeText(listing, "fistdaychg")},
                        {"listeddate", listed.substr(0, 10) + " 00:00:00"},
                        {"lastprice", fmt::format("{:.2f}", last)},
                        {"cumulativechg", cumulative},
                        {"islisted", 1}});
        ++seed;
    }
    return apiAnswer(1, "", list);
}

}  // namespace kq::localmarket
