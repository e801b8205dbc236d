/*
 * Joins the main server and kPath into the address; the market text is sent even when it is empty.
 */
#include "features/marketoverview/core/RequestBBIStatistics.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestBBIStatistics::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestBBIStatistics::requestParamsDic() const {
    return nlohmann::json{{"market", m_marketValue}};
}

}  // namespace kq
