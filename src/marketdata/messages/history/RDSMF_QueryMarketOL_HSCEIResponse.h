#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Money flow of the Hang Seng China Enterprises Index, kept for its name. No wire format: it parses nothing.
class RDSMF_QueryMarketOL_HSCEIResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOL_HSCEIResponse";

    // Always null.
    static std::shared_ptr<RDSMF_QueryMarketOL_HSCEIResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }
};

}  // namespace kq
