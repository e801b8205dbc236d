#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace kq {

// A ranking of one market group and security type (18005; replies come as 18006 and are told apart by
// VEZRankingResponse::isEqualToVEZRankingRequest()). Frame, 17 bytes: head, uint8 groupCode, int32
// securityType, int32 sortingType, int16 MaxRet. The reply type stays at the base's -1: the ranking panels
// take their replies by type from the subscription road, not from the waiting one.
class VEZRankingRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 18005;
    static constexpr size_t kFrameSize = 17;
    static constexpr int32_t kDefaultMaxRet = 10;

    VEZRankingRequest();

    Bytes toData() const override;

    uint8_t groupCode() const { return m_groupCode; }
    void setGroupCode(uint8_t value) { m_groupCode = value; }
    int32_t securityType() const { return m_securityType; }
    void setSecurityType(int32_t value) { m_securityType = value; }
    // The ranking kind; the panels use 0 to 8.
    int32_t sortingType() const { return m_sortingType; }
    void setSortingType(int32_t value) { m_sortingType = value; }
    // Sent as its low 16 bits.
    int32_t MaxRet() const { return m_MaxRet; }
    void setMaxRet(int32_t value) { m_MaxRet = value; }

private:
    uint8_t m_groupCode = 0;
    int32_t m_securityType = 0;
    int32_t m_sortingType = 0;
    int32_t m_MaxRet = kDefaultMaxRet;
};

}  // namespace kq
