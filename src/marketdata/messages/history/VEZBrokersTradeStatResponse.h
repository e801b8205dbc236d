#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Placeholder reply to the broker trading-statistics query: no body is defined, so it carries the head's
// type only.
class VEZBrokersTradeStatResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZBrokersTradeStatResponse";

    // Null under 6 bytes; the body is not read.
    static std::shared_ptr<VEZBrokersTradeStatResponse> objectWithData(ByteView frame);

    std::string description() const;
};

}  // namespace kq
