/*
 * Builds the IPO application as a flat list of elements under the root. Market and stock codes are
 * sent as "market" and "symbol", names that differ from the members, and the amounts go out as the
 * texts the caller set, with no calculation or check here.
 */
#include "trade/messages/ReqIpoApply.h"

namespace kq {

Bytes ReqIpoApply::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"symbol", &m_stock_code},
                       {"order_qty", &m_order_qty},
                       {"order_fee", &m_order_fee},
                       {"loan_type", &m_loan_type},
                       {"loan_ratio", &m_loan_ratio},
                       {"loan_amount", &m_loan_amount},
                       {"apply_amount", &m_apply_amount},
                       {"trade_fee", &m_trade_fee},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
