#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// An older extended index-contribution request, kept for its name. No wire format: message type 1, no reply
// type, no bytes.
class VEZIndexContribution_ExtRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    VEZIndexContribution_ExtRequest();

    Bytes toData() const override;
};

}  // namespace kq
