#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Extended index data, types 13002, 13003, 13005 and 13006. Its record belongs to the quote messages; until
// they read it, the reply carries its type only.
class RESPONSEIndexDataExt : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RESPONSEIndexDataExt";

    static std::shared_ptr<RESPONSEIndexDataExt> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RESPONSEIndexDataExt>(frame);
    }
};

}  // namespace kq
