#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// A+H page, type 19036. Its record belongs to the quote messages; until they read it, the reply carries its
// type only.
class VEZQueryPageSnapShotAHNewResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageSnapShotAHNewResponse";

    static std::shared_ptr<VEZQueryPageSnapShotAHNewResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZQueryPageSnapShotAHNewResponse>(frame);
    }
};

}  // namespace kq
