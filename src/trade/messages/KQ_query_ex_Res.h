#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The answer of a general query. The encrypted trade password comes in the element "count". Each value is the
// text of the first element of its name; a missing element reads as unset, so a later reply without it clears
// what an earlier one left.
class KQ_query_ex_Res : public BaseResOf<KQ_query_ex_Res> {
public:
    static constexpr std::string_view kRoot = "query_ex_response";

    KQ_TRADE_TEXT(type, setType)
    KQ_TRADE_TEXT(encryptTradePassword, setEncryptTradePassword)
    KQ_TRADE_TEXT(maxqty, setMaxqty)
    KQ_TRADE_TEXT(minqty, setMinqty)

public:
    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
