#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Closing-auction status push, type 11048. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class RDSTTFRAME_DATA_CASResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_CASResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_CASResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_CASResponse>(frame);
    }
};

}  // namespace kq
