#pragma once

#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Account information. The account type picks the message type: 0 or 1 → 30009, 2 → 30060, 3 → 30096, each
// answered by the type one higher; any other account type changes neither. Record, 40 bytes: int32 length,
// int16 type, 4 zero bytes, passport (30, UTF-8).
class VEZAccountInfoRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kTypeAccount = 30009;
    static constexpr int16_t kTypeAccount2 = 30060;
    static constexpr int16_t kTypeAccount3 = 30096;
    static constexpr size_t kRecordSize = 40;

    VEZAccountInfoRequest() { setAccountType(0); }

    int64_t accountType() const { return m_accountType; }
    void setAccountType(int64_t accountType);
    const std::string& userPassport() const { return m_userPassport; }
    void setUserPassport(std::string value) { m_userPassport = std::move(value); }

    Bytes toData() const override;

private:
    int64_t m_accountType = 0;
    std::string m_userPassport;
};

}  // namespace kq
