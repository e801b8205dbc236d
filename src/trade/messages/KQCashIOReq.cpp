/*
 * Writes the cash movement query as a flat document of login fields, currency and two dates,
 * without the "extra" child or paging attributes some other requests carry.
 */
#include "trade/messages/KQCashIOReq.h"

namespace kq {

Bytes KQCashIOReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"session", &session()},
                       {"ccy_code", &m_ccy_code},
                       {"begin_date", &m_begin_date},
                       {"end_date", &m_end_date}});
    return finish(root);
}

}  // namespace kq
