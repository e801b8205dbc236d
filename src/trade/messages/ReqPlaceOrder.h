#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// A new buy or sell order for one security. Every element is written for every broker and order type;
// prices and quantities travel exactly as the caller typed them.
// currcompany (the broker the request was built for) is never written.
class ReqPlaceOrder : public BaseReq {
public:
    static constexpr std::string_view kRoot = "place_order";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(order_price, setOrder_price)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(order_side, setOrder_side)
    KQ_TRADE_TEXT(option_price, setOption_price)
    KQ_TRADE_TEXT(trade_conditon, setTrade_conditon)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(bcan, setBcan)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
