#pragma once

#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks for the user's watchlist groups (30070). The groups come back as a begin packet 30071 and one
// packet 30072 per group, joined by VEZDownloadCustomBlkResponse.
class VEZDownloadCustomBlkRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 30070;
    static constexpr int16_t kResponseType = 30071;

    VEZDownloadCustomBlkRequest();

    // The 40-byte custom-block head alone.
    Bytes toData() const override;

    const std::string& userPassport() const { return m_userPassport; }
    void setUserPassport(std::string userPassport) { m_userPassport = std::move(userPassport); }

private:
    std::string m_userPassport;
};

}  // namespace kq
