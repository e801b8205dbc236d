#include "http/RequestUQBind.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestUQBind::RequestUQBind(const std::optional<std::string>& orgCode,
                             const std::optional<std::string>& quotationId,
                             const std::optional<std::string>& tradeId, uint64_t bindType)
    : m_uqBindOrg(orgCode.value_or(std::string())),
      m_uqBindQuotationId(quotationId.value_or(std::string())),
      m_uqBindTradeId(tradeId.value_or(std::string())),
      m_type(bindType) {}

std::string RequestUQBind::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestUQBind::requestParamsDic() const {
    return nlohmann::json{{"org", m_uqBindOrg},
                          {"quotatioId", m_uqBindQuotationId},
                          {"tradeId", m_uqBindTradeId},
                          {"source", kSource},
                          {"operate", m_type}};
}

}  // namespace kq
