#include "features/moneyflow/core/RequestStockMF.h"

#include "http/ResponseServersDomain.h"

#include <utility>

namespace kq {

RequestStockMF::RequestStockMF(std::optional<std::string> code, std::optional<std::string> sortId,
                               std::optional<std::string> asc, std::optional<std::string> start)
    : m_code(std::move(code)),
      m_sortid(std::move(sortId)),
      m_asc(std::move(asc)),
      m_start(std::move(start)) {}

std::string RequestStockMF::requestUrl() const {
    return ResponseServersDomain::getF10Servers() + std::string(kPath);
}

nlohmann::json RequestStockMF::requestParamsDic() const {
    return nlohmann::json{{"code", m_code.value_or("")},
                          {"sortid", m_sortid.value_or("")},
                          {"asc", m_asc.value_or("")},
                          {"start", m_start.value_or("")},
                          {"count", m_countIZ}};
}

}  // namespace kq
