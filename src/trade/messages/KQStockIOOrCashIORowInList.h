#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One movement of a stock or cash movement list; each reply fills the fields of its own kind, every value
// the text received.
class KQStockIOOrCashIORowInList {
    KQ_TRADE_TEXT(business_date, setBusiness_date)
    KQ_TRADE_TEXT(trade_date, setTrade_date)
    KQ_TRADE_TEXT(remark, setRemark)
    // Stock movements.
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(stock_io_type, setStock_io_type)
    KQ_TRADE_TEXT(qty, setQty)
    KQ_TRADE_TEXT(stock_name, setStock_name)
    // Cash movements.
    KQ_TRADE_TEXT(serial_no, setSerial_no)
    // "0" unknown, "1" deposit, "2" withdrawal, "3" payment for a purchase, "4" proceeds of a sale.
    KQ_TRADE_TEXT(cash_io_type, setCash_io_type)
    KQ_TRADE_TEXT(occur_balance, setOccur_balance)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(cash_io_name, setCash_io_name)
    KQ_TRADE_TEXT(position_str, setPosition_str)
    // "Y" done, "N" in progress, "REJ" or "Rej" rejected.
    KQ_TRADE_TEXT(status, setStatus)
};

}  // namespace kq
