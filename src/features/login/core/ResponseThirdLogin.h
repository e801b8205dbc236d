#pragma once

#include "features/login/core/LoginReplyFields.h"
#include "http/Response.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class VEZServicePackage;

// The reply of the outside-account log-in: the identity of the account log-in plus the user's market-data
// service packages ("data"."PkgData"."pkg"), one per package id, the first of an id winning.
class ResponseThirdLogin : public Response {
public:
    using ServicePackages = std::vector<std::shared_ptr<VEZServicePackage>>;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    // The server has no account for this outside user yet.
    bool isNewUser() const { return result() == 0; }

    const LoginReplyFields& fields() const { return m_fields; }
    void setFields(LoginReplyFields fields) { m_fields = std::move(fields); }
    const std::optional<std::string>& session() const { return m_fields.session; }
    const std::optional<std::string>& userId() const { return m_fields.userId; }
    // Never filled from a reply; kept for the callers that set them.
    const std::optional<std::string>& userNickName() const { return m_userNickName; }
    const std::optional<std::string>& userName() const { return m_userName; }
    int32_t setedPassword() const { return m_setedPassword; }
    // Unset when "pkg" is null, "PkgData" is not an object, or the result is not 1.
    const std::optional<ServicePackages>& sp() const { return m_sp; }
    void setSp(std::optional<ServicePackages> value) { m_sp = std::move(value); }

private:
    LoginReplyFields m_fields;
    std::optional<std::string> m_userNickName;
    std::optional<std::string> m_userName;
    int32_t m_setedPassword = 0;
    std::optional<ServicePackages> m_sp;
};

}  // namespace kq
