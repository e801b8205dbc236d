#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The application terms of one IPO: its quantities and financing tiers. The paging is fixed on the root;
// "extra" is written only with an IPO number. currcompany is never written.
class ReqIpolistDetail : public BaseReq {
public:
    static constexpr std::string_view kRoot = "ipolist_detail";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(eiponum, setEiponum)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
