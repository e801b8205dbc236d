#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// A new price or quantity for an order still open at the broker. The stop price and the price type the
// modify panel fills are carried but not written.
// currcompany (the broker the request was built for) is never written.
class ReqModifyOrder : public BaseReq {
public:
    static constexpr std::string_view kRoot = "modify_order";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(order_price, setOrder_price)
    KQ_TRADE_TEXT(stopL_price, setStopL_price)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(order_side, setOrder_side)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
