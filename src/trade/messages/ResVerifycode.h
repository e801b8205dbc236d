#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a code request: where the code went and for how long it is valid. A result of 1 means sent.
class ResVerifycode : public BaseResOf<ResVerifycode> {
public:
    static constexpr std::string_view kRoot = "verifycode_response";

    KQ_TRADE_TEXT(address, setAddress)
    KQ_TRADE_TEXT(verifycode_adderss, setVerifycode_adderss)
    KQ_TRADE_TEXT(interval_time, setInterval_time)
    KQ_TRADE_TEXT(sms_serialno, setSms_serialno)

public:
    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
