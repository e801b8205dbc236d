#include "trade/messages/ReqQueryTodayTrade.h"

namespace kq {

Bytes ReqQueryTodayTrade::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(
        root,
        {{"password", &password()}, {"ae", &m_ae_id}, {"user_id", &user_id()}, {"session", &session()}});
    if (m_order_id) {
        root.addChild(extraElement({{"oredr_id", &m_order_id}, {"market_code", &m_market_code}}));
    }
    return finish(root);
}

}  // namespace kq
