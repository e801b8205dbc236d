#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Market money-flow summary, type 12032. Its record belongs to the history, broker and money-flow messages;
// until they read it, the reply carries its type only.
class VEZ_QueryMarketMF_SUMResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_QueryMarketMF_SUMResponse";

    static std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_QueryMarketMF_SUMResponse>(frame);
    }
};

}  // namespace kq
