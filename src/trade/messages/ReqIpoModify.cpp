/*
 * Builds the change of an existing IPO application: the same values as ReqIpoApply sends, plus the
 * order_id that picks the application. The new values are sent whole, not as differences. Here
 * "session" comes before "trade_fee", so the two lists are not interchangeable.
 */
#include "trade/messages/ReqIpoModify.h"

namespace kq {

Bytes ReqIpoModify::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"order_id", &m_order_id},
                       {"symbol", &m_stock_code},
                       {"order_qty", &m_order_qty},
                       {"order_fee", &m_order_fee},
                       {"loan_type", &m_loan_type},
                       {"loan_ratio", &m_loan_ratio},
                       {"loan_amount", &m_loan_amount},
                       {"apply_amount", &m_apply_amount},
                       {"session", &session()},
                       {"trade_fee", &m_trade_fee}});
    return finish(root);
}

}  // namespace kq
