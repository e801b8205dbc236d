#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// Changes the trade password, or sets a new one after a reset (then without the current one).
class ReqChangPassword : public BaseReq {
public:
    KQ_TRADE_TEXT(newpassword, setNewpassword)
    // Sent as "ae".
    KQ_TRADE_TEXT(ae_id, setAe_id)
    // "0" or "1" from the change-password panels, "2" from the forgotten-password screen.
    KQ_TRADE_TEXT(reset_type, setReset_type)
    // Not written into the document.
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
    // Neither password reaches the log.
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
