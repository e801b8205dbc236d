#include "features/ipo/core/RequestManagerResume.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestManagerResume::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestManagerResume::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_code)}, {"rankno", ipoBodyText(m_rankno)}};
}

}  // namespace kq
