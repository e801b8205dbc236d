#pragma once

#include "peers/HttpTestServer.h"

#include <string_view>

namespace kq::localmarket {

// The operator's web pages the terminal shows in place, served by the local market's HTTPS server: a notice,
// the web login that posts the account to the terminal, a news article, a company-information page with its
// prospectus, and that prospectus as a PDF file.
class WebPages {
public:
    static constexpr std::string_view kNoticePath = "/web/notice.html";
    static constexpr std::string_view kLoginPath = "/web/login.html";
    static constexpr std::string_view kArticlePath = "/web/news/article.html";
    static constexpr std::string_view kF10Path = "/web/f10.html";
    static constexpr std::string_view kProspectusPath = "/web/doc/prospectus.pdf";

    static void addRoutes(peers::HttpTestServer& server);
};

}  // namespace kq::localmarket
