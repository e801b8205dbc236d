#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// Logs the user out of the broker's trading server before the trading window drops the session.
class ReqLoginout : public BaseReq {
public:
    // Not written into the document.
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
