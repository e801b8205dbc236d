#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Decimal.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/TradeFields.h"

namespace kq {

// The one row record of every list-type trade reply: a cash balance per currency, a holding, an order or a
// trade of today or of the history, an exchange rate, a sub-account, an IPO on offer or an IPO application.
// Each reply family fills only the fields it knows, from the row's attributes, exactly as received; the rest
// stay unset. A few fields (row flags, quote figures) belong to the screens. Shared by reference, never
// copied; no field is guarded, as a parser fills a record completely before anyone else sees it.
class TradeStuctData {
    KQ_TRADE_VALUE(bool, isEIPO, setIsEIPO, false)
    KQ_TRADE_VALUE(bool, ishow, setIshow, false)
    KQ_TRADE_VALUE(int16_t, rise, setRise, 0)
    KQ_TRADE_TEXT(ccy_code, setCcy_code)
    KQ_TRADE_TEXT(total_balance, setTotal_balance)
    KQ_TRADE_TEXT(avail_balance, setAvail_balance)
    KQ_TRADE_TEXT(enable_balance_base, setEnable_balance_base)
    KQ_TRADE_TEXT(balance, setBalance)
    KQ_TRADE_TEXT(bod_trade_limit, setBod_trade_limit)
    KQ_TRADE_TEXT(bod_cash_balance, setBod_cash_balance)
    KQ_TRADE_TEXT(credit_value, setCredit_value)
    KQ_TRADE_TEXT(margin_value, setMargin_value)
    KQ_TRADE_TEXT(frozen_bal, setFrozen_bal)
    KQ_TRADE_TEXT(usable_bal, setUsable_bal)
    KQ_TRADE_TEXT(withdraw, setWithdraw)
    KQ_TRADE_TEXT(marketValue, setMarketValue)
    KQ_TRADE_TEXT(market_value, setMarket_value)
    KQ_TRADE_TEXT(totoal_profit, setTotoal_profit)
    KQ_TRADE_TEXT(asset, setAsset)
    KQ_TRADE_TEXT(fundMarketValue, setFundMarketValue)
    KQ_TRADE_TEXT(bondMarketValue, setBondMarketValue)
    KQ_TRADE_TEXT(onWayBalance, setOnWayBalance)
    KQ_TRADE_TEXT(totalHoldingBalance, setTotalHoldingBalance)
    KQ_TRADE_TEXT(equity, setEquity)
    KQ_TRADE_TEXT(riskStatusCode, setRiskStatusCode)
    KQ_TRADE_TEXT(riskStatusName, setRiskStatusName)
    KQ_TRADE_TEXT(debitBalance, setDebitBalance)
    KQ_TRADE_TEXT(callMarginCall, setCallMarginCall)
    KQ_TRADE_TEXT(fundBondMarketValue, setFundBondMarketValue)
    KQ_TRADE_TEXT(anticipatedInterest, setAnticipatedInterest)
    KQ_TRADE_TEXT(mortgageMarketValue, setMortgageMarketValue)
    KQ_TRADE_TEXT(creditRatio, setCreditRatio)
    KQ_TRADE_TEXT(marginRatioDay, setMarginRatioDay)
    KQ_TRADE_TEXT(marginRatioYear, setMarginRatioYear)
    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(qty, setQty)
    KQ_TRADE_TEXT(cost_price, setCost_price)
    KQ_TRADE_TEXT(avg_price, setAvg_price)
    KQ_TRADE_TEXT(qty_sellable, setQty_sellable)
    KQ_TRADE_TEXT(qty_sell_pending, setQty_sell_pending)
    KQ_TRADE_TEXT(qty_today_buy, setQty_today_buy)
    KQ_TRADE_TEXT(qty_today_sell, setQty_today_sell)
    KQ_TRADE_TEXT(loan, setLoan)
    KQ_TRADE_TEXT(ipo, setIpo)
    KQ_TRADE_TEXT(internet_cutofftime, setInternet_cutofftime)
    KQ_TRADE_TEXT(current_time, setCurrent_time)
    KQ_TRADE_TEXT(datebegins_sf, setDatebegins_sf)
    KQ_TRADE_TEXT(dateends_sf, setDateends_sf)
    KQ_TRADE_TEXT(allow_overflow, setAllow_overflow)
    KQ_TRADE_TEXT(include_marginvalue, setInclude_marginvalue)
    KQ_TRADE_TEXT(ipo_balance, setIpo_balance)
    KQ_TRADE_TEXT(balance_wait_deal, setBalance_wait_deal)
    KQ_TRADE_TEXT(financing_type, setFinancing_type)
    KQ_TRADE_VALUE(float, zdf, setZdf, 0.0f)
    KQ_TRADE_VALUE(float, nominal, setNominal, 0.0f)
    KQ_TRADE_VALUE(float, zde, setZde, 0.0f)
    KQ_TRADE_VALUE(float, prvClose, setPrvClose, 0.0f)
    KQ_TRADE_VALUE(float, avgprice, setAvgprice, 0.0f)
    KQ_TRADE_VALUE(float, open, setOpen, 0.0f)
    KQ_TRADE_VALUE(float, high, setHigh, 0.0f)
    KQ_TRADE_VALUE(float, low, setLow, 0.0f)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(trade_id, setTrade_id)
    KQ_TRADE_TEXT(stock_name, setStock_name)
    KQ_TRADE_TEXT(order_side, setOrder_side)
    KQ_TRADE_TEXT(order_price, setOrder_price)
    KQ_TRADE_TEXT(stopLoss_price, setStopLoss_price)
    KQ_TRADE_TEXT(order_qty, setOrder_qty)
    KQ_TRADE_TEXT(order_time, setOrder_time)
    KQ_TRADE_TEXT(filled_time, setFilled_time)
    KQ_TRADE_TEXT(order_date, setOrder_date)
    KQ_TRADE_TEXT(order_status, setOrder_status)
    KQ_TRADE_TEXT(order_status_name, setOrder_status_name)
    KQ_TRADE_TEXT(origin_status, setOrigin_status)
    KQ_TRADE_TEXT(status_hs, setStatus_hs)
    KQ_TRADE_TEXT(total_payment, setTotal_payment)
    KQ_TRADE_TEXT(log_status, setLog_status)
    KQ_TRADE_TEXT(filled_qty, setFilled_qty)
    KQ_TRADE_TEXT(unfilled_qty, setUnfilled_qty)
    KQ_TRADE_TEXT(filled_price, setFilled_price)
    KQ_TRADE_TEXT(trade_type, setTrade_type)
    KQ_TRADE_TEXT(refund_amt, setRefund_amt)
    KQ_TRADE_TEXT(terminal, setTerminal)
    KQ_TRADE_TEXT(client_id, setClient_id)
    KQ_TRADE_TEXT(seat_no, setSeat_no)
    KQ_TRADE_TEXT(opp_seat_no, setOpp_seat_no)
    KQ_TRADE_TEXT(fund_account, setFund_account)
    KQ_TRADE_TEXT(iasia_subseqid, setIasia_subseqid)
    KQ_TRADE_TEXT(remark, setRemark)
    KQ_TRADE_TEXT(baseccy, setBaseccy)
    KQ_TRADE_TEXT(foreccy, setForeccy)
    KQ_TRADE_TEXT(forevalue, setForevalue)
    // Today's and the whole profit and loss of a holding, in decimal (money is never a binary float).
    KQ_TRADE_VALUE(Decimal, jryk, setJryk, Decimal())
    KQ_TRADE_VALUE(Decimal, ykje, setYkje, Decimal())
    KQ_TRADE_TEXT(ykbl, setYkbl)
    KQ_TRADE_TEXT(name_chs, setName_chs)
    KQ_TRADE_TEXT(name_cht, setName_cht)
    KQ_TRADE_TEXT(name_eng, setName_eng)
    KQ_TRADE_TEXT(account, setAccount)
    KQ_TRADE_TEXT(contact, setContact)
    KQ_TRADE_TEXT(phone, setPhone)
    KQ_TRADE_TEXT(fax, setFax)
    KQ_TRADE_TEXT(email, setEmail)
    KQ_TRADE_TEXT(account_type, setAccount_type)
    KQ_TRADE_TEXT(open_date, setOpen_date)
    KQ_TRADE_TEXT(apply_time, setApply_time)
    KQ_TRADE_TEXT(starttime, setStarttime)
    KQ_TRADE_TEXT(stoptime, setStoptime)
    KQ_TRADE_TEXT(tradedate, setTradedate)
    KQ_TRADE_TEXT(loanstoptime, setLoanstoptime)
    KQ_TRADE_TEXT(paymentdate, setPaymentdate)
    KQ_TRADE_TEXT(highestprice, setHighestprice)
    KQ_TRADE_TEXT(offerprice, setOfferprice)
    KQ_TRADE_TEXT(loaninterest, setLoaninterest)
    KQ_TRADE_TEXT(loanamount, setLoanamount)
    KQ_TRADE_TEXT(cashamount, setCashamount)
    KQ_TRADE_TEXT(trade_date, setTrade_date)
    KQ_TRADE_TEXT(refund_date, setRefund_date)
    KQ_TRADE_TEXT(trading_date, setTrading_date)
    KQ_TRADE_TEXT(loanpercentage, setLoanpercentage)
    KQ_TRADE_TEXT(margin_rate_min, setMargin_rate_min)
    KQ_TRADE_TEXT(loan_ratio, setLoan_ratio)
    KQ_TRADE_TEXT(loandays, setLoandays)
    KQ_TRADE_TEXT(url, setUrl)
    KQ_TRADE_TEXT(other_url, setOther_url)
    KQ_TRADE_TEXT(tradefee, setTradefee)
    KQ_TRADE_TEXT(applyfee, setApplyfee)
    KQ_TRADE_TEXT(levy, setLevy)
    KQ_TRADE_TEXT(order_amount, setOrder_amount)
    KQ_TRADE_TEXT(loan_fee, setLoan_fee)
    KQ_TRADE_TEXT(number_of_interest_days, setNumber_of_interest_days)
    KQ_TRADE_TEXT(other_loan_ratio, setOther_loan_ratio)
    KQ_TRADE_TEXT(apply_type, setApply_type)
    KQ_TRADE_TEXT(loan_day, setLoan_day)
    KQ_TRADE_TEXT(eipo, setEipo)
    KQ_TRADE_TEXT(lot_size, setLot_size)
    KQ_TRADE_TEXT(eiponum, setEiponum)

public:
    // The equality of order lists: both records carry an order number and the two are equal (two empty
    // numbers are equal). A record without one equals no record, not even itself.
    bool isEqual(const TradeStuctData& other) const;
    // The full security code the quote side keys on, made from market_code and stock_code on each call;
    // "" without a stock code.
    std::string stockCode() const;
    // The state fields the order-state rules read, so that a record goes to them as it is:
    // TraderTools::OrderisfinshStatus(record, org), TraderTools::originStatusForIpo(record, org).
    operator TraderTools::OrderStateFields() const;  // NOLINT(google-explicit-constructor)
};

// A reply's list of rows, in document order. The rows are shared: a completion's copy of a reply holds
// the same row objects in a list of its own.
using TradeRecords = std::vector<std::shared_ptr<TradeStuctData>>;

}  // namespace kq
