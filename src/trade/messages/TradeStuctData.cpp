/*
 * Compares row records and derives codes and order-state fields from their stored text, afresh on
 * each call.
 */
#include "trade/messages/TradeStuctData.h"

namespace kq {

bool TradeStuctData::isEqual(const TradeStuctData& other) const {
    return m_order_id && other.m_order_id && *m_order_id == *other.m_order_id;
}

std::string TradeStuctData::stockCode() const {
    // A record without a market code is converted as market 0.
    const int32_t market = m_market_code ? TraderTools::getMarketSignToMarkettyid(*m_market_code) : 0;
    return TraderTools::allocString_Short2FullCode(
        m_stock_code ? std::optional<std::string_view>(*m_stock_code) : std::nullopt, market);
}

// The initialisers are positional, so they must keep the order OrderStateFields expects.
TradeStuctData::operator TraderTools::OrderStateFields() const {
    return {m_order_status, m_origin_status, m_status_hs, m_filled_qty};
}

}  // namespace kq
