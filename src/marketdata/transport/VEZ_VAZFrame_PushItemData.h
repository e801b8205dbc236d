#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Pushed item data, type 19034. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_VAZFrame_PushItemData : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_VAZFrame_PushItemData";

    static std::shared_ptr<VEZ_VAZFrame_PushItemData> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_VAZFrame_PushItemData>(frame);
    }
};

}  // namespace kq
