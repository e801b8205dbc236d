#include "trade/messages/ReqPlaceOrder.h"

namespace kq {

Bytes ReqPlaceOrder::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"session", &session()},
                       {"password", &password()},
                       {"ae", &m_ae_id},
                       {"user_id", &user_id()},
                       {"stock_code", &m_stock_code},
                       {"market_code", &m_market_code},
                       {"order_price", &m_order_price},
                       {"order_qty", &m_order_qty},
                       {"order_side", &m_order_side},
                       {"trade_type", &trade_type()},
                       {"ccy_code", &m_ccy_code}});
    root.addChild(extraElement(
        {{"option_price", &m_option_price}, {"trade_conditon", &m_trade_conditon}, {"bcan", &m_bcan}}));
    return finish(root);
}

}  // namespace kq
