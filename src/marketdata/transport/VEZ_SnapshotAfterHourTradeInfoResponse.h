#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// After-hours trade snapshot, types 10095 and 11073. Its record belongs to the quote messages; until they
// read it, the reply carries its type only.
class VEZ_SnapshotAfterHourTradeInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_SnapshotAfterHourTradeInfoResponse";

    static std::shared_ptr<VEZ_SnapshotAfterHourTradeInfoResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_SnapshotAfterHourTradeInfoResponse>(frame);
    }
};

}  // namespace kq
