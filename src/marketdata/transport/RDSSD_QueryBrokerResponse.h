#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Broker holdings, types 12103, 12105, 12107 and 12119. Its record belongs to the history, broker and money-
// flow messages; until they read it, the reply carries its type only.
class RDSSD_QueryBrokerResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryBrokerResponse";

    static std::shared_ptr<RDSSD_QueryBrokerResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSSD_QueryBrokerResponse>(frame);
    }
};

}  // namespace kq
