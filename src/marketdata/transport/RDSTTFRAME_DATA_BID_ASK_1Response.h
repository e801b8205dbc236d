#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// One-level order book push, types 11009, 11012 and 11021. Its record belongs to the quote messages; until
// they read it, the reply carries its type only.
class RDSTTFRAME_DATA_BID_ASK_1Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_1Response";

    static std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BID_ASK_1Response>(frame);
    }
};

}  // namespace kq
