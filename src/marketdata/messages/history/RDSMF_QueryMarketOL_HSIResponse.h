#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Money flow of the Hang Seng Index, kept for its name. No wire format: it parses nothing.
class RDSMF_QueryMarketOL_HSIResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOL_HSIResponse";

    // Always null.
    static std::shared_ptr<RDSMF_QueryMarketOL_HSIResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }
};

}  // namespace kq
