/*
 * Writes the query for registered bank accounts, with the paging as root attributes and the rest
 * as elements. The constructor sets business to "1", so a withdrawal has to set "2" before
 * toData().
 */
#include "trade/messages/KQQueryBankAccountReq.h"

namespace kq {

Bytes KQQueryBankAccountReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    root.addAttribute("query_mode", "1");
    root.addAttribute("begin", "0");
    root.addAttribute("count", "50");
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae},
                       {"session", &session()},
                       {"business", &m_business}});
    root.addChild(extraElement({{"type", &m_type}}));
    return finish(root);
}

}  // namespace kq
