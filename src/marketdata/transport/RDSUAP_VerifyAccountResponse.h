#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// The passport-verification reply, 30066. The log-in messages read its record (verdict, passport id,
// service packages); at this layer the reply carries its type only.
class RDSUAP_VerifyAccountResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSUAP_VerifyAccountResponse";

    static std::shared_ptr<RDSUAP_VerifyAccountResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSUAP_VerifyAccountResponse>(frame);
    }
};

}  // namespace kq
