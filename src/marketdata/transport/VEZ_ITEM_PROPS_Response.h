#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Item properties, type 11033. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_ITEM_PROPS_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_ITEM_PROPS_Response";

    static std::shared_ptr<VEZ_ITEM_PROPS_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_ITEM_PROPS_Response>(frame);
    }
};

}  // namespace kq
