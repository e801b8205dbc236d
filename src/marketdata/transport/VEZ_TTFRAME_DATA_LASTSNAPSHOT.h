#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Last snapshot push, type 11011. Its record belongs to the quote messages; until they read it, the reply
// carries its type only.
class VEZ_TTFRAME_DATA_LASTSNAPSHOT : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_LASTSNAPSHOT";

    static std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(frame);
    }
};

}  // namespace kq
