#include "features/account/core/RequestGetCaptcheCode.h"

#include "foundation/Tools.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestGetCaptcheCode::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestGetCaptcheCode::requestParamsDic() const {
    return nlohmann::json{{"requestType", std::to_string(m_requestType)},
                          {"keycode", Tools::getHardwareUUID().value_or(std::string())}};
}

}  // namespace kq
