#include "features/login/core/RequestThirdLogin.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestThirdLogin::RequestThirdLogin(const std::optional<std::string>& thirdType,
                                     const std::optional<std::string>& userId,
                                     const std::optional<std::string>& token)
    : m_thirdType(thirdType.value_or(std::string())),
      m_userId(userId.value_or(std::string())),
      m_token(token.value_or(std::string())) {}

std::string RequestThirdLogin::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestThirdLogin::requestParamsDic() const {
    return nlohmann::json{{std::string(kKeyType), m_thirdType},
                          {std::string(kKeyUid), m_userId},
                          {std::string(kKeyToken), m_token},
                          {std::string(kKeyUnionid), m_unionid.value_or(std::string())}};
}

}  // namespace kq
