#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Placeholder for the reply to the broker-name query: no wire format is defined, so no frame makes one.
class VEZBrokersNameResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZBrokersNameResponse";

    // Always null.
    static std::shared_ptr<VEZBrokersNameResponse> objectWithData(ByteView frame);

    std::string description() const;
};

}  // namespace kq
