#include "trade/messages/ReqQueryHistoryTrade.h"

namespace kq {

Bytes ReqQueryHistoryTrade::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date},
                       {"session", &session()}});
    if (m_order_id) {
        root.addChild(extraElement(
            {{"oredr_id", &m_order_id}, {"entrust_day", &m_entrust_day}, {"market_code", &m_market_code}}));
    }
    return finish(root);
}

}  // namespace kq
