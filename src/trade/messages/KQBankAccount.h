#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One of the client's registered bank accounts, every value the text received; the name in the interface
// language where the reply offers it.
class KQBankAccount {
    KQ_TRADE_TEXT(bank_user_id, setBank_user_id)
    KQ_TRADE_TEXT(bank_id, setBank_id)
    KQ_TRADE_TEXT(bank_name, setBank_name)
    KQ_TRADE_TEXT(bank_type, setBank_type)
    KQ_TRADE_TEXT(ccy, setCcy)
    KQ_TRADE_TEXT(trade_type, setTrade_type)
    KQ_TRADE_TEXT(bank_account, setBank_account)
    // Sent back as "company_id" of a bank transfer.
    KQ_TRADE_TEXT(company_code, setCompany_code)
    KQ_TRADE_TEXT(default_flag, setDefault_flag)
    KQ_TRADE_TEXT(cust_shortname, setCust_shortname)
    KQ_TRADE_TEXT(cashwithdraw_way, setCashwithdraw_way)
    KQ_TRADE_TEXT(cash_limit, setCash_limit)
};

}  // namespace kq
