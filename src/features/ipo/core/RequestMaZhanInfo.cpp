#include "features/ipo/core/RequestMaZhanInfo.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestMaZhanInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestMaZhanInfo::requestParamsDic() const {
    return nlohmann::json{{"code", m_code}};
}

}  // namespace kq
