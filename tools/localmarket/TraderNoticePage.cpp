#include "localmarket/TraderNoticePage.h"

#include "localmarket/ApiAnswer.h"

namespace kq::localmarket {

namespace {

std::string escapedForPage(std::string_view text) {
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
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string TraderNoticePage::html(std::string_view org, std::string_view id) {
    return "<html><head><meta charset=\"utf-8\"><title>券商公告</title></head><body><h3>" +
           escapedForPage(org) + " 券商公告 " + escapedForPage(id) +
           "</h3><p>本地行情的演示公告：交易时段内请留意账户风险提示。</p></body></html>";
}

std::string TraderNoticePage::htmlEn(std::string_view org, std::string_view id) {
    return "<html><head><meta charset=\"utf-8\"><title>Broker Notice</title></head><body><h3>" +
           escapedForPage(org) + " Broker Notice " + escapedForPage(id) +
           "</h3><p>A demo notice of the local market: mind your account's risk alerts while the market is "
           "open.</p></body></html>";
}

void TraderNoticePage::addRoutes(peers::HttpTestServer& server) {
    server.route("GET", std::string(kPath), [](const peers::HttpTestServer::Request& request) {
        peers::HttpTestServer::Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        // The address's "lang" is always empty: the web engine's language chooses.
        reply.body = pageAsksEnglish(request) ? htmlEn(request.queryValue("org"), request.queryValue("id"))
                                              : html(request.queryValue("org"), request.queryValue("id"));
        return reply;
    });
}

}  // namespace kq::localmarket
