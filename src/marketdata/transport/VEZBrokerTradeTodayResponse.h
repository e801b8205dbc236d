#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// A broker's trading today, types 12109, 12113 and 12117. Its record belongs to the history, broker and
// money-flow messages; until they read it, the reply carries its type only.
class VEZBrokerTradeTodayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZBrokerTradeTodayResponse";

    static std::shared_ptr<VEZBrokerTradeTodayResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZBrokerTradeTodayResponse>(frame);
    }
};

}  // namespace kq
