#include "features/ipo/core/RequestNewStockBrief.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestNewStockBrief::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestNewStockBrief::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}};
}

}  // namespace kq
