#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// A money-flow summary reply, kept for its name (the summary in use is VEZ_QueryMarketMF_SUMResponse). No
// wire format: it parses nothing.
class VEZQueryMarketMF_SUMResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryMarketMF_SUMResponse";

    // Always null.
    static std::shared_ptr<VEZQueryMarketMF_SUMResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }
};

}  // namespace kq
