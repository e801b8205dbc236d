#include "trade/messages/ResMaxBuy.h"

namespace kq {

void ResMaxBuy::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_max_buy = root.childText("max_buy");
    m_saleEnableAmount = root.childText("saleEnableAmount");
    m_cashEnableIntAmount = root.childText("cashEnableIntAmount");
    m_maxPurchasingPower = root.childText("maxPurchasingPower");
    m_cashPurchasingPower = root.childText("cashPurchasingPower");
    m_marginAmountMarginQuantity = root.childText("marginAmountMarginQuantity");
    m_marginBalanceMarginQuantity = root.childText("marginBalanceMarginQuantity");
}

}  // namespace kq
