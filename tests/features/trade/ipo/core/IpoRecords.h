/*
 * Builds trade records for tests from plain name/value maps, so a test writes down just the fields
 * it needs. A static table ties each accepted field name to the setter that stores it; the
 * function walks the caller's map, looks up each name and runs the setter on a new record. Fields
 * left out of the map are not touched, so they keep the value a default-constructed record has.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "trade/messages/TradeStuctData.h"

namespace kq::test {

// A trade record from field names as the IPO replies' records name them.
inline std::shared_ptr<TradeStuctData> ipoRecord(const std::map<std::string, std::string>& fields) {
    using Setter = void (TradeStuctData::*)(std::optional<std::string>);
    // Built on the first call and reused by later ones. An entry must match the Setter signature,
    // one optional string in and nothing out, so a setter of another type can't be listed here.
    // Near-identical names are separate fields: tradedate and trade_date reach different setters.
    static const std::map<std::string, Setter> kSetters = {
        {"stock_code", &TradeStuctData::setStock_code},
        {"stock_name", &TradeStuctData::setStock_name},
        {"market_code", &TradeStuctData::setMarket_code},
        {"offerprice", &TradeStuctData::setOfferprice},
        {"highestprice", &TradeStuctData::setHighestprice},
        {"loanpercentage", &TradeStuctData::setLoanpercentage},
        {"loanamount", &TradeStuctData::setLoanamount},
        {"loaninterest", &TradeStuctData::setLoaninterest},
        {"cashamount", &TradeStuctData::setCashamount},
        {"starttime", &TradeStuctData::setStarttime},
        {"stoptime", &TradeStuctData::setStoptime},
        {"tradedate", &TradeStuctData::setTradedate},
        {"trade_date", &TradeStuctData::setTrade_date},
        {"refund_date", &TradeStuctData::setRefund_date},
        {"loanstoptime", &TradeStuctData::setLoanstoptime},
        {"internet_cutofftime", &TradeStuctData::setInternet_cutofftime},
        {"current_time", &TradeStuctData::setCurrent_time},
        {"eipo", &TradeStuctData::setEipo},
        {"order_id", &TradeStuctData::setOrder_id},
        {"apply_time", &TradeStuctData::setApply_time},
        {"order_qty", &TradeStuctData::setOrder_qty},
        {"order_price", &TradeStuctData::setOrder_price},
        {"order_amount", &TradeStuctData::setOrder_amount},
        {"loan_ratio", &TradeStuctData::setLoan_ratio},
        {"refund_amt", &TradeStuctData::setRefund_amt},
        {"loan_fee", &TradeStuctData::setLoan_fee},
        {"levy", &TradeStuctData::setLevy},
        {"tradefee", &TradeStuctData::setTradefee},
        {"applyfee", &TradeStuctData::setApplyfee},
        {"filled_qty", &TradeStuctData::setFilled_qty},
        {"order_status", &TradeStuctData::setOrder_status},
        {"origin_status", &TradeStuctData::setOrigin_status},
        {"status_hs", &TradeStuctData::setStatus_hs},
        {"total_payment", &TradeStuctData::setTotal_payment},
        {"apply_type", &TradeStuctData::setApply_type},
        {"loan_day", &TradeStuctData::setLoan_day},
        {"other_loan_ratio", &TradeStuctData::setOther_loan_ratio},
        {"margin_rate_min", &TradeStuctData::setMargin_rate_min},
        {"financing_type", &TradeStuctData::setFinancing_type},
        {"number_of_interest_days", &TradeStuctData::setNumber_of_interest_days},
        {"lot_size", &TradeStuctData::setLot_size},
        {"allow_overflow", &TradeStuctData::setAllow_overflow},
        {"include_marginvalue", &TradeStuctData::setInclude_marginvalue},
        {"datebegins_sf", &TradeStuctData::setDatebegins_sf},
        {"dateends_sf", &TradeStuctData::setDateends_sf},
        {"ipo_balance", &TradeStuctData::setIpo_balance},
        {"margin_value", &TradeStuctData::setMargin_value},
        {"usable_bal", &TradeStuctData::setUsable_bal},
        {"balance", &TradeStuctData::setBalance},
        {"url", &TradeStuctData::setUrl},
        {"other_url", &TradeStuctData::setOther_url},
    };
    // An empty map still gives a record, not a null pointer, so callers dereference the result
    // without a check.
    auto record = std::make_shared<TradeStuctData>();
    for (const auto& [name, value] : fields) {
        const auto it = kSetters.find(name);
        // A name missing from the table is skipped silently: a misspelt key gives the same record
        // as leaving the field out. The string is wrapped into a filled optional, so {"levy", ""}
        // stores empty text through setLevy and not nullopt.
        if (it != kSetters.end()) ((*record).*(it->second))(value);
    }
    return record;
}

}  // namespace kq::test
