#pragma once

#include "peers/HttpTestServer.h"

#include <string>
#include <string_view>

namespace kq::localmarket {

// The broker notice page the terminal opens from the broker notifications: one page per organisation and
// notice id, served on the cloud API (the local API).
class TraderNoticePage {
public:
    static constexpr std::string_view kPath = "/TraderNotice.aspx";

    static void addRoutes(peers::HttpTestServer& server);
    // The page's HTML for that organisation and notice; both are shown escaped.
    static std::string html(std::string_view org, std::string_view id);
    // The same page in English.
    static std::string htmlEn(std::string_view org, std::string_view id);
};

}  // namespace kq::localmarket
