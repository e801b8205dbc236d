#include "features/ipo/core/RequestPlacingResult.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestPlacingResult::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestPlacingResult::requestParamsDic() const {
    if (!m_code) return nlohmann::json::object();
    return nlohmann::json{{"code", *m_code}};
}

}  // namespace kq
