#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Today's classified news, type 10020 in one frame or 10025 over several. The news messages read its
// record; at this layer the reply carries its type only, and appendData() refuses further frames, so a
// reply over several frames is dropped.
class KQClassifyNews_TodayResponse : public VEZBaseResponse {
public:
    static constexpr int16_t kType = 10020;
    static constexpr int16_t kPackagedType = 10025;
    static constexpr std::string_view kClassName = "KQClassifyNews_TodayResponse";

    static std::shared_ptr<KQClassifyNews_TodayResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<KQClassifyNews_TodayResponse>(frame);
    }
};

}  // namespace kq
