#include "trade/messages/KQ_query_ex_Res.h"

namespace kq {

void KQ_query_ex_Res::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_type = root.childText("type");
    m_encryptTradePassword = root.childText("count");
    m_maxqty = root.childText("maxqty");
    m_minqty = root.childText("minqty");
}

}  // namespace kq
