/*
 * Supplies the two parts of the ratings request: the main server's address joined with kPath, and
 * the parameters.
 */
#include "features/stockdetail/core/RequestCommentGrade.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestCommentGrade::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestCommentGrade::requestParamsDic() const {
    return nlohmann::json{{"code", m_code}};
}

}  // namespace kq
