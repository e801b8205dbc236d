#include "features/ipo/core/RequestNewIpoStatementInfo.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestNewIpoStatementInfo::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestNewIpoStatementInfo::requestParamsDic() const {
    return nlohmann::json{{"pageindex", ipoBodyText(m_pageindex)},
                          {"pagesize", ipoBodyText(m_pagesize)},
                          {"type", ipoBodyText(m_type)},
                          {"status", ipoBodyText(m_status)}};
}

}  // namespace kq
