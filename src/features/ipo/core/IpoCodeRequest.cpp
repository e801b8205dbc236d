/*
 * Joins the main servers' address with the request's path and sends the code as the body's only
 * field, "code".
 */
#include "features/ipo/core/IpoCodeRequest.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string IpoCodeRequest::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(m_path);
}

nlohmann::json IpoCodeRequest::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(code())}};
}

}  // namespace kq
