#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// How many shares the account can buy or sell at a price. The document carries no password.
// currcompany (the broker the request was built for) is never written.
class ReqMaxbuy : public BaseReq {
public:
    static constexpr std::string_view kRoot = "max_buy";

    KQ_TRADE_TEXT(ae_account, setAe_account)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(avail_bal, setAvail_bal)
    KQ_TRADE_TEXT(price, setPrice)
    KQ_TRADE_TEXT(entrustAmount, setEntrustAmount)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
