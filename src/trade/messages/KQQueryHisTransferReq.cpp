/*
 * Writes the transfer history query, with fixed paging as root attributes and the login fields and
 * date range as elements. The dates go out as set, with no check of their order or form here.
 */
#include "trade/messages/KQQueryHisTransferReq.h"

namespace kq {

Bytes KQQueryHisTransferReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    root.addAttribute("query_mode", "1");
    root.addAttribute("begin", "0");
    root.addAttribute("count", "50");
    addElements(root, {{"ae", &m_ae},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"session", &session()},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date}});
    return finish(root);
}

}  // namespace kq
