#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The largest quantities the account can buy or sell and its purchasing power, as text. Each value is the
// text of the first element of its name; a missing element reads as unset, so a later reply without it clears
// what an earlier one left.
class ResMaxBuy : public BaseResOf<ResMaxBuy> {
public:
    static constexpr std::string_view kRoot = "max_buy_response";

    KQ_TRADE_TEXT(max_buy, setMax_buy)
    KQ_TRADE_TEXT(saleEnableAmount, setSaleEnableAmount)
    KQ_TRADE_TEXT(cashEnableIntAmount, setCashEnableIntAmount)
    KQ_TRADE_TEXT(maxPurchasingPower, setMaxPurchasingPower)
    KQ_TRADE_TEXT(cashPurchasingPower, setCashPurchasingPower)
    KQ_TRADE_TEXT(marginAmountMarginQuantity, setMarginAmountMarginQuantity)
    KQ_TRADE_TEXT(marginBalanceMarginQuantity, setMarginBalanceMarginQuantity)

public:
    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
