#pragma once

#include <string_view>

#include "marketdata/messages/quote/PlaceholderResponse.h"

namespace kq {

// A money-flow summary reply, kept for its name (the summary in use is VEZ_QueryMarketMF_SUMResponse).
class VEZQueryMarketMF_SUMResponse : public PlaceholderResponse<VEZQueryMarketMF_SUMResponse> {
public:
    static constexpr std::string_view kClassName = "VEZQueryMarketMF_SUMResponse";
};

}  // namespace kq
