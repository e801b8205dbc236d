#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

class VEZServicePackage;

// The account-information reply: 30010, 30061 or 30097 by account type, or the extended form 30117 to any of
// them. After the head: int32 session id, the passport, int8 account status, int8 China-limited flag, int16
// package count n, then the packages:
//
//   30010, 30061  104 bytes  passport 30  5 slots of 12-byte records, the first
//   min(n, 5) read 30097         174 bytes  passport 30  10 slots of 13-byte
//   records, the first min(n, 10) read 30117         78 + 13n   passport 64  n
//   13-byte records
//
// None for another type or a frame too short for its form.
class VEZAccountInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZAccountInfoResponse";
    static constexpr int16_t kTypeAccount = 30010;
    static constexpr int16_t kTypeAccount2 = 30061;
    static constexpr int16_t kTypeAccount3 = 30097;
    static constexpr int16_t kExtendedType = 30117;
    using ServicePackages = std::vector<std::shared_ptr<VEZServicePackage>>;

    static std::shared_ptr<VEZAccountInfoResponse> objectWithData(ByteView frame);

    // Passport, status, flag, count and packages; the session id is left out of logs.
    std::string description() const;

    int32_t sessionID() const { return m_sessionID; }
    void setSessionID(int32_t value) { m_sessionID = value; }
    const std::optional<std::string>& userPassport() const { return m_userPassport; }
    void setUserPassport(std::optional<std::string> value) { m_userPassport = std::move(value); }
    int8_t cAaccountStatus() const { return m_cAaccountStatus; }
    void setCAaccountStatus(int8_t value) { m_cAaccountStatus = value; }
    int8_t cChinaLimited() const { return m_cChinaLimited; }
    void setCChinaLimited(int8_t value) { m_cChinaLimited = value; }
    // As announced; `sp` may hold fewer.
    int16_t spNum() const { return m_spNum; }
    void setSpNum(int16_t value) { m_spNum = value; }
    const ServicePackages& sp() const { return m_sp; }
    void setSp(ServicePackages value) { m_sp = std::move(value); }

private:
    int32_t m_sessionID = 0;
    std::optional<std::string> m_userPassport;
    int8_t m_cAaccountStatus = 0;
    int8_t m_cChinaLimited = 0;
    int16_t m_spNum = 0;
    ServicePackages m_sp;
};

}  // namespace kq
