#pragma once

#include "peers/HttpTestServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace kq::localmarket {

class SessionLanguages;

// The operator's web pages the terminal shows in place, served by the local market's HTTPS server: a notice,
// the web login that posts the account to the terminal, a news article, a company-information page with its
// prospectus, and that prospectus as a PDF file; and the pages the terminal opens in the user's browser: the
// level-2 purchase page, the product's page and the feedback form.
class WebPages {
public:
    static constexpr std::string_view kNoticePath = "/web/notice.html";
    static constexpr std::string_view kLoginPath = "/web/login.html";
    static constexpr std::string_view kArticlePath = "/web/news/article.html";
    static constexpr std::string_view kF10Path = "/web/f10.html";
    static constexpr std::string_view kProspectusPath = "/web/doc/prospectus.pdf";
    // The games site's registration page (and, with "modify=1", its password page) is the web login too.
    static constexpr std::string_view kRegisterPath = "/GameActivity/Register.aspx";
    // The level-2 purchase page the terminal's covers open (the local run names this server its host).
    static constexpr std::string_view kLevel2Path = "/w/goods/home";
    // The product's page the help menu's contact item opens, and the feedback form of the navigation's
    // feedback button (the local run names both links).
    static constexpr std::string_view kProductPagePath = "/Products/APP/index.html";
    static constexpr std::string_view kFeedbackPath = "/web/feedback.html";

    // The pages opened in the browser speak the language of the session `languages` knows.
    static void addRoutes(peers::HttpTestServer& server, std::shared_ptr<const SessionLanguages> languages);
    // The pages the terminal opens in the user's browser alone, for the plain-HTTP server too: the browser
    // knows nothing of the local market's authority and would open them behind a certificate warning, while
    // a plain page on the loopback it opens as it is.
    static void addBrowserRoutes(peers::HttpTestServer& server,
                                 std::shared_ptr<const SessionLanguages> languages);
    // The operator's notices of the application's configuration document: the notice and the article, each
    // a link to its page under `baseUrl` ("https://host:port"), current whatever the date.
    static nlohmann::json publicNotices(const std::string& baseUrl, bool english = false);
};

}  // namespace kq::localmarket
