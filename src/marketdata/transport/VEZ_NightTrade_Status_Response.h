#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Night-trade status reply, type 10049. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class VEZ_NightTrade_Status_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_NightTrade_Status_Response";

    static std::shared_ptr<VEZ_NightTrade_Status_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_NightTrade_Status_Response>(frame);
    }
};

}  // namespace kq
