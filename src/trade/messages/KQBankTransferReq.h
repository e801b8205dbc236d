#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// A deposit into or a withdrawal from the trading account through one of the client's registered bank
// accounts, by cheque, cash or bank transfer. "extra" always carries all thirteen attributes; the voucher
// picture travels inline as the Base64 of "base64_code" and is logged as its length only. currcompany (the
// broker the request was built for) is never written.
class KQBankTransferReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "bank_transfer";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(company_id, setCompany_id)
    KQ_TRADE_TEXT(bank_corp, setBank_corp)
    KQ_TRADE_TEXT(access_type, setAccess_type)
    KQ_TRADE_TEXT(bank_id, setBank_id)
    KQ_TRADE_TEXT(bank_type, setBank_type)
    KQ_TRADE_TEXT(bank_user_id, setBank_user_id)
    KQ_TRADE_TEXT(bank_user_pwd, setBank_user_pwd)
    KQ_TRADE_TEXT(transfer_type, setTransfer_type)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(amount, setAmount)
    KQ_TRADE_TEXT(remark, setRemark)
    KQ_TRADE_TEXT(scan_account, setScan_account)
    KQ_TRADE_TEXT(file_name, setFile_name)
    KQ_TRADE_TEXT(file_length, setFile_length)
    KQ_TRADE_TEXT(base64_code, setBase64_code)
    KQ_TRADE_TEXT(file_path, setFile_path)
    KQ_TRADE_TEXT(cheque_no, setCheque_no)
    KQ_TRADE_TEXT(payee, setPayee)
    KQ_TRADE_TEXT(check_effective_date, setCheck_effective_date)
    KQ_TRADE_TEXT(cn_name, setCn_name)
    KQ_TRADE_TEXT(en_name, setEn_name)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
    // The bank password as well as the trade password masked, the voucher as its length.
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
