#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// An older index-contribution request, kept for its name. No wire format: message type 1, no reply type, no
// bytes.
class VEZIndexContributionRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    VEZIndexContributionRequest();

    Bytes toData() const override;
};

}  // namespace kq
