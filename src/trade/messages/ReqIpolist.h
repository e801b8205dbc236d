#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The IPOs open for application: always the first page of at most 1000, the paging fixed on the root.
// currcompany (the broker the request was built for) is never written.
class ReqIpolist : public BaseReq {
public:
    static constexpr std::string_view kRoot = "ipolist";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(hide_overdue, setHide_overdue)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
