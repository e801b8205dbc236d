#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// A general query chosen by its type: "get_get_modifyqty" (the quantity range of a modified order) or
// "get_encrpt_channel" (an encrypted form of the trade password for a funds page).
class KQ_query_ex_Req : public BaseReq {
public:
    static constexpr std::string_view kRoot = "query_ex";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(entrustId, setEntrustId)
    KQ_TRADE_TEXT(price, setPrice)
    KQ_TRADE_TEXT(type, setType)

public:
    Bytes toData() const override;
};

}  // namespace kq
