#pragma once

#include "features/login/core/LoginReplyFields.h"
#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The reply of the account log-in. Only a reply with result 1 is read past the envelope: any other result
// keeps every identity field unset.
class ResponseLogin : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const LoginReplyFields& fields() const { return m_fields; }
    void setFields(LoginReplyFields fields) { m_fields = std::move(fields); }
    const std::optional<std::string>& session() const { return m_fields.session; }
    const std::optional<std::string>& userId() const { return m_fields.userId; }

private:
    LoginReplyFields m_fields;
};

// The reply of the anonymous log-in: its session is read whatever the result, so a failed reply that still
// carries one yields it.
class ResponseAnonymousLogin : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& session() const { return m_session; }
    void setSession(std::optional<std::string> value) { m_session = std::move(value); }

private:
    std::optional<std::string> m_session;
};

}  // namespace kq
