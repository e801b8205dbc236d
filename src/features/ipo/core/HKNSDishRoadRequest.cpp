/*
 * Builds the address from the main server and the fixed path, and the body from the type and
 * company last set.
 */
#include "features/ipo/core/HKNSDishRoadRequest.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string HKNSDishRoadRequest::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json HKNSDishRoadRequest::requestParamsDic() const {
    return nlohmann::json{{"Type", m_type}, {"Name", m_company.value_or(std::string())}};
}

}  // namespace kq
