#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Five-level order book push, type 11022. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_5_EXTResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(frame);
    }
};

}  // namespace kq
