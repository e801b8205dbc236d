/*
 * Copies the fee elements of a reply into text fields, with no arithmetic or number parsing. When
 * readEnvelope returns false, the fees of the previous reply remain.
 */
#include "trade/messages/ResQueryTradeFee.h"

namespace kq {

void ResQueryTradeFee::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_ccass = root.childText("ccass");
    m_commission = root.childText("commission");
    m_stamp_duty = root.childText("stamp_duty");
    m_levy = root.childText("levy");
    m_tariff = root.childText("tariff");
    m_total_fee = root.childText("total_fee");
    m_trade_value = root.childText("trade_value");
    m_ccy_code = root.childText("ccy_code");
    m_tfee = root.childText("tfee");
}

}  // namespace kq
