#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// What an order would cost before it is placed. After the reply the object also serves the confirmation
// panel as the record of the order it confirms (name, price-type word, stop price, margin quantities).
// currcompany (the broker the request was built for) is never written.
class ReqOrderFee : public BaseReq {
public:
    static constexpr std::string_view kRoot = "order_reference";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(lots, setLots)
    KQ_TRADE_TEXT(product_type, setProduct_type)
    KQ_TRADE_TEXT(stock_name, setStock_name)
    KQ_TRADE_TEXT(order_pricetype, setOrder_pricetype)
    KQ_TRADE_TEXT(order_price, setOrder_price)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(order_side, setOrder_side)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(stopLossPrice, setStopLossPrice)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_TEXT(marginAmountMarginQuantity, setMarginAmountMarginQuantity)
    KQ_TRADE_TEXT(marginBalanceMarginQuantity, setMarginBalanceMarginQuantity)

public:
    Bytes toData() const override;
};

}  // namespace kq
