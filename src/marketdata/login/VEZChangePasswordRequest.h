#pragma once

#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Changes the password of a market-data account, 30011, answered by 30006. Record, 106 bytes: int32 length,
// int16 type, int32 the session id's number, user name (30, UTF-8), then the old and the new password each as
// MD5(password + salt) in 32 lowercase hexadecimal digits and a zero byte. The salt is the log-in's
// (VEZLoginRequest::passwordSalt()); no password travels or is logged in the clear.
class VEZChangePasswordRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 30011;
    static constexpr int16_t kResponseType = 30006;
    static constexpr size_t kRecordSize = 106;

    VEZChangePasswordRequest();

    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    const std::string& oldPassword() const { return m_oldPassword; }
    void setOldPassword(std::string value) { m_oldPassword = std::move(value); }
    const std::string& newpassword() const { return m_newpassword; }
    void setNewpassword(std::string value) { m_newpassword = std::move(value); }

    Bytes toData() const override;

private:
    std::string m_userName;
    std::string m_oldPassword;
    std::string m_newpassword;
};

}  // namespace kq
