#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The client's registered bank accounts: always the first page of at most 50, the paging fixed on the root.
// currcompany (the broker the request was built for) is never written.
class KQQueryBankAccountReq : public BaseReq {
public:
    static constexpr std::string_view kRoot = "query_bank_account";

    KQ_TRADE_TEXT(ae, setAe)
    // "1" for a deposit (the default), "2" for a withdrawal or a notice form.
    KQ_TRADE_TEXT(business, setBusiness)
    // The kind of movement the list is wanted for ("FUND_IN", "FUND_OUT", "Deposit", "Withdraw"), in "extra".
    KQ_TRADE_TEXT(type, setType)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    KQQueryBankAccountReq() { setBusiness("1"); }
    Bytes toData() const override;
};

}  // namespace kq
