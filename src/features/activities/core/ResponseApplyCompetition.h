#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The sign-up reply. The match account's "username" and "password" are kept in memory only: never
// logged, archived or written anywhere.
class ResponseApplyCompetition : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& username() const { return m_username; }
    void setUsername(std::optional<std::string> v) { m_username = std::move(v); }
    const std::optional<std::string>& password() const { return m_password; }
    void setPassword(std::optional<std::string> v) { m_password = std::move(v); }

private:
    std::optional<std::string> m_username;
    std::optional<std::string> m_password;
};

}  // namespace kq
