#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Trading-status push, type 11047. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class RDSTTFRAME_DATA_ZQXXResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_ZQXXResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_ZQXXResponse>(frame);
    }
};

}  // namespace kq
