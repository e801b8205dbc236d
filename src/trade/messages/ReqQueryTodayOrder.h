#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The account's orders of the day. With an order number set (even empty) the document ends with "extra".
// currcompany (the broker the request was built for) is never written.
class ReqQueryTodayOrder : public BaseReq {
public:
    static constexpr std::string_view kRoot = "today_order";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_TEXT(order_id, setOrder_id)

public:
    Bytes toData() const override;
};

}  // namespace kq
