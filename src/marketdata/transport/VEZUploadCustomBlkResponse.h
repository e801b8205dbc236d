#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Watchlist upload reply, type 30076. Its record belongs to the history, broker and money-flow messages;
// until they read it, the reply carries its type only.
class VEZUploadCustomBlkResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZUploadCustomBlkResponse";

    static std::shared_ptr<VEZUploadCustomBlkResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZUploadCustomBlkResponse>(frame);
    }
};

}  // namespace kq
