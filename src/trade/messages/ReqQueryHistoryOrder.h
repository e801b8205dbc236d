#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The orders entered between two dates, sent as the screens wrote them; no paging.
// currcompany (the broker the request was built for) is never written.
class ReqQueryHistoryOrder : public BaseReq {
public:
    static constexpr std::string_view kRoot = "history_order";

    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
