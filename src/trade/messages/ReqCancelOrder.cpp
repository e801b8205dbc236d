/*
 * Builds the order cancellation: besides the order's id, the document repeats its stock, market,
 * side, quantity and price, so the caller must fill these as well. The session stands in the
 * middle of the list, not last.
 */
#include "trade/messages/ReqCancelOrder.h"

namespace kq {

Bytes ReqCancelOrder::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"order_id", &m_order_id},
                       {"stock_code", &m_stock_code},
                       {"market_code", &m_market_code},
                       {"session", &session()},
                       {"order_side", &m_order_side},
                       {"order_qty", &m_order_qty},
                       {"order_price", &m_order_price}});
    return finish(root);
}

}  // namespace kq
