#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Teletext extended data, type 11025. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class RDSEXTDATA_IN_TELETEXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSEXTDATA_IN_TELETEXTResponse";

    static std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSEXTDATA_IN_TELETEXTResponse>(frame);
    }
};

}  // namespace kq
