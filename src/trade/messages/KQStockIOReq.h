#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The securities moved into or out of the account between two dates ("yyyy/MM/dd"); no paging.
// currcompany (the broker the request was built for) is never written.
class KQStockIOReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "stockio";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
