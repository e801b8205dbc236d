#pragma once

#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Passport verification, 30065, answered by 30066. Record, 206 bytes: int32 length, int16 type, int32 the
// session id's number, client address (30, UTF-8), int16 passport type, passport (48; GB 18030 for passport
// type 0, else UTF-8), union id (48), terminal type (20), password hash (48).
//
// The hash field is the MD5 of the password alone (no salt) as 32 lowercase hexadecimal digits and 16 zero
// bytes; it stays zero for passport type 4 (a passport verified without password) and without a password.
class RDSUAP_VerifyAccountRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 30065;
    static constexpr int16_t kResponseType = 30066;
    static constexpr size_t kRecordSize = 206;
    static constexpr int16_t kPassPortTypeAccount = 0;
    static constexpr int16_t kPassPortTypeNoPassword = 4;

    RDSUAP_VerifyAccountRequest();

    int16_t passPortType() const { return m_passPortType; }
    void setPassPortType(int16_t value) { m_passPortType = value; }
    const std::string& userPassport() const { return m_userPassport; }
    void setUserPassport(std::string value) { m_userPassport = std::move(value); }
    // As typed; never logged.
    const std::string& userPassword() const { return m_userPassword; }
    void setUserPassword(std::string value) { m_userPassword = std::move(value); }
    const std::string& unionid() const { return m_unionid; }
    void setUnionid(std::string value) { m_unionid = std::move(value); }
    const std::string& termialType() const { return m_termialType; }
    void setTermialType(std::string value) { m_termialType = std::move(value); }
    const std::string& clientIP() const { return m_clientIP; }
    void setClientIP(std::string value) { m_clientIP = std::move(value); }

    Bytes toData() const override;

private:
    int16_t m_passPortType = 0;
    std::string m_userPassport;
    std::string m_userPassword;
    std::string m_unionid;
    std::string m_termialType;
    std::string m_clientIP;
};

}  // namespace kq
