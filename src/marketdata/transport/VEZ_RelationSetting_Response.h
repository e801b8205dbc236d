#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Relation setting reply, type 30085. The log-in messages read its record; at this layer the reply carries
// its type only.
class VEZ_RelationSetting_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_RelationSetting_Response";

    static std::shared_ptr<VEZ_RelationSetting_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_RelationSetting_Response>(frame);
    }
};

}  // namespace kq
