#include "trade/messages/ReqQueryHolding.h"

namespace kq {

Bytes ReqQueryHolding::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(
        root,
        {{"password", &password()}, {"user_id", &user_id()}, {"ae", &m_ae_id}, {"session", &session()}});
    return finish(root);
}

}  // namespace kq
