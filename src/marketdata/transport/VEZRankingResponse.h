#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Ranking, type 18006. Its record belongs to the quote messages; until they read it, the reply carries its
// type only.
class VEZRankingResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZRankingResponse";

    static std::shared_ptr<VEZRankingResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZRankingResponse>(frame);
    }
};

}  // namespace kq
