#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The transfers between the client's bank accounts and the trading account between two dates: always the
// first page of at most 50, the paging fixed on the root. currcompany is never written.
class KQQueryHisTransferReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "query_his_transfer";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(begin_date, setBegin_date)
    KQ_TRADE_TEXT(end_date, setEnd_date)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
