#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The cash rows of the account, one per currency. Sent only when isReqData is set.
// currcompany (the broker the request was built for) is never written.
class ReqQueryCash : public BaseReq {
public:
    static constexpr std::string_view kRoot = "cash";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_VALUE(bool, isReqData, setIsReqData, false)

public:
    Bytes toData() const override;
};

}  // namespace kq
