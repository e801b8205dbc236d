#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// The log-in reply, type 10002 (11083 for the service log-in). The log-in messages read its record (the
// server's verdict); at this layer the reply carries its type only.
class VEZLoginResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZLoginResponse";

    static std::shared_ptr<VEZLoginResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZLoginResponse>(frame);
    }
};

}  // namespace kq
