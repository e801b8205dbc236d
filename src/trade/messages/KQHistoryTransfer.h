#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One transfer between a bank account and the trading account, every value the text received.
class KQHistoryTransfer {
    KQ_TRADE_TEXT(transfer_date, setTransfer_date)
    KQ_TRADE_TEXT(transfer_time, setTransfer_time)
    // "1" deposit into the trading account, "2" withdrawal from it.
    KQ_TRADE_TEXT(transfer_type, setTransfer_type)
    KQ_TRADE_TEXT(bank_name, setBank_name)
    KQ_TRADE_TEXT(bank_id, setBank_id)
    KQ_TRADE_TEXT(bank_user_id, setBank_user_id)
    KQ_TRADE_TEXT(ccy, setCcy)
    KQ_TRADE_TEXT(amount, setAmount)
    KQ_TRADE_TEXT(remark, setRemark)
    KQ_TRADE_TEXT(trade_method, setTrade_method)
    KQ_TRADE_TEXT(client_id, setClient_id)
    KQ_TRADE_TEXT(fund_account, setFund_account)
    // From the attribute "init_date".
    KQ_TRADE_TEXT(initialize_date, setInitialize_date)
    KQ_TRADE_TEXT(curr_time, setCurr_time)
    KQ_TRADE_TEXT(business_type, setBusiness_type)
    KQ_TRADE_TEXT(occur_balance, setOccur_balance)
    KQ_TRADE_TEXT(fee_money_type, setFee_money_type)
    KQ_TRADE_TEXT(fee_amount, setFee_amount)
    KQ_TRADE_TEXT(proc_inst_id, setProc_inst_id)
};

}  // namespace kq
