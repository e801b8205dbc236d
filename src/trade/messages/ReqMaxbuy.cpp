/*
 * Builds the query for the largest tradable quantity from the price, available balance and stock.
 * The trade type is read through an accessor, not from a member named here.
 */
#include "trade/messages/ReqMaxbuy.h"

namespace kq {

Bytes ReqMaxbuy::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_account},
                       {"ccy_code", &m_ccy_code},
                       {"market_code", &m_market_code},
                       {"stock_code", &m_stock_code},
                       {"avail_bal", &m_avail_bal},
                       {"price", &m_price},
                       {"trade_type", &trade_type()},
                       {"user_id", &user_id()},
                       {"session", &session()}});
    // The entrusted amount goes into extra, apart from the other inputs.
    root.addChild(extraElement({{"entrustAmount", &m_entrustAmount}}));
    return finish(root);
}

}  // namespace kq
