#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The market-data log-in. The log-in type picks the message type and the record:
//
//   type  message  reply  record           type  message  reply  record
//   0     11017    10002  A, 96 bytes      5     11019    10002  A
//   1     32006    10002  C, 64 bytes      6     11039    10002  C
//   2     11050    10002  C                7     11038    10002  A
//   3     11051    10002  A                8     11082    11083  B, 256 bytes
//   4     11052    10002  A
//
// Any other type is stored without changing the message and reply types and packs record C.
//
// Record A carries the password as the MD5 of the password followed by the salt, record B (the service log-in
// under the passport identity) carries no password, record C the password as typed. Nothing here logs a
// password, a digest or a session.
class VEZLoginRequest : public VEZBaseRequest {
public:
    // The message type of each log-in type, from 0.
    static constexpr std::array<int16_t, 9> kMessageTypes = {11017, 32006, 11050, 11051, 11052,
                                                             11019, 11039, 11038, 11082};
    static constexpr int16_t kReplyType = 10002;
    static constexpr int16_t kServiceReplyType = 11083;
    static constexpr int64_t kLoginTypeService = 8;
    static constexpr double kDefaultProtocolVer = 0.6;
    static constexpr size_t kRecordASize = 96;
    static constexpr size_t kRecordBSize = 256;
    static constexpr size_t kRecordCSize = 64;
    // The salt the market-data servers append to a password before hashing it. A setting: an edition whose
    // servers use another one sets it before the first log-in.
    static constexpr std::string_view kDefaultPasswordSalt = "39857462";

    VEZLoginRequest();

    static std::string passwordSalt();
    static void setPasswordSalt(std::string salt);
    // MD5 of the password followed by the salt, as 32 lowercase hexadecimal digits.
    static std::string saltedPasswordHash(std::string_view password);
    // The application's short version string that record B carries; the build's version unless set.
    static std::string appShortVersion();
    static void setAppShortVersion(std::string version);

    int64_t loginType() const { return m_loginType; }
    void setLoginType(int64_t loginType);
    const std::string& userType() const { return m_userType; }
    void setUserType(std::string userType) { m_userType = std::move(userType); }
    double protocolVer() const { return m_protocolVer; }
    void setProtocolVer(double protocolVer) { m_protocolVer = protocolVer; }
    // Record B replaces it with the signed-in user's passport identity when it packs.
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string userName) { m_userName = std::move(userName); }
    // As the user typed it; never logged.
    const std::string& userPassword() const { return m_userPassword; }
    void setUserPassword(std::string userPassword) { m_userPassword = std::move(userPassword); }
    // The user record's log-in kind; carried for the log-in object, never packed.
    int16_t usrType() const { return m_usrType; }
    void setUsrType(int16_t usrType) { m_usrType = usrType; }

    Bytes toData() const override;

private:
    Bytes recordA() const;
    Bytes recordB() const;
    Bytes recordC() const;

    int64_t m_loginType = 0;
    std::string m_userType;
    double m_protocolVer = kDefaultProtocolVer;
    // Mutable: packing record B records whom it signed in as.
    mutable std::string m_userName;
    std::string m_userPassword;
    int16_t m_usrType = 0;
};

}  // namespace kq
