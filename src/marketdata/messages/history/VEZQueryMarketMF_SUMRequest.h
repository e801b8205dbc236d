#pragma once

#include <cstdint>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// A money-flow summary query, kept for its name (the summary in use is VEZ_QueryMarketMF_SUMRequest). No wire
// format: message type 1, no reply type, no bytes.
class VEZQueryMarketMF_SUMRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    VEZQueryMarketMF_SUMRequest();

    Bytes toData() const override;
};

}  // namespace kq
