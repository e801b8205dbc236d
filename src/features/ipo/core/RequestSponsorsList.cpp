#include "features/ipo/core/RequestSponsorsList.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestSponsorsList::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSponsorsList::requestParamsDic() const {
    if (!m_page) return nlohmann::json::object();
    return nlohmann::json{{"market", ipoBodyText(m_market)},
                          {"sponsor", ipoBodyText(m_sponsor)},
                          {"page", *m_page},
                          {"count", kCount}};
}

}  // namespace kq
