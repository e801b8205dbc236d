/*
 * Registers one handler for GET and POST that builds a made-up ratings list from a hash of the
 * security code, with no state kept between requests.
 */
#include "localmarket/AgencyRatings.h"

#include "localmarket/ApiAnswer.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace kq::localmarket {

void AgencyRatings::addRoutes(peers::HttpTestServer& server) {
    for (const char* method : {"GET", "POST"}) {
        // The code is taken from the query for POST as well; the body is not read.
        server.route(method, std::string(kPath), [](const peers::HttpTestServer::Request& request) {
            return reply(request.queryValue("code"), asksEnglish(request));
        });
    }
}

peers::HttpTestServer::Reply AgencyRatings::reply(const std::string& code, bool english) {
    static const char* const kAgencies[] = {"Morning Research", "Harbour Securities", "Eastbridge Capital"};
    static const char* const kRatings[] = {"买入", "增持", "持有", "减持"};
    static const char* const kRatingsEn[] = {"Buy", "Overweight", "Hold", "Underweight"};
    nlohmann::json list = nlohmann::json::array();
    if (!code.empty()) {
        // std::hash promises equal results only within one run of the program, so the ratings may
        // differ after a restart.
        const size_t seed = std::hash<std::string>{}(code);
        for (size_t i = 0; i < std::size(kAgencies); ++i) {
            // Each agency uses its own four bits of the hash. For a seed of 0x321 the grades are
            // 1, 2 and 3: Overweight 4.0, Hold 3.0 and Underweight 2.0.
            const size_t grade = (seed >> (i * 4)) % std::size(kRatings);
            list.push_back({{"ratingagency", kAgencies[i]},
                            {"rating", english ? kRatingsEn[grade] : kRatings[grade]},
                            {"score", std::to_string(5 - grade) + ".0"},
                            {"ratingurl", "https://research.example/" + code + "/" + std::to_string(i)}});
        }
    }
    peers::HttpTestServer::Reply reply;
    reply.contentType = "application/json";
    reply.body = nlohmann::json{{"result", 1}, {"msg", ""}, {"data", list}}.dump();
    return reply;
}

}  // namespace kq::localmarket
