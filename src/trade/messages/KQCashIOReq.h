#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The money moved into or out of the account between two dates ("yyyy/MM/dd"); no paging.
// currcompany (the broker the request was built for) is never written.
class KQCashIOReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "cashio";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
