#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The fee breakdown of an order not yet placed. total_fee is the server's own total, never a sum made here.
// Each value is the text of the first element of its name; a missing element reads as unset, so a later reply
// without it clears what an earlier one left.
class ResQueryTradeFee : public BaseResOf<ResQueryTradeFee> {
public:
    static constexpr std::string_view kRoot = "order_reference_response";

    KQ_TRADE_TEXT(ccass, setCcass)
    KQ_TRADE_TEXT(commission, setCommission)
    KQ_TRADE_TEXT(stamp_duty, setStamp_duty)
    KQ_TRADE_TEXT(levy, setLevy)
    KQ_TRADE_TEXT(tariff, setTariff)
    KQ_TRADE_TEXT(total_fee, setTotal_fee)
    KQ_TRADE_TEXT(trade_value, setTrade_value)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(tfee, setTfee)

public:
    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
