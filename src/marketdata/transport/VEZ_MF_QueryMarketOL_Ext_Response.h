#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Extended market money-flow reply, type 12030. Its record belongs to the history, broker and money-flow
// messages; until they read it, the reply carries its type only.
class VEZ_MF_QueryMarketOL_Ext_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_MF_QueryMarketOL_Ext_Response";

    static std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_MF_QueryMarketOL_Ext_Response>(frame);
    }
};

}  // namespace kq
