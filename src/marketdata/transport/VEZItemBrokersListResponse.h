#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Broker queue of one security, types 11018 and 15050. Its record belongs to the history, broker and money-
// flow messages; until they read it, the reply carries its type only.
class VEZItemBrokersListResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemBrokersListResponse";

    static std::shared_ptr<VEZItemBrokersListResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZItemBrokersListResponse>(frame);
    }
};

}  // namespace kq
