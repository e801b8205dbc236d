#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Volatility-control status push, type 11049. Its record belongs to the quote messages; until they read it,
// the reply carries its type only.
class RDSTTFRAME_DATA_VCMResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_VCMResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_VCMResponse>(frame);
    }
};

}  // namespace kq
