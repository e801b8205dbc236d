/*
 * Reads the trade rows into a fresh list: the table copies plain attributes, then a callback
 * applies the shared status rule and sets the fields that come from helpers or are stored under
 * another name. A refused envelope leaves the earlier list in place.
 */
#include "trade/messages/ResQueryTodayTrade.h"

#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 21> kTodayTradeRow{{
    {"trade_id", &T::setTrade_id},
    {"order_date", &T::setOrder_date},
    {"order_time", &T::setOrder_time},
    {"order_id", &T::setOrder_id},
    {"market_code", &T::setMarket_code},
    {"stock_code", &T::setStock_code},
    {"order_side", &T::setOrder_side},
    {"order_price", &T::setOrder_price},
    {"filled_price", &T::setFilled_price},
    {"order_qty", &T::setOrder_qty},
    {"filled_time", &T::setFilled_time},
    {"order_status", &T::setOrder_status},
    {"order_status_name", &T::setOrder_status_name},
    {"origin_status", &T::setOrigin_status},
    {"log_status", &T::setLog_status},
    {"trade_type", &T::setTrade_type},
    {"terminal", &T::setTerminal},
    {"ccy_code", &T::setCcy_code},
    {"remark", &T::setRemark},
    {"fund_account", &T::setFund_account},
    {"iasia_subseqid", &T::setIasia_subseqid},
}};

}  // namespace

void ResQueryTodayTrade::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records =
        TradeRowReader::records(root, kTodayTradeRow, [](TradeStuctData& record, const TradeXmlElement& row) {
            // Works on the record itself, unlike the helpers below, which take their values from
            // the row element.
            TradeRowReader::applyStatusRule(record);
            record.setFilled_qty(TradeRowReader::filledQuantity(row));
            record.setOpp_seat_no(TradeRowReader::oppositeSeat(row));
            // The attribute and the field differ in name here; without the attribute the stop
            // price is unset.
            record.setStopLoss_price(row.attribute("stop_price"));
        });
}

// Empties the list but keeps it present, so records() does not go back to the state before the
// first reply.
void ResQueryTodayTrade::clearLists() {
    if (m_records) {
        m_records->clear();
    }
}

}  // namespace kq
