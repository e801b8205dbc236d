/*
 * Reads the rows of past orders into a fresh list: the table copies plain attributes, and a
 * callback adds the filled quantity, which comes from a shared helper. A reply whose envelope is
 * not accepted leaves the earlier list in place.
 */
#include "trade/messages/ResQueryHistoryOrder.h"

#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 13> kHistoryOrderRow{{
    {"order_id", &T::setOrder_id},
    {"market_code", &T::setMarket_code},
    {"stock_code", &T::setStock_code},
    {"order_side", &T::setOrder_side},
    {"order_price", &T::setOrder_price},
    {"order_qty", &T::setOrder_qty},
    {"order_time", &T::setOrder_time},
    {"order_date", &T::setOrder_date},
    {"trade_type", &T::setTrade_type},
    {"order_status", &T::setOrder_status},
    {"order_status_name", &T::setOrder_status_name},
    {"filled_price", &T::setFilled_price},
    {"origin_status", &T::setOrigin_status},
}};

}  // namespace

void ResQueryHistoryOrder::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records = TradeRowReader::records(root, kHistoryOrderRow,
                                        [](TradeStuctData& record, const TradeXmlElement& row) {
                                            // Not in the table, because filledQuantity works on
                                            // the whole row element while a table entry pairs one
                                            // attribute with one setter.
                                            record.setFilled_qty(TradeRowReader::filledQuantity(row));
                                        });
}

}  // namespace kq
