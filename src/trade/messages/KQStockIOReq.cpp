/*
 * Builds the XML query for stock movements: the login values from the base request and the query's
 * own filters become children of one root in the listed order, and finish turns that tree into
 * bytes.
 */
#include "trade/messages/KQStockIOReq.h"

namespace kq {

Bytes KQStockIOReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"session", &session()},
                       {"market_code", &m_market_code},
                       {"stock_code", &m_stock_code},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date}});
    return finish(root);
}

}  // namespace kq
