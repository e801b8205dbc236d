#include "localmarket/TraderNoticePage.h"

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

void TraderNoticePage::addRoutes(peers::HttpTestServer& server) {
    server.route("GET", std::string(kPath), [](const peers::HttpTestServer::Request& request) {
        peers::HttpTestServer::Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = html(request.queryValue("org"), request.queryValue("id"));
        return reply;
    });
}

}  // namespace kq::localmarket
