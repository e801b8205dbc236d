#pragma once

#include "peers/HttpTestServer.h"

#include <string>
#include <string_view>

namespace kq::localmarket {

// The research agencies' ratings of a security ("/kthapp/F10Service/AgencyRatingInfo?code=…"): a few fixed
// agencies whose ratings are drawn from the code, so asking again gives the same list; an empty list for an
// empty code. The ratings are in the language the request names.
class AgencyRatings {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/AgencyRatingInfo";

    static void addRoutes(peers::HttpTestServer& server);
    static peers::HttpTestServer::Reply reply(const std::string& code, bool english = false);
};

}  // namespace kq::localmarket
