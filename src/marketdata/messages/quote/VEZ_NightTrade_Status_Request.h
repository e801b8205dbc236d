#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Whether the night session is open: 10048, answered by 10049. The frame is the head and an int32 1.
class VEZ_NightTrade_Status_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10048;
    static constexpr int16_t kResponseType = 10049;
    static constexpr size_t kSize = 10;
    // The peer expects 1 here; the field has no other use on our side.
    static constexpr int32_t kQueryValue = 1;

    VEZ_NightTrade_Status_Request();

    Bytes toData() const override;
};

}  // namespace kq
