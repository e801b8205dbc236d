/*
 * Builds the query for IPO applications, with paging as root attributes and filters as child
 * elements.
 */
#include "trade/messages/ReqIpoQuery.h"

namespace kq {

Bytes ReqIpoQuery::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    // These are literals, so a caller cannot ask for a later page: begin stays 0 and count 500 on
    // each call.
    root.addAttribute("query_mode", "1");
    root.addAttribute("begin", "0");
    root.addAttribute("count", "500");
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"order_id", &m_order_id},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
