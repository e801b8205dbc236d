/*
 * Stores the list request's arguments and turns them into an address and a set of text parameters.
 */
#include "features/recommend/core/RequestSubjectsList.h"

#include "http/ResponseServersDomain.h"

namespace kq {

// Page and size are not checked here, so a page of 0 is sent as "0".
RequestSubjectsList::RequestSubjectsList(const std::optional<std::string>& serialno,
                                         const std::optional<std::string>& type, int64_t page, int64_t numb)
    : m_typeclassicValue(type.value_or(std::string())),
      m_serialnoValue(serialno.value_or(std::string())),
      m_pageValue(page),
      m_numbValue(numb) {}

std::string RequestSubjectsList::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

// The numbers are written as decimal text: page 2 of 20 goes as "2" and "20".
nlohmann::json RequestSubjectsList::requestParamsDic() const {
    return nlohmann::json{{"serialno", m_serialnoValue},
                          {"type", m_typeclassicValue},
                          {"pageindex", std::to_string(m_pageValue)},
                          {"pagesize", std::to_string(m_numbValue)}};
}

}  // namespace kq
