/*
 * Supplies the address and the single query parameter for one security; the code goes out exactly
 * as set.
 */
#include "features/pricealert/core/RequestStockAlarmInfo.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestStockAlarmInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestStockAlarmInfo::requestParamsDic() const {
    return nlohmann::json{{"code", m_value}};
}

}  // namespace kq
