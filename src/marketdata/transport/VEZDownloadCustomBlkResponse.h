#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Watchlist download over several frames, types 30071 and 30072. Its record belongs to the history, broker
// and money-flow messages; until they read it, the reply carries its type only. Its frames are not joined
// yet either: appendData() still refuses them, so a partial reply is dropped.
class VEZDownloadCustomBlkResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZDownloadCustomBlkResponse";

    static std::shared_ptr<VEZDownloadCustomBlkResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZDownloadCustomBlkResponse>(frame);
    }
};

}  // namespace kq
