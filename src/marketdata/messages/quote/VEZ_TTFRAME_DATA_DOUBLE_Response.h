#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ValueResponse.h"

#include <cstdint>
#include <string_view>

namespace kq {

// One quote field of a security as a float64, type 11008 (35 bytes). The quote model takes only its date
// and time.
class VEZ_TTFRAME_DATA_DOUBLE_Response
    : public VEZ_TTFRAME_DATA_ValueResponse<VEZ_TTFRAME_DATA_DOUBLE_Response, double> {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_DOUBLE_Response";
    static constexpr int16_t kType = 11008;
};

static_assert(VEZ_TTFRAME_DATA_DOUBLE_Response::kFrameSize == 35);

}  // namespace kq
