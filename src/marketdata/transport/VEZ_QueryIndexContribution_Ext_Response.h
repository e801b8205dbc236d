#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Index contribution, type 12123. Its record belongs to the history, broker and money-flow messages; until
// they read it, the reply carries its type only.
class VEZ_QueryIndexContribution_Ext_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_QueryIndexContribution_Ext_Response";

    static std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_QueryIndexContribution_Ext_Response>(frame);
    }
};

}  // namespace kq
