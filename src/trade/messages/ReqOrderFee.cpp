/*
 * Builds the fee query for an order described by its values; it sends no order id, so the order
 * need not exist yet. m_lots is sent as "share", separately from order_qty, and nothing here
 * converts one into the other.
 */
#include "trade/messages/ReqOrderFee.h"

namespace kq {

Bytes ReqOrderFee::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"password", &password()},
                       {"user_id", &user_id()},
                       {"stock_code", &m_stock_code},
                       {"market_code", &m_market_code},
                       {"order_price", &m_order_price},
                       {"order_qty", &m_order_qty},
                       {"order_side", &m_order_side},
                       {"ccy_code", &m_ccy_code},
                       {"product_type", &m_product_type},
                       {"trade_type", &trade_type()},
                       {"share", &m_lots},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
