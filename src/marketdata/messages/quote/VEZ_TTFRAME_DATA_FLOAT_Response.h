#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ValueResponse.h"

#include <cstdint>
#include <string_view>

namespace kq {

// One quote field of a security as a float32, type 11007 (31 bytes): prices, volume, turnover, best bid or
// ask, volume ratio, named by the value-type code.
class VEZ_TTFRAME_DATA_FLOAT_Response
    : public VEZ_TTFRAME_DATA_ValueResponse<VEZ_TTFRAME_DATA_FLOAT_Response, float> {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_FLOAT_Response";
    static constexpr int16_t kType = 11007;
    // One of the busiest pushes: taken from the parsing thread's reused replies (see ReusedReplies).
    static constexpr bool kReusedBetweenFrames = true;
};

static_assert(VEZ_TTFRAME_DATA_FLOAT_Response::kFrameSize == 31);

}  // namespace kq
