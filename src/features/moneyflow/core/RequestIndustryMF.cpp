/*
 * Holds the five texts of one industry ranking request and builds its URL and JSON body from them.
 */
#include "features/moneyflow/core/RequestIndustryMF.h"

#include "http/ResponseServersDomain.h"

#include <utility>

namespace kq {

// All five parameters have the same type, so arguments in the wrong order still compile.
RequestIndustryMF::RequestIndustryMF(std::optional<std::string> code, std::optional<std::string> sortId,
                                     std::optional<std::string> asc, std::optional<std::string> start,
                                     std::optional<std::string> countIZ)
    : m_code(std::move(code)),
      m_sortid(std::move(sortId)),
      m_asc(std::move(asc)),
      m_start(std::move(start)),
      m_countIZ(std::move(countIZ)) {}

std::string RequestIndustryMF::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestIndustryMF::requestParamsDic() const {
    // An unset field still sends its key. The default count replaces only an unset one; a count
    // set to an empty text stays empty.
    return nlohmann::json{{"code", m_code.value_or("")},
                          {"sortid", m_sortid.value_or("")},
                          {"asc", m_asc.value_or("")},
                          {"start", m_start.value_or("")},
                          {"count", m_countIZ.value_or(std::string(kDefaultCount))}};
}

}  // namespace kq
