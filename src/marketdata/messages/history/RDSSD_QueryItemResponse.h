#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Placeholder for the reply to the broker-holdings query of one item: no wire format is defined, so no frame
// makes one.
class RDSSD_QueryItemResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryItemResponse";

    // Always null.
    static std::shared_ptr<RDSSD_QueryItemResponse> objectWithData(ByteView frame);

    std::string description() const;
};

}  // namespace kq
