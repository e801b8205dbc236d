#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Ten-level report snapshot, type 11037. Its record belongs to the quote messages; until they read it, the
// reply carries its type only.
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response";

    static std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(frame);
    }
};

}  // namespace kq
