#include "trade/messages/ReqQueryFundingcurrency.h"

namespace kq {

Bytes ReqQueryFundingcurrency::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"password", &password()}, {"user_id", &user_id()}, {"session", &session()}});
    return finish(root);
}

}  // namespace kq
