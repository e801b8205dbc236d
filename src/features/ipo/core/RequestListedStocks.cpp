#include "features/ipo/core/RequestListedStocks.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestListedStocks::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestListedStocks::requestParamsDic() const {
    return nlohmann::json{{"market", ipoBodyText(m_market)},
                          {"type", ipoBodyText(m_type)},
                          {"pageindex", ipoBodyText(m_pageindex)},
                          {"pagesize", ipoBodyText(m_pagesize)}};
}

}  // namespace kq
