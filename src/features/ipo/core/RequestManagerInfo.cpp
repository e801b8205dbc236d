#include "features/ipo/core/RequestManagerInfo.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestManagerInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestManagerInfo::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}};
}

}  // namespace kq
