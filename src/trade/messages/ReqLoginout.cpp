/*
 * Builds the logout document, which carries only the user id, password and session of the base
 * request.
 */
#include "trade/messages/ReqLoginout.h"

namespace kq {

Bytes ReqLoginout::toData() const {
    TradeXmlElement root = rootElement("logout");
    root.addChild(elementWithName("user_id", user_id()));
    root.addChild(elementWithName("password", password()));
    root.addChild(elementWithName("session", session()));
    return finish(root);
}

}  // namespace kq
