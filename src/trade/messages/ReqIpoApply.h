#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// An application for shares of a new listing. Unlike the update, "trade_fee" comes before "session".
// currcompany (the broker the request was built for) is never written.
class ReqIpoApply : public BaseReq {
public:
    static constexpr std::string_view kRoot = "ipo_apply";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(apply_amount, setApply_amount)
    KQ_TRADE_TEXT(order_fee, setOrder_fee)
    KQ_TRADE_TEXT(trade_fee, setTrade_fee)
    KQ_TRADE_TEXT(loan_type, setLoan_type)
    KQ_TRADE_TEXT(loan_ratio, setLoan_ratio)
    KQ_TRADE_TEXT(loan_amount, setLoan_amount)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
