/*
 * Builds the query for the IPO list: fixed paging attributes on the root, then login values,
 * filters and session as elements.
 */
#include "trade/messages/ReqIpolist.h"

namespace kq {

Bytes ReqIpolist::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    // The count of 1000 is twice that of ReqIpoQuery and ReqIpolistDetail; begin stays 0, so
    // repeated calls ask for the same page.
    root.addAttribute("query_mode", "1");
    root.addAttribute("begin", "0");
    root.addAttribute("count", "1000");
    addElements(root, {{"password", &password()},
                       {"user_id", &user_id()},
                       {"ae", &m_ae_id},
                       {"market", &m_market_code},
                       {"stock_code", &m_stock_code},
                       {"hide_overdue", &m_hide_overdue},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date},
                       {"session", &session()}});
    return finish(root);
}

}  // namespace kq
