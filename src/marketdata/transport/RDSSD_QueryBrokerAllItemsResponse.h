#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// All items of a broker, type 12111. Its record belongs to the history, broker and money-flow messages;
// until they read it, the reply carries its type only.
class RDSSD_QueryBrokerAllItemsResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryBrokerAllItemsResponse";

    static std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSSD_QueryBrokerAllItemsResponse>(frame);
    }
};

}  // namespace kq
