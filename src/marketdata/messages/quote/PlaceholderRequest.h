#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Base of the requests kept only for their names. No wire format: message type 1, no reply type, no bytes.
class PlaceholderRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    PlaceholderRequest() { setType(kType); }

    Bytes toData() const override { return {}; }
};

}  // namespace kq
