#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Placeholder for the broker trading-statistics query: no body and no reply type are defined, so it packs
// to a bare head and expects no reply.
class VEZBrokersTradeStatRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 1;

    VEZBrokersTradeStatRequest();

    // The 6-byte head, with its true length: a larger length with no body behind it would make the peer
    // swallow whatever frame follows.
    Bytes toData() const override;
};

}  // namespace kq
