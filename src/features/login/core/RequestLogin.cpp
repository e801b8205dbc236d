#include "features/login/core/RequestLogin.h"

#include "http/ResponseServersDomain.h"

#include <utility>

namespace kq {

RequestLogin::RequestLogin(std::optional<std::string> userName, std::optional<std::string> password)
    : m_userName(std::move(userName)), m_passowrd(std::move(password)) {}

std::string RequestLogin::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestLogin::requestParamsDic() const {
    return nlohmann::json{{std::string(kKeyUserName), m_userName.value_or(std::string())},
                          {std::string(kKeyPassword), m_passowrd.value_or(std::string())}};
}

}  // namespace kq
