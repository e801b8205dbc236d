#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Item history over several frames, type 10009 on the current connection. Its record belongs to the history,
// broker and money-flow messages; until they read it, the reply carries its type only. Its frames are not
// joined yet either: appendData() still refuses them, so a partial reply is dropped.
class VEZItemHistoryDataResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemHistoryDataResponse";

    static std::shared_ptr<VEZItemHistoryDataResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZItemHistoryDataResponse>(frame);
    }
};

}  // namespace kq
