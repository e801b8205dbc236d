#include "features/ipo/core/RequestNewStocksHome.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestNewStocksHome::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestNewStocksHome::requestParamsDic() const {
    return nlohmann::json{{"market", ipoBodyText(m_market)}, {"type", ipoBodyText(m_type)}};
}

}  // namespace kq
