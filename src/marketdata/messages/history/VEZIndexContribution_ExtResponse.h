#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// An older extended index-contribution reply, kept for its name. No wire format: it parses nothing.
class VEZIndexContribution_ExtResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZIndexContribution_ExtResponse";

    // Always null.
    static std::shared_ptr<VEZIndexContribution_ExtResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }
};

}  // namespace kq
