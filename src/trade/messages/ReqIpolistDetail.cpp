/*
 * Builds the query for one IPO's terms, with fixed paging on the root and an optional extra
 * element at the end.
 */
#include "trade/messages/ReqIpolistDetail.h"

namespace kq {

Bytes ReqIpolistDetail::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    root.addAttribute("query_mode", "1");
    root.addAttribute("begin", "0");
    root.addAttribute("count", "500");
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"stock_code", &m_stock_code},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date},
                       {"session", &session()}});
    // Unset and empty numbers are treated alike: either way the document has no extra element,
    // rather than one with an empty attribute.
    if (m_eiponum && !m_eiponum->empty()) {
        root.addChild(extraElement({{"eiponum", &m_eiponum}}));
    }
    return finish(root);
}

}  // namespace kq
