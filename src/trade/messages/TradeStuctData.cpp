#include "trade/messages/TradeStuctData.h"

namespace kq {

bool TradeStuctData::isEqual(const TradeStuctData& other) const {
    return m_order_id && other.m_order_id && *m_order_id == *other.m_order_id;
}

}  // namespace kq
