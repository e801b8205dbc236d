#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Minute bars over several frames, type 11001. Its record belongs to the history, broker and money-flow
// messages; until they read it, the reply carries its type only. Its frames are not joined yet either:
// appendData() still refuses them, so a partial reply is dropped.
class VEZItemHisDataMinuteResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemHisDataMinuteResponse";

    static std::shared_ptr<VEZItemHisDataMinuteResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZItemHisDataMinuteResponse>(frame);
    }
};

}  // namespace kq
