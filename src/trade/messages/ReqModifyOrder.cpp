/*
 * Builds the order change: order_id names the order, and price and quantity are both sent, so a
 * caller changing one must also set the other. The side and stock go along with them.
 */
#include "trade/messages/ReqModifyOrder.h"

namespace kq {

Bytes ReqModifyOrder::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"order_id", &m_order_id},
                       {"order_price", &m_order_price},
                       {"order_qty", &m_order_qty},
                       {"stock_code", &m_stock_code},
                       {"market_code", &m_market_code},
                       {"order_side", &m_order_side},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
