#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Night-trading status push, type 11042. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class RDSTTFRAME_DATA_NIGHTTRADEResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_NIGHTTRADEResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_NIGHTTRADEResponse>(frame);
    }
};

}  // namespace kq
