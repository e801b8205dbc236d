#pragma once

#include "http/RequestSmart.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// One page of a security's news on the stock-news host.
class RequestStockNewsList : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/news/stock/news";

    std::string requestUrl() const override;
    // "code", "type", "page", "num" and "sumlen", all text.
    nlohmann::json requestParamsDic() const override;

    std::string m_itemcode;
    std::string m_type;
    int32_t m_page = 1;
    int32_t m_pageNumber = 20;
    int32_t m_sumlen = 30;
};

// One page of a security's announcements on the stock-news host.
class RequestStockNoticeList : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/f10/notice/list";

    std::string requestUrl() const override;
    // "code", "page" and "num", all text.
    nlohmann::json requestParamsDic() const override;

    std::string m_itemcode;
    int32_t m_page = 0;
    int32_t m_pageNumber = 0;
};

}  // namespace kq
