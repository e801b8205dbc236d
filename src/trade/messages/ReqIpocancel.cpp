/*
 * Builds the withdrawal of an IPO application, with order_id naming it and the other elements
 * repeating its values.
 */
#include "trade/messages/ReqIpocancel.h"

namespace kq {

Bytes ReqIpocancel::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"order_id", &m_order_id},
                       {"symbol", &m_stock_code},
                       {"order_qty", &m_order_qty},
                       {"loan_ratio", &m_loan_ratio},
                       {"loan_amount", &m_loan_amount},
                       {"order_fee", &m_order_fee},
                       {"order_price", &m_order_price},
                       {"apply_amount", &m_apply_amount},
                       {"session", &session()}});
    // The quantity is sent twice, as an element and as an attribute of extra; both read
    // m_order_qty, so one setter call keeps them equal.
    root.addChild(extraElement({{"order_qty", &m_order_qty}}));
    return finish(root);
}

}  // namespace kq
