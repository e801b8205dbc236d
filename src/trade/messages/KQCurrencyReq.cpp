/*
 * Writes the currency balance query, which carries only ae and the login fields as elements.
 */
#include "trade/messages/KQCurrencyReq.h"

namespace kq {

Bytes KQCurrencyReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root,
                {{"ae", &m_ae}, {"user_id", &user_id()}, {"password", &password()}, {"session", &session()}});
    return finish(root);
}

}  // namespace kq
