#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Teletext message, type 11024. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>(frame);
    }
};

}  // namespace kq
