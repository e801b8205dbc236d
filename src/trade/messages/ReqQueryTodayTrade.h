#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The day's trades, or with an order number the fills of that one order (the order detail of today).
// currcompany (the broker the request was built for) is never written.
class ReqQueryTodayTrade : public BaseReq {
public:
    static constexpr std::string_view kRoot = "today_trade";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)

public:
    Bytes toData() const override;
};

}  // namespace kq
