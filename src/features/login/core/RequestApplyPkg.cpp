#include "features/login/core/RequestApplyPkg.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestApplyPkg::RequestApplyPkg() = default;

std::string RequestApplyPkg::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestApplyPkg::requestParamsDic() const {
    return nlohmann::json{
        {"uid", userId()},        {"packagecode", m_packageCode},
        {"time", m_days},         {"type", "N"},
        {"TerminaSource", "Mac"}, {"number", m_number.empty() ? std::string(kDefaultNumber) : m_number}};
}

}  // namespace kq
