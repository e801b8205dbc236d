/*
 * Builds the address and the single parameter of the request for one subject from the stored
 * serial number.
 */
#include "features/recommend/core/RequestSubject.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestSubject::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSubject::requestParamsDic() const {
    return nlohmann::json{{"serialno", m_serialnoValue}};
}

}  // namespace kq
