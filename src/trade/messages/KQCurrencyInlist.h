#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One currency's balance breakdown of a currency reply, each field the attribute of the same name as
// received; an absent attribute leaves its field unset.
class KQCurrencyInlist {
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(balance, setBalance)
    KQ_TRADE_TEXT(cash, setCash)
    KQ_TRADE_TEXT(avail_bal, setAvail_bal)
    KQ_TRADE_TEXT(gf_fetch_balance_t, setGf_fetch_balance_t)
    KQ_TRADE_TEXT(frozen_bal, setFrozen_bal)
    KQ_TRADE_TEXT(credit_value, setCredit_value)
    KQ_TRADE_TEXT(margin_value, setMargin_value)
    KQ_TRADE_TEXT(market_value, setMarket_value)
    KQ_TRADE_TEXT(transfer_balance, setTransfer_balance)
    KQ_TRADE_TEXT(real_buy_balance, setReal_buy_balance)
    KQ_TRADE_TEXT(real_sell_balance, setReal_sell_balance)
    KQ_TRADE_TEXT(asset, setAsset)
    KQ_TRADE_TEXT(balance_wait_deal, setBalance_wait_deal)
    // A second frozen amount, never merged with frozen_bal.
    KQ_TRADE_TEXT(frozen_balance, setFrozen_balance)
};

}  // namespace kq
