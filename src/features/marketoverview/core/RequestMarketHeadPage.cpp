/*
 * Picks the address by the market text and sends the user's id with it.
 */
#include "features/marketoverview/core/RequestMarketHeadPage.h"

#include "http/ResponseServersDomain.h"

namespace kq {

// The text "HK" gives the path /kthapp/price/HK/index, the empty text
// /kthapp/price/HKStocksThrough.
std::string RequestMarketHeadPage::requestUrl() const {
    const std::string base = ResponseServersDomain::getMainServers();
    if (m_marketValue.empty()) return base + std::string(kConnectPath);
    return base + std::string(kPathPrefix) + m_marketValue + std::string(kPathSuffix);
}

nlohmann::json RequestMarketHeadPage::requestParamsDic() const {
    return nlohmann::json{{std::string(kKeyUid), userId()}};
}

}  // namespace kq
