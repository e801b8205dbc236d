#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// Asks the trading server to send a one-time code by SMS or e-mail, for a two-factor login or one broker's
// registration and forgotten-password screen.
class ReqVerifycode : public BaseReq {
public:
    static constexpr std::string_view kDeviceName = "MAC";

    KQ_TRADE_TEXT(area_code, setArea_code)
    KQ_TRADE_TEXT(phone_code, setPhone_code)
    KQ_TRADE_TEXT(verify_type, setVerify_type)
    KQ_TRADE_TEXT(verifycode_adderss, setVerifycode_adderss)
    KQ_TRADE_TEXT(send_way, setSend_way)
    // Not written into the document.
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
