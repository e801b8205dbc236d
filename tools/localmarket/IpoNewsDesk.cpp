#include "localmarket/IpoNewsDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/StockNewsDesk.h"

#include <fmt/format.h>

#include <cstdint>

namespace kq::localmarket {
namespace {

using nlohmann::json;

std::string ipoNewsBodyText(const std::string& body, const char* key) {
    const auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key) || !parsed[key].is_string()) return {};
    return parsed[key].get<std::string>();
}

std::string itemTitle(const IpoDesk::Listing& listing, size_t i, bool news, bool english) {
    if (english) {
        return news ? fmt::format("{} IPO: heavy demand ({})", listing.nameEn, i + 1)
                    : fmt::format("{} notice: allotment ({})", listing.nameEn, i + 1);
    }
    return news ? fmt::format("{}招股：认购火爆，孖展超购（{}）", listing.name, i + 1)
                : fmt::format("{}公告：配发结果及发售价（{}）", listing.name, i + 1);
}

}  // namespace

json IpoNewsDesk::listingItems(const IpoDesk::Listing& listing, const std::string& host, bool english) {
    json list = json::array();
    for (size_t i = 0; i < kItemCount; ++i) {
        const bool news = i % 2 == 0;
        json item = {{"nid", std::to_string(880000 + listing.index * 100 + i)},
                     {"type", news ? "news" : "notice"},
                     {"title", itemTitle(listing, i, news, english)},
                     {"time", fmt::format("2026-12-{:02} 1{}:30", 18 - i / 3, i)}};
        // Counts as numbers and as text, and one the reader must show as "0".
        if (i == kBadViewsIndex) {
            item["views"] = "abc";
        } else if (i % 3 == 1) {
            item["views"] = std::to_string(12 + i);
        } else {
            item["views"] = 340 + i * 7;
        }
        if (!news && i != kNoAttachmentIndex) {
            item["atta"] = english ? "notice.pdf" : "公告.pdf";
            item["atta_url"] = i == kFileAttachmentIndex
                                   ? std::string(kFileAttachment)
                                   : "https://" + host + std::string(StockNewsDesk::kAttachmentPath);
        }
        list.push_back(std::move(item));
    }
    return list;
}

peers::HttpTestServer::Reply IpoNewsDesk::newNoticeList(const peers::HttpTestServer::Request& request) const {
    const std::string code = ipoNewsBodyText(request.body, "code");
    for (const auto& listing : m_listings.hongKong()) {
        if (listing.code != code) continue;
        json list = listingItems(listing, request.header("Host"), asksEnglish(request));
        return apiAnswer(1, "", json{{"code", code}, {"count", list.size()}, {"list", std::move(list)}});
    }
    int32_t num = 50;
    try {
        num = std::stoi(ipoNewsBodyText(request.body, "num"));
    } catch (...) {
    }
    return apiAnswer(1, "", StockNewsDesk::newNoticeList(code, num, asksEnglish(request)));
}

void IpoNewsDesk::addRoutes(peers::HttpTestServer& server) const {
    // A copy: the desk is made for the routes, the listings it reads outlive them.
    server.route("POST", std::string(kNewNoticePath),
                 inAskedScript([desk = *this](const peers::HttpTestServer::Request& request) {
                     return desk.newNoticeList(request);
                 }));
}

}  // namespace kq::localmarket
