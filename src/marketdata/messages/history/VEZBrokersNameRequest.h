#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Placeholder for the broker-name query: the server defines no body and no reply for it, so it packs to
// nothing and expects no reply type.
class VEZBrokersNameRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 1;

    VEZBrokersNameRequest();

    Bytes toData() const override;
};

}  // namespace kq
