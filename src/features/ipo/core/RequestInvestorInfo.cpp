/*
 * Builds the address from the main server and kPath, and a body with the code as its single field,
 * written by ipoBodyText.
 */
#include "features/ipo/core/RequestInvestorInfo.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestInvestorInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestInvestorInfo::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}};
}

}  // namespace kq
