#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Placeholder for the reply to the broker-holdings query of one broker's item: no wire format is defined, so
// no frame makes one.
class RDSSD_QueryBrokerItemResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryBrokerItemResponse";

    // Always null.
    static std::shared_ptr<RDSSD_QueryBrokerItemResponse> objectWithData(ByteView frame);

    std::string description() const;
};

}  // namespace kq
