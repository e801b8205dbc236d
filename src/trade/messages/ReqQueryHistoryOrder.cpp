#include "trade/messages/ReqQueryHistoryOrder.h"

namespace kq {

Bytes ReqQueryHistoryOrder::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
