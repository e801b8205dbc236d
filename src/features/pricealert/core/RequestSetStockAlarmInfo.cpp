/*
 * Builds the update's address and body on demand, so the record is serialised as it stands at the
 * call.
 */
#include "features/pricealert/core/RequestSetStockAlarmInfo.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestSetStockAlarmInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSetStockAlarmInfo::requestParamsDic() const {
    return nlohmann::json{{"data", m_info.getParamicDic()}};
}

}  // namespace kq
