#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The deposit notice: the client has paid money into the broker's bank account. "extra" is always there and
// carries only what is set: the transfer method, then the voucher picture as one line of Base64 (bare or as
// a data URL), which can run to megabytes and is logged as its length only.
class KQQueryCashInReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "cash_in";

    KQ_TRADE_TEXT(bank_user_id, setBank_user_id)
    KQ_TRADE_TEXT(bank_acc, setBank_acc)
    KQ_TRADE_TEXT(amount, setAmount)
    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(access_type, setAccess_type)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(bank_id, setBank_id)
    KQ_TRADE_TEXT(remark, setRemark)
    KQ_TRADE_TEXT(date, setDate)
    KQ_TRADE_TEXT(time, setTime)
    KQ_TRADE_TEXT(transfer_method, setTransfer_method)
    KQ_TRADE_TEXT(iasia_img_file, setIasia_img_file)

public:
    Bytes toData() const override;
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
