#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Market-state page, type 19008. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZQueryPageMarketStateResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageMarketStateResponse";

    static std::shared_ptr<VEZQueryPageMarketStateResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZQueryPageMarketStateResponse>(frame);
    }
};

}  // namespace kq
