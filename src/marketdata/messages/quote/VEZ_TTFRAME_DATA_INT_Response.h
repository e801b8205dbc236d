#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ValueResponse.h"

#include <cstdint>
#include <string_view>

namespace kq {

// One quote field of a security as an int32, type 11023 (31 bytes); value type 9 is the day's trade count.
class VEZ_TTFRAME_DATA_INT_Response
    : public VEZ_TTFRAME_DATA_ValueResponse<VEZ_TTFRAME_DATA_INT_Response, int32_t> {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_INT_Response";
    static constexpr int16_t kType = 11023;
};

static_assert(VEZ_TTFRAME_DATA_INT_Response::kFrameSize == 31);

}  // namespace kq
