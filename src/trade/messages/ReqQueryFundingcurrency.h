#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The exchange rates the back office applies.
// currcompany (the broker the request was built for) is never written.
class ReqQueryFundingcurrency : public BaseReq {
public:
    static constexpr std::string_view kRoot = "query_dd";

    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
