#pragma once

#include "peers/HttpTestServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kq::localmarket {

// The stock-news side of the local API: a security's news ("/kthapp/news/stock/news") and announcements
// ("/kthapp/f10/notice/list"), paged per code, the new-listing list ("/kthapp/F10Service/NewNoticeList",
// posted), and the pages they lead to: the H5 article of each news id and an announcement's attachment.
// Every code has kItemsPerCode of each; an index or a futures code has none.
class StockNewsDesk {
public:
    static constexpr std::string_view kNewsPath = "/kthapp/news/stock/news";
    static constexpr std::string_view kNoticePath = "/kthapp/f10/notice/list";
    static constexpr std::string_view kNewNoticePath = "/kthapp/F10Service/NewNoticeList";
    static constexpr std::string_view kH5NewsPath = "/web/H5News.aspx";
    static constexpr std::string_view kAttachmentPath = "/web/notice/attachment.pdf";
    static constexpr int32_t kItemsPerCode = 57;
    // The article's ground and text for the address's "theme=white", and for "theme=dark" or none.
    static constexpr const char* kWhiteGround = "#ffffff";
    static constexpr const char* kWhiteText = "#222222";
    static constexpr const char* kDarkGround = "#1b1d22";
    static constexpr const char* kDarkText = "#e6e6e6";

    static void addRoutes(peers::HttpTestServer& server);

    // The "data" of one page; `news` false for announcements; `english` for a terminal in English.
    static nlohmann::json page(const std::string& code, int32_t page, int32_t num, bool news,
                               bool english = false);
    static nlohmann::json newNoticeList(const std::string& code, int32_t num, bool english = false);
};

}  // namespace kq::localmarket
