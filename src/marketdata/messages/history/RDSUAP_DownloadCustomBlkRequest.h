#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The account-linked watchlist download (30062), answered by a bare code list (30063). 72 bytes: the
// custom-block head with session 0, then the 32 lower-case hex digits of MD5(password + salt), no
// terminator. The password itself never leaves this object; nothing here logs it.
class RDSUAP_DownloadCustomBlkRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 30062;
    static constexpr int16_t kResponseType = 30063;
    static constexpr size_t kFrameSize = 72;
    static constexpr size_t kDigestWidth = 32;
    // The salt the account servers expect behind the password before digesting.
    static constexpr std::string_view kDefaultPasswordSalt = "39857462";

    RDSUAP_DownloadCustomBlkRequest();

    // An empty password sends a zero digest field rather than the digest of the salt alone.
    Bytes toData() const override;

    // The salt of the password digest, process-wide ("39857462" unless configured otherwise).
    static std::string passwordSalt();
    static void setPasswordSalt(std::string salt);

    const std::string& userPassport() const { return m_userPassport; }
    void setUserPassport(std::string userPassport) { m_userPassport = std::move(userPassport); }
    const std::string& userPassword() const { return m_userPassword; }
    void setUserPassword(std::string userPassword) { m_userPassword = std::move(userPassword); }

private:
    std::string m_userPassport;
    std::string m_userPassword;
};

}  // namespace kq
