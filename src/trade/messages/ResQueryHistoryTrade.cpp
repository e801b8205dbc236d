/*
 * Reads the rows of past trades into a fresh list, with plain attributes copied by table and the
 * remaining fields set by a callback on each row. The list is replaced as a whole, and stays
 * unchanged when readEnvelope returns false.
 */
#include "trade/messages/ResQueryHistoryTrade.h"

#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 16> kHistoryTradeRow{{
    {"order_id", &T::setOrder_id},
    {"trade_id", &T::setTrade_id},
    {"market_code", &T::setMarket_code},
    {"stock_code", &T::setStock_code},
    {"order_side", &T::setOrder_side},
    {"order_price", &T::setOrder_price},
    {"order_qty", &T::setOrder_qty},
    {"filled_time", &T::setFilled_time},
    {"order_date", &T::setOrder_date},
    {"order_status", &T::setOrder_status},
    {"order_status_name", &T::setOrder_status_name},
    {"trade_type", &T::setTrade_type},
    {"filled_price", &T::setFilled_price},
    {"remark", &T::setRemark},
    {"fund_account", &T::setFund_account},
    {"iasia_subseqid", &T::setIasia_subseqid},
}};

}  // namespace

void ResQueryHistoryTrade::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records = TradeRowReader::records(root, kHistoryTradeRow,
                                        [](TradeStuctData& record, const TradeXmlElement& row) {
                                            // The filled quantity and the opposite seat are worked
                                            // out by helpers from the row element, so neither has
                                            // a table entry.
                                            record.setFilled_qty(TradeRowReader::filledQuantity(row));
                                            record.setOpp_seat_no(TradeRowReader::oppositeSeat(row));
                                            // Copied directly, with no status rule applied; a row
                                            // without the attribute leaves the field unset.
                                            record.setOrigin_status(row.attribute("origin_status"));
                                        });
}

}  // namespace kq
