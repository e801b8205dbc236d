/*
 * Turns the public fields into an address and parameters at the moment of the call, so the fields
 * must be set beforehand.
 */
#include "features/news/core/RequestStockNewsList.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestStockNewsList::requestUrl() const {
    return ResponseServersDomain::getGGNewsServers() + std::string(kPath);
}

nlohmann::json RequestStockNewsList::requestParamsDic() const {
    // Numbers are sent as text: the defaults give "1", "20" and "30".
    return nlohmann::json{{"code", m_itemcode},
                          {"type", m_type},
                          {"page", std::to_string(m_page)},
                          {"num", std::to_string(m_pageNumber)},
                          {"sumlen", std::to_string(m_sumlen)}};
}

std::string RequestStockNoticeList::requestUrl() const {
    return ResponseServersDomain::getGGNewsServers() + std::string(kPath);
}

nlohmann::json RequestStockNoticeList::requestParamsDic() const {
    // Page and count start at 0 and are sent as they stand, so callers set both.
    return nlohmann::json{
        {"code", m_itemcode}, {"page", std::to_string(m_page)}, {"num", std::to_string(m_pageNumber)}};
}

}  // namespace kq
