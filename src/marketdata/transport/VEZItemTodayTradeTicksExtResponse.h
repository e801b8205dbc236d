#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Today's trade ticks: types 11015 and 11040 in one frame, 11036 over several. Its record belongs to the
// history, broker and money-flow messages; until they read it, the reply carries its type only. Its frames
// are not joined yet either: appendData() still refuses them, so a partial reply is dropped.
class VEZItemTodayTradeTicksExtResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemTodayTradeTicksExtResponse";

    static std::shared_ptr<VEZItemTodayTradeTicksExtResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZItemTodayTradeTicksExtResponse>(frame);
    }
};

}  // namespace kq
