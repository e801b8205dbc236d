#include "trade/messages/KQ_query_ex_Res.h"

namespace kq {

void KQ_query_ex_Res::parseXmlData(const TradeXmlElement& root) {
    // The trade-password prompt tells "no trade password yet" from a refusal by the result code.
    if (!readEnvelope(root, true)) {
        return;
    }
    m_type = root.childText("type");
    m_encryptTradePassword = root.childText("count");
    m_maxqty = root.childText("maxqty");
    m_minqty = root.childText("minqty");
}

}  // namespace kq
