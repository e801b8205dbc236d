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

// The passport-verification reply, 30066: head, 4 bytes not read, passport (48, UTF-8), int32 user type, UAP
// id (20, UTF-8), int32 state, int16 package count n, n 12-byte package records. None when the frame is not a
// 30066, is shorter than its length field says, or holds fewer packages than it announces.
class RDSUAP_VerifyAccountResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSUAP_VerifyAccountResponse";
    static constexpr int16_t kType = 30066;
    static constexpr size_t kHeadSize = 86;
    using ServicePackages = std::vector<std::shared_ptr<VEZServicePackage>>;

    static std::shared_ptr<RDSUAP_VerifyAccountResponse> objectWithData(ByteView frame);

    // "pass" (unlocalized) for state 0 with a UAP id, the localized "服务器返回通行证ID为空" for state 0
    // without one, and the localized log-in state text for any other state.
    std::string getResponseMsg() const;
    // Empty: the reply is not described in logs (it carries the user's identity).
    std::string description() const { return {}; }

    const std::optional<std::string>& userPassport() const { return m_userPassport; }
    void setUserPassport(std::optional<std::string> value) { m_userPassport = std::move(value); }
    int32_t userType() const { return m_userType; }
    void setUserType(int32_t value) { m_userType = value; }
    const std::optional<std::string>& uapID() const { return m_uapID; }
    void setUapID(std::optional<std::string> value) { m_uapID = std::move(value); }
    bool hasUapID() const { return m_uapID && !m_uapID->empty(); }
    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    const ServicePackages& servicePackages() const { return m_servicePackages; }
    void setServicePackages(ServicePackages value) { m_servicePackages = std::move(value); }

private:
    std::optional<std::string> m_userPassport;
    int32_t m_userType = 0;
    std::optional<std::string> m_uapID;
    int32_t m_responseState = 0;
    ServicePackages m_servicePackages;
};

}  // namespace kq
