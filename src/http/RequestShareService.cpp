#include "http/RequestShareService.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestShareService::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestShareService::requestParamsDic() const {
    return nlohmann::json{{"title", m_title}, {"type", m_type}};
}

}  // namespace kq
