#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Combo-series snapshot, type 19033. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_ComboSeries_QueryItemSnapshot_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_ComboSeries_QueryItemSnapshot_Response";

    static std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_ComboSeries_QueryItemSnapshot_Response>(frame);
    }
};

}  // namespace kq
