#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The withdrawal notice: the client asks the broker to pay money out to one of the client's bank accounts.
// "extra" is there only with a transfer method; the notice never carries a picture.
class KQQueryCashOutReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "cash_out";

    KQ_TRADE_TEXT(bank_user_id, setBank_user_id)
    KQ_TRADE_TEXT(amount, setAmount)
    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(access_type, setAccess_type)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(bank_id, setBank_id)
    KQ_TRADE_TEXT(remark, setRemark)
    KQ_TRADE_TEXT(transfer_method, setTransfer_method)

public:
    Bytes toData() const override;
};

}  // namespace kq
