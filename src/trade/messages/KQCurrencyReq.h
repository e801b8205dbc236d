#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The balance breakdown of every currency the account holds.
// currcompany (the broker the request was built for) is never written.
class KQCurrencyReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "currency";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
