#include "trade/messages/ReqQueryTodayOrder.h"

namespace kq {

Bytes ReqQueryTodayOrder::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(
        root,
        {{"password", &password()}, {"ae", &m_ae_id}, {"user_id", &user_id()}, {"session", &session()}});
    if (m_order_id) {
        root.addChild(extraElement({{"order_id", &m_order_id}}));
    }
    return finish(root);
}

}  // namespace kq
