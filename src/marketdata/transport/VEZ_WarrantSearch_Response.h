#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Warrant search, type 18008. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_WarrantSearch_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_WarrantSearch_Response";

    static std::shared_ptr<VEZ_WarrantSearch_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_WarrantSearch_Response>(frame);
    }
};

}  // namespace kq
