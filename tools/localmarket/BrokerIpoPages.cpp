/*
 * Produces the IPO part of a trade configuration and serves the HTML it links to. eipoInfo joins a
 * base address to the path constants, and addRoutes registers its handlers under the same
 * constants, so a link and its route change together. Each handler picks one of two fixed texts by
 * the language of the request and hands it to ipoPage, which wraps it in a common page shell.
 * Nothing is kept between requests.
 */
#include "localmarket/BrokerIpoPages.h"

#include "localmarket/ApiAnswer.h"

namespace kq::localmarket {

namespace {

// Title and body are joined into the markup as they are: the body brings its own paragraph tags,
// and a literal < or & in either must already be escaped by the caller. The title is used twice,
// for the document and for the heading.
peers::HttpTestServer::Reply ipoPage(const std::string& title, const std::string& body) {
    peers::HttpTestServer::Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
        "</title><style>body{margin:16px;font:13px \"WenQuanYi Micro Hei\",sans-serif;line-height:1.6}"
        "</style></head><body><h3>" +
        title + "</h3>" + body + "</body></html>";
    return reply;
}

}  // namespace

nlohmann::json BrokerIpoPages::eipoInfo(const std::string& baseUrl, int applyViewType) {
    nlohmann::json info = {{"show", true}, {"IPOApplyViewType", applyViewType}};
    // An empty base leaves both address keys out instead of sending bare paths. The path constants
    // start with a slash, so the base must not end with one.
    if (!baseUrl.empty()) {
        info["IPO_disclaimer_URL"] = baseUrl + std::string(kRiskPath);
        info["IPO_user_confirmation_URL"] = baseUrl + std::string(kConfirmationPath);
    }
    return info;
}

void BrokerIpoPages::addRoutes(peers::HttpTestServer& server) {
    // The addresses name no language: the web engine's Accept-Language, the interface's, chooses.
    server.route("GET", std::string(kRiskPath), [](const peers::HttpTestServer::Request& request) {
        if (pageAsksEnglish(request)) {
            return ipoPage("IPO Risk Disclosure",
                           "<p>Local Demo Broker: an IPO application may be allotted in part or not at all, "
                           "the shares may trade below the offer price, and a financed application bears "
                           "interest.</p><p>Financing interest runs on the financed amount for its days, and "
                           "is due even when no shares are allotted.</p>");
        }
        return ipoPage("新股认购风险提示",
                       "<p>本地演示券商：新股认购存在认购不足额、中签后破发及融资利息等风险。</p>"
                       "<p>融资认购按融资金额及日数计息，未中签亦须支付。</p>");
    });
    server.route("GET", std::string(kConfirmationPath), [](const peers::HttpTestServer::Request& request) {
        if (pageAsksEnglish(request)) {
            return ipoPage("User Confirmation",
                           "<p>I confirm that I have read the prospectus and make this application in my own "
                           "name.</p><p>The application money is held in the account when the application "
                           "is made.</p>");
        }
        return ipoPage("用户确认书",
                       "<p>本人确认已阅读招股章程，并以本人名义提出本次认购申请。</p>"
                       "<p>认购款项将于申请时从账户中冻结。</p>");
    });
    // This path and the notes path below are not in eipoInfo; BrokerIpoOrgs::adaptOfferRow puts
    // them into offer rows.
    server.route("GET", std::string(kProspectusPath), [](const peers::HttpTestServer::Request& request) {
        if (pageAsksEnglish(request)) {
            return ipoPage("Prospectus",
                           "<p>Local Demo Broker: a summary of the simulated offer's prospectus.</p>");
        }
        return ipoPage("招股章程", "<p>本地演示券商：模拟新股的招股章程摘要。</p>");
    });
    server.route("GET", std::string(kNotesPath), [](const peers::HttpTestServer::Request& request) {
        if (pageAsksEnglish(request)) {
            return ipoPage("Application Notes",
                           "<p>The financing ratio, the interest and the closing time of a financed "
                           "application are those on this page.</p>");
        }
        return ipoPage("认购须知", "<p>融资认购的比例、利息及截止时间以本页为准。</p>");
    });
}

}  // namespace kq::localmarket
