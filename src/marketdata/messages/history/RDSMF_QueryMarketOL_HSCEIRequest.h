#pragma once

#include <cstdint>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Money flow of the Hang Seng China Enterprises Index, kept for its name. No wire format: message type 1, no
// reply type, no bytes.
class RDSMF_QueryMarketOL_HSCEIRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    RDSMF_QueryMarketOL_HSCEIRequest();

    Bytes toData() const override;
};

}  // namespace kq
