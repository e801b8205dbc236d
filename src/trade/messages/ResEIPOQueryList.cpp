#include "trade/messages/ResEIPOQueryList.h"

#include "foundation/AppUser.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/TradeRowList.h"
#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using OfferRows = TradeRowList<TradeStuctData>;
using OfferRecord = TradeStuctData;

constexpr std::array<OfferRows::Field, 33> kOfferRow{{
    {"market_code", &OfferRecord::setMarket_code},
    {"stock_code", &OfferRecord::setStock_code},
    {"ccy", &OfferRecord::setCcy_code},
    {"start_time", &OfferRecord::setStarttime},
    {"stop_time", &OfferRecord::setStoptime},
    {"trade_date", &OfferRecord::setTradedate},
    {"trade_date", &OfferRecord::setTrade_date},
    {"refund_date", &OfferRecord::setRefund_date},
    {"trading_date", &OfferRecord::setTrading_date},
    {"loan_stop_time", &OfferRecord::setLoanstoptime},
    {"payment_date", &OfferRecord::setPaymentdate},
    {"offer_price", &OfferRecord::setOfferprice},
    {"highest_price", &OfferRecord::setHighestprice},
    {"loan_interest", &OfferRecord::setLoaninterest},
    {"loan_amount", &OfferRecord::setLoanamount},
    {"cash_amount", &OfferRecord::setCashamount},
    {"loan_percentage", &OfferRecord::setLoanpercentage},
    {"margin_rate_min", &OfferRecord::setMargin_rate_min},
    {"number_of_interest_days", &OfferRecord::setNumber_of_interest_days},
    {"url", &OfferRecord::setUrl},
    {"other_url", &OfferRecord::setOther_url},
    {"other_loan_ratio", &OfferRecord::setOther_loan_ratio},
    {"loan_day", &OfferRecord::setLoan_day},
    {"eipo", &OfferRecord::setEipo},
    {"lot_size", &OfferRecord::setLot_size},
    {"eiponum", &OfferRecord::setEiponum},
    {"internet_cutofftime", &OfferRecord::setInternet_cutofftime},
    {"current_time", &OfferRecord::setCurrent_time},
    {"datebegins_sf", &OfferRecord::setDatebegins_sf},
    {"dateends_sf", &OfferRecord::setDateends_sf},
    {"allow_overflow", &OfferRecord::setAllow_overflow},
    {"include_marginvalue", &OfferRecord::setInclude_marginvalue},
    {"financing_type", &OfferRecord::setFinancing_type},
}};

// The text before the first blank: the date of a date-and-time. Unset stays unset.
std::optional<std::string> dateOnly(std::optional<std::string> text) {
    if (text) {
        text->erase(std::min(text->find(' '), text->size()));
    }
    return text;
}

// The broker readings, asked of the current trade organisation for each row.
void applyBrokerRules(TradeStuctData& record, const TradeXmlElement& row) {
    const std::optional<std::string> org = AppUser::defaultUser().currTradeOrg();
    if (!org || !TraderTools::isZuvaRozar(*org)) {
        record.setStarttime(dateOnly(record.starttime()));
        record.setStoptime(dateOnly(record.stoptime()));
    }
    if (org == std::optional<std::string>("ZQK")) {
        record.setTradedate(dateOnly(record.tradedate()));
        record.setTrade_date(dateOnly(record.trade_date()));
        record.setRefund_date(dateOnly(record.refund_date()));
        record.setTrading_date(dateOnly(record.trading_date()));
    }
    if (org == std::optional<std::string>("WUE")) {
        // Spelled so by that back office; its "offer_price" is not the price to show.
        record.setOfferprice(row.attribute("higest_price"));
    }
}

}  // namespace

void ResEIPOQueryList::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records = OfferRows::read(root, kOfferRow, [](TradeStuctData& record, const TradeXmlElement& row) {
        record.setStock_name(TradeRowReader::stockName(row));
        applyBrokerRules(record, row);
    });
}

}  // namespace kq
