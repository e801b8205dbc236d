#include "features/ipo/core/RequestSpoHisProjects.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestSpoHisProjects::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSpoHisProjects::requestParamsDic() const {
    return nlohmann::json{{"market", ipoBodyText(m_market)},
                          {"sponsor", ipoBodyText(m_sponsor)},
                          {"type", ipoBodyText(m_type)}};
}

}  // namespace kq
