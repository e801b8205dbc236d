/*
 * Writes the withdrawal notice, with the transfer method as its one optional part.
 */
#include "trade/messages/KQQueryCashOutReq.h"

namespace kq {

Bytes KQQueryCashOutReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"bank_user_id", &m_bank_user_id},
                       {"amount", &m_amount},
                       {"ae", &m_ae},
                       {"session", &session()},
                       {"access_type", &m_access_type},
                       {"user_id", &user_id()},
                       {"ccy_code", &m_ccy_code},
                       {"bank_id", &m_bank_id},
                       {"password", &password()},
                       {"remark", &m_remark}});
    // Unset and empty count the same: either way the whole "extra" child is left out, whereas the
    // deposit notice sends it without attributes. A method of "1" gives an "extra" with that
    // single attribute.
    if (m_transfer_method && !m_transfer_method->empty()) {
        root.addChild(extraElement({{"transfer_method", &m_transfer_method}}));
    }
    return finish(root);
}

}  // namespace kq
