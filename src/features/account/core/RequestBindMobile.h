#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// The phone-binding service: send an SMS code, check it and bind the number, or set an independent
// password. Its fields never travel in clear: the body is one member, "key", the pretty-printed inner
// object encrypted under the field key (key and IV alike) and Base64-encoded.
class RequestBindMobile : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/SendMsgService/BindPhone";
    static constexpr std::string_view kKeyKey = "key";
    static constexpr std::string_view kMethodSendCode = "sendCode";
    static constexpr std::string_view kMethodCheckCode = "checkCode";
    static constexpr std::string_view kMethodSetPwd = "setpwd";
    static constexpr std::string_view kSmsTypeLocal = "local";

    // Absent texts are kept as empty ones. The user id is the user's UAPID (empty when there is none).
    RequestBindMobile(const std::optional<std::string>& method, const std::optional<std::string>& captchecode,
                      const std::optional<std::string>& newPhone,
                      const std::optional<std::string>& verifyCode, const std::optional<std::string>& outUid);

    std::string requestUrl() const override;
    // {"key": <encrypted inner object>}
    nlohmann::json requestParamsDic() const override;
    // The inner object: nine members, ten with "new_pwd" when isCheck is set.
    nlohmann::json needSecurityString() const;
    // The inner object as the pretty-printed text that is encrypted.
    std::string securityText() const;

    const std::string& method() const { return m_method; }
    const std::string& newMobile() const { return m_newMobile; }
    const std::string& verifyCode() const { return m_verify_code; }
    const std::string& captchecode() const { return m_captchecode; }
    const std::string& outUid() const { return m_outUid; }
    const std::string& smstype() const { return m_smstype; }
    // Never logged: it travels only inside the encrypted text.
    void setNewPwd(std::string password) { m_new_pwd = std::move(password); }
    bool isCheck() const { return m_isCheck; }
    void setIsCheck(bool value) { m_isCheck = value; }

private:
    std::string m_method;
    std::string m_oldMobile;
    std::string m_newMobile;
    std::string m_verify_code;
    std::string m_new_pwd;
    std::string m_smstype{kSmsTypeLocal};
    std::string m_captchecode;
    bool m_isCheck = false;
    std::string m_outUid;
};

}  // namespace kq
