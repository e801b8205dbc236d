#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Indicative equilibrium price and volume push, type 11060. Its record belongs to the quote messages; until
// they read it, the reply carries its type only.
class RDSTTFRAME_DATA_IEPVResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_IEPVResponse";

    static std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_IEPVResponse>(frame);
    }
};

}  // namespace kq
