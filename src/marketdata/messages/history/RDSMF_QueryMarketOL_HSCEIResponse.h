#pragma once

#include <string_view>

#include "marketdata/messages/quote/PlaceholderResponse.h"

namespace kq {

// Money flow of the Hang Seng China Enterprises Index, kept for its name.
class RDSMF_QueryMarketOL_HSCEIResponse : public PlaceholderResponse<RDSMF_QueryMarketOL_HSCEIResponse> {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOL_HSCEIResponse";
};

}  // namespace kq
