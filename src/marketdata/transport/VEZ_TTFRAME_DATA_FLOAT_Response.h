#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Float value push, type 11007. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_TTFRAME_DATA_FLOAT_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_FLOAT_Response";

    static std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_TTFRAME_DATA_FLOAT_Response>(frame);
    }
};

}  // namespace kq
