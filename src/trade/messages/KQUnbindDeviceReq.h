#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The release of this computer from the account's two-factor device binding, proved by a one-time code.
// The device is always this machine, named as the login names it: its hardware identifier and "MAC".
class KQUnbindDeviceReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "unbind";
    static constexpr std::string_view kDeviceName = "MAC";

    KQ_TRADE_TEXT(otpcode, setOtpcode)

public:
    Bytes toData() const override;
    // Also the one-time code, as the login masks it.
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
