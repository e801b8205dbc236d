/*
 * Supplies the address, main server plus kPath, and a body holding only the market, passed through
 * ipoBodyText so an absent one still appears.
 */
#include "features/ipo/core/RequestApplyNewStocksCount.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestApplyNewStocksCount::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestApplyNewStocksCount::requestParamsDic() const {
    return nlohmann::json{{"market", ipoBodyText(m_market)}};
}

}  // namespace kq
