#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The positions of the account. Sent only when isReqData is set; otherwise the session hands back the
// stored reply.
// currcompany (the broker the request was built for) is never written.
class ReqQueryHolding : public BaseReq {
public:
    static constexpr std::string_view kRoot = "holding_stock";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)
    KQ_TRADE_VALUE(bool, isReqData, setIsReqData, false)

public:
    Bytes toData() const override;
};

}  // namespace kq
