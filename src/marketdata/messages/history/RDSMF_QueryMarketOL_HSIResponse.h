#pragma once

#include <string_view>

#include "marketdata/messages/quote/PlaceholderResponse.h"

namespace kq {

// Money flow of the Hang Seng Index, kept for its name.
class RDSMF_QueryMarketOL_HSIResponse : public PlaceholderResponse<RDSMF_QueryMarketOL_HSIResponse> {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOL_HSIResponse";
};

}  // namespace kq
