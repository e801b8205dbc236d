#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The trades between two dates, or with an order number the fills of that order of an earlier day.
// currcompany (the broker the request was built for) is never written.
class ReqQueryHistoryTrade : public BaseReq {
public:
    static constexpr std::string_view kRoot = "history_trade";

    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(entrust_day, setEntrust_day)
    KQ_TRADE_TEXT(market_code, setMarket_code)

public:
    Bytes toData() const override;
};

}  // namespace kq
