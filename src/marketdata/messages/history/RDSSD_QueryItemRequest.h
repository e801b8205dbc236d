#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Placeholder for the broker-holdings query of one item: the server defines no body and no reply for it, so
// it packs to nothing and expects no reply type.
class RDSSD_QueryItemRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 1;

    RDSSD_QueryItemRequest();

    Bytes toData() const override;
};

}  // namespace kq
