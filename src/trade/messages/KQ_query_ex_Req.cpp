/*
 * Builds the general query: login values and the query type are elements of the root, while the
 * order details are attributes of extra.
 */
#include "trade/messages/KQ_query_ex_Req.h"

namespace kq {

Bytes KQ_query_ex_Req::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"session", &session()},
                       {"type", &m_type}});
    // The price is sent as newPrice, whatever the type.
    root.addChild(extraElement({{"entrustId", &m_entrustId}, {"newPrice", &m_price}}));
    return finish(root);
}

}  // namespace kq
