#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One tier of an IPO offer as the IPO detail reply lists it: a quantity with its amount, or a financing
// offer with its interest and deposit-rate range. Built by the reply parser only and shared by reference.
class TradeEIPOData {
    KQ_TRADE_TEXT(apply_qty, setApply_qty)
    KQ_TRADE_TEXT(apply_amount, setApply_amount)
    KQ_TRADE_TEXT(loan_amount, setLoan_amount)
    KQ_TRADE_TEXT(loan_interest, setLoan_interest)
    KQ_TRADE_TEXT(deposit_rate_begin, setDeposit_rate_begin)
    KQ_TRADE_TEXT(deposit_rate_end, setDeposit_rate_end)
};

}  // namespace kq
