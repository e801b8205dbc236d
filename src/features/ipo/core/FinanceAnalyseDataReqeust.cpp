/*
 * Supplies the address and the "code" parameter of the stock analysis request; both are put
 * together anew on each call.
 */
#include "features/ipo/core/FinanceAnalyseDataReqeust.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string FinanceAnalyseDataReqeust::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json FinanceAnalyseDataReqeust::requestParamsDic() const {
    return nlohmann::json{{"code", m_stockCode}};
}

}  // namespace kq
