#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// The account-information reply: 30010, 30061 or 30097 by account type, or the extended form 30117 to
// any of them. The log-in messages read its record (session, status, packages); at this layer the reply
// carries its type only.
class VEZAccountInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZAccountInfoResponse";
    static constexpr int16_t kExtendedType = 30117;

    static std::shared_ptr<VEZAccountInfoResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZAccountInfoResponse>(frame);
    }
};

}  // namespace kq
