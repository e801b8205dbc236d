#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// An older index-contribution reply, kept for its name. No wire format: it parses nothing.
class VEZIndexContributionResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZIndexContributionResponse";

    // Always null.
    static std::shared_ptr<VEZIndexContributionResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }
};

}  // namespace kq
