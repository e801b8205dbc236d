/*
 * Builds the sub-account query from the login values and ae_id, which is sent as "ae".
 */
#include "trade/messages/ReqAccountInfor.h"

namespace kq {

Bytes ReqAccountInfor::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(
        root,
        {{"user_id", &user_id()}, {"password", &password()}, {"ae", &m_ae_id}, {"session", &session()}});
    return finish(root);
}

}  // namespace kq
