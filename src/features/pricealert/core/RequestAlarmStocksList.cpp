/*
 * Builds the list query from the main server's address, looked up at each call, and the stored
 * check code.
 */
#include "features/pricealert/core/RequestAlarmStocksList.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestAlarmStocksList::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestAlarmStocksList::requestParamsDic() const {
    return nlohmann::json{{"chk_code", m_value}};
}

}  // namespace kq
