#include "features/ipo/core/RequestMarginInfoHistory.h"

#include "features/ipo/core/IpoBodyText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestMarginInfoHistory::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestMarginInfoHistory::requestParamsDic() const {
    return nlohmann::json{{"code", ipoBodyText(m_stockCode)}, {"raisemoney", ipoBodyText(m_raisemoney)}};
}

}  // namespace kq
