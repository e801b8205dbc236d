#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Money-flow history of one security, type 12130. Its record belongs to the history, broker and money-flow
// messages; until they read it, the reply carries its type only.
class RDSMONEYFLOW_ITEM_HISTORYResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMONEYFLOW_ITEM_HISTORYResponse";

    static std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSMONEYFLOW_ITEM_HISTORYResponse>(frame);
    }
};

}  // namespace kq
