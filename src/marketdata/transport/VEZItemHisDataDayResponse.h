#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Day bars over several frames, type 11003 (and 10009 on the legacy session). Its record belongs to the
// history, broker and money-flow messages; until they read it, the reply carries its type only. Its frames
// are not joined yet either: appendData() still refuses them, so a partial reply is dropped.
class VEZItemHisDataDayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemHisDataDayResponse";

    static std::shared_ptr<VEZItemHisDataDayResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZItemHisDataDayResponse>(frame);
    }
};

}  // namespace kq
