#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The account log-in: a passport user name (or phone number) and its password, posted as the JSON body to
// the base log-in path. The password travels as typed; the HTTPS link protects it.
class RequestLogin : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/login/base-login";
    static constexpr std::string_view kKeyUserName = "userName";
    static constexpr std::string_view kKeyPassword = "password";

    RequestLogin(std::optional<std::string> userName, std::optional<std::string> password);

    std::string requestUrl() const override;
    // Exactly "userName" and "password"; an unset value is sent as "".
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& userName() const { return m_userName; }
    const std::optional<std::string>& passowrd() const { return m_passowrd; }

private:
    std::optional<std::string> m_userName;
    std::optional<std::string> m_passowrd;
};

}  // namespace kq
