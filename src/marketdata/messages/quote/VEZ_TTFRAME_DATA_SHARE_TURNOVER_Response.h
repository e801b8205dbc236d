#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// Volume and turnover of one security, type 11010 (33 bytes).
class VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response : public VEZ_TTFRAME_DATA_ItemResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response";
    static constexpr int16_t kType = 11010;
    static constexpr size_t kFrameSize = 33;

    // Null when the frame holds fewer bytes than its head's length field says (a negative length included)
    // or fewer than 33. The type is not tested.
    static std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response> objectWithData(ByteView frame);

    float share() const { return m_share; }
    void setShare(float share) { m_share = share; }
    float turnover() const { return m_turnover; }
    void setTurnover(float turnover) { m_turnover = turnover; }

private:
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
