#include "features/ipo/core/RequestIssuanceInfo.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestIssuanceInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestIssuanceInfo::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}};
}

}  // namespace kq
