#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The IPO applications made between two dates: always the first page of at most 500, the paging fixed on
// the root. stock_code is kept for the caller but not sent; currcompany is never written.
class ReqIpoQuery : public BaseReq {
public:
    static constexpr std::string_view kRoot = "ipo_query";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
