#pragma once

#include <cstdint>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Money flow of the Hang Seng Index, kept for its name. No wire format: message type 1, no reply type, no
// bytes.
class RDSMF_QueryMarketOL_HSIRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    RDSMF_QueryMarketOL_HSIRequest();

    Bytes toData() const override;
};

}  // namespace kq
