#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Page snapshot, types 18002, 18016, 18018, 18020 and 19006. Its record belongs to the quote messages; until
// they read it, the reply carries its type only.
class VEZQueryPageSnapShotResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageSnapShotResponse";

    static std::shared_ptr<VEZQueryPageSnapShotResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZQueryPageSnapShotResponse>(frame);
    }
};

}  // namespace kq
