#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The withdrawal of an IPO application, repeating its row's values; "extra" always carries the quantity
// again. currcompany (the broker the request was built for) is never written.
class ReqIpocancel : public BaseReq {
public:
    static constexpr std::string_view kRoot = "ipo_cancel";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(apply_amount, setApply_amount)
    KQ_TRADE_TEXT(order_fee, setOrder_fee)
    KQ_TRADE_TEXT(loan_ratio, setLoan_ratio)
    KQ_TRADE_TEXT(loan_amount, setLoan_amount)
    KQ_TRADE_TEXT(order_price, setOrder_price)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
