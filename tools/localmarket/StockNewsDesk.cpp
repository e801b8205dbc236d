#include "localmarket/StockNewsDesk.h"

#include "localmarket/ApiAnswer.h"
#include "peers/HttpApiPeer.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace kq::localmarket {
namespace {

using peers::HttpTestServer;

// Indices (letter then a letter) and futures have no news of their own.
bool hasItems(const std::string& code) {
    return code.size() > 1 && !(code.size() > 2 && code[1] == 'H' && code[2] == 'S') &&
           code.find("FC") == std::string::npos;
}

int32_t numberOf(const std::string& text, int32_t fallback) {
    try {
        return text.empty() ? fallback : std::max(0, std::stoi(text));
    } catch (...) {
        return fallback;
    }
}

uint64_t idOf(const std::string& code, int32_t index, bool news) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : code)
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return (hash % 90000 + 10000) * 1000 + static_cast<uint64_t>(index) * 2 + (news ? 0 : 1);
}

// The headlines of the news ids listed so far, so that an article page carries the headline its list showed.
struct ListedHeadlines {
    std::mutex mutex;
    std::map<uint64_t, std::string> byId;
};

ListedHeadlines& listedHeadlines() {
    static ListedHeadlines listed;
    return listed;
}

std::string escapedForPage(const std::string& text) {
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

nlohmann::json newsItem(const std::string& code, int32_t index, bool english) {
    const uint64_t id = idOf(code, index, true);
    std::string title = english
                            ? fmt::format("{} news {}: results and market update", code.substr(1), index + 1)
                            : fmt::format("{} 第{}则：业绩与市场动态", code.substr(1), index + 1);
    {
        auto& listed = listedHeadlines();
        const std::lock_guard lock(listed.mutex);
        listed.byId[id] = title;
    }
    return nlohmann::json{
        {"nid", id},
        {"title", std::move(title)},
        {"time", fmt::format("2026-12-{:02} {:02}:{:02}:00", 19 - index / 20, 9 + index % 8, index * 7 % 60)},
        {"views", 100 + index * 13},
        {"reviews", index % 7},
        {"source",
         english ? (index % 2 ? "KTH News" : "HKEXnews") : (index % 2 ? "KTH资讯" : "港交所披露易")},
        {"summary", english ? "Summary" : "摘要"},
        {"img", ""}};
}

nlohmann::json noticeItem(const std::string& code, int32_t index, const std::string& base, bool english) {
    return nlohmann::json{
        {"nid", std::to_string(idOf(code, index, false))},
        {"title", english ? fmt::format("{} notice {}: board meeting", code.substr(1), index + 1)
                          : fmt::format("{} 公告{}：董事会会议通告", code.substr(1), index + 1)},
        {"time", fmt::format("2026-12-{:02} 17:{:02}:00", 19 - index / 20, index % 60)},
        {"atta", english ? "notice.pdf" : "公告.pdf"},
        {"atta_url", base + std::string(StockNewsDesk::kAttachmentPath)}};
}

std::string baseOf(const HttpTestServer::Request& request) {
    const std::string host = request.header("Host");
    return host.empty() ? std::string() : "https://" + host;
}

}  // namespace

nlohmann::json StockNewsDesk::page(const std::string& code, int32_t page, int32_t num, bool news,
                                   bool english) {
    const int32_t total = hasItems(code) ? kItemsPerCode : 0;
    nlohmann::json list = nlohmann::json::array();
    const int32_t first = std::max(0, page - 1) * num;
    for (int32_t i = first; i < std::min(total, first + num); ++i) {
        list.push_back(news ? newsItem(code, i, english) : noticeItem(code, i, "", english));
    }
    return nlohmann::json{{"code", code}, {"total_num", total}, {"page", page}, {"list", std::move(list)}};
}

nlohmann::json StockNewsDesk::newNoticeList(const std::string& code, int32_t num, bool english) {
    nlohmann::json list = nlohmann::json::array();
    for (int32_t i = 0; hasItems(code) && i < std::min(num, kItemsPerCode); ++i) {
        nlohmann::json item = i % 2 ? noticeItem(code, i, "", english) : newsItem(code, i, english);
        item["type"] = i % 2 ? "notice" : "news";
        list.push_back(std::move(item));
    }
    return nlohmann::json{{"code", code}, {"count", list.size()}, {"list", std::move(list)}};
}

void StockNewsDesk::addRoutes(HttpTestServer& server) {
    server.route("GET", std::string(kNewsPath), inAskedScript([](const HttpTestServer::Request& request) {
                     return apiAnswer(
                         1, "",
                         page(request.queryValue("code"), numberOf(request.queryValue("page"), 1),
                              numberOf(request.queryValue("num"), 20), true, asksEnglish(request)));
                 }));
    server.route("GET", std::string(kNoticePath), inAskedScript([](const HttpTestServer::Request& request) {
                     nlohmann::json data =
                         page(request.queryValue("code"), numberOf(request.queryValue("page"), 1),
                              numberOf(request.queryValue("num"), 20), false, asksEnglish(request));
                     for (auto& item : data["list"])
                         item["atta_url"] = baseOf(request) + std::string(kAttachmentPath);
                     return apiAnswer(1, "", std::move(data));
                 }));
    server.route(
        "POST", std::string(kNewNoticePath), inAskedScript([](const HttpTestServer::Request& request) {
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            const std::string code = body.is_object() && body.value("code", nlohmann::json()).is_string()
                                         ? body["code"].get<std::string>()
                                         : std::string();
            const std::string num = body.is_object() && body.value("num", nlohmann::json()).is_string()
                                        ? body["num"].get<std::string>()
                                        : std::string();
            return apiAnswer(1, "", newNoticeList(code, numberOf(num, 50), asksEnglish(request)));
        }));
    server.route(
        "GET", std::string(kH5NewsPath), inAskedScript([](const HttpTestServer::Request& request) {
            HttpTestServer::Reply reply;
            reply.contentType = "text/html; charset=utf-8";
            const std::string id = request.queryValue("id");
            const bool english = asksEnglish(request);
            std::string headline = english ? "News" : "资讯";
            if (!id.empty() && id.size() < 20 && id.find_first_not_of("0123456789") == std::string::npos) {
                auto& listed = listedHeadlines();
                const std::lock_guard lock(listed.mutex);
                const auto found = listed.byId.find(std::stoull(id));
                headline = found != listed.byId.end() ? escapedForPage(found->second) : headline + " " + id;
            }
            // The page's own colours, on its body alone, follow the theme the address names, so that it
            // reads on its own and a reader that paints the skin's colours over the body meets no other rule.
            const bool white = request.queryValue("theme") == "white";
            reply.body = fmt::format(
                "<html><head><meta charset=\"utf-8\"><title>{0}</title><style>body{{background:{2};"
                "color:{3}}}</style></head><body><h1>{0}</h1><p>{1}</p></body></html>",
                headline, english ? "A demonstration article of the local market." : "本地行情的演示文章。",
                white ? kWhiteGround : kDarkGround, white ? kWhiteText : kDarkText);
            return reply;
        }));
    server.route("GET", std::string(kAttachmentPath), [](const HttpTestServer::Request&) {
        HttpTestServer::Reply reply;
        reply.contentType = "application/pdf";
        reply.body = "%PDF-1.1\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
        return reply;
    });
}

}  // namespace kq::localmarket
