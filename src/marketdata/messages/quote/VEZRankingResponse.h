#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/KQRankingTick.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kq {

class VEZRankingRequest;

// One ranking (18006): the echoed 17-byte request head, whose int16 at 15 counts the 18-byte rows that
// follow from 17. A frame of another type or too short for its rows gives no reply.
class VEZRankingResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZRankingResponse";
    static constexpr int16_t kType = 18006;
    static constexpr size_t kHeadSize = 17;

    static std::shared_ptr<VEZRankingResponse> objectWithData(ByteView frame);

    // True when the reply answers a request of the same security type, group and ranking kind.
    bool isEqualToVEZRankingRequest(const VEZRankingRequest& request) const;

    uint8_t groupCode() const { return m_groupCode; }
    void setGroupCode(uint8_t value) { m_groupCode = value; }
    int32_t securityType() const { return m_securityType; }
    void setSecurityType(int32_t value) { m_securityType = value; }
    int32_t sortingType() const { return m_sortingType; }
    void setSortingType(int32_t value) { m_sortingType = value; }
    const std::vector<std::shared_ptr<KQRankingTick>>& ranks() const { return m_ranks; }
    void setRanks(std::vector<std::shared_ptr<KQRankingTick>> value) { m_ranks = std::move(value); }

private:
    uint8_t m_groupCode = 0;
    int32_t m_securityType = 0;
    int32_t m_sortingType = 0;
    std::vector<std::shared_ptr<KQRankingTick>> m_ranks;
};

}  // namespace kq
