/*
 * Builds the address from the main server and kPath, and a body naming the investor by stock code
 * and name, both through ipoBodyText.
 */
#include "features/ipo/core/RequestInvestorProfile.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestInvestorProfile::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestInvestorProfile::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}, {"name", ipoBodyText(m_name)}};
}

}  // namespace kq
