#include "trade/messages/ReqQueryCash.h"

namespace kq {

Bytes ReqQueryCash::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae_id},
                       {"password", &password()},
                       {"user_id", &user_id()},
                       {"session", &session()},
                       {"market_code", &m_market_code},
                       {"ccy_code", &m_ccy_code}});
    return finish(root);
}

}  // namespace kq
