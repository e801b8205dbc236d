#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Pre-opening session status push, type 11074. Its record belongs to the quote messages; until they read it,
// the reply carries its type only.
class RDSTTFRAME_DATA_POSResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_POSResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_POSResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_POSResponse>(frame);
    }
};

}  // namespace kq
