#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Today's classified news, type 10020 in one frame or 10025 over several. Its record belongs to the news
// messages; until they read it, the reply carries its type only. Its frames are not joined yet either:
// appendData() still refuses them, so a partial reply is dropped.
class KQClassifyNews_TodayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "KQClassifyNews_TodayResponse";

    static std::shared_ptr<KQClassifyNews_TodayResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<KQClassifyNews_TodayResponse>(frame);
    }
};

}  // namespace kq
