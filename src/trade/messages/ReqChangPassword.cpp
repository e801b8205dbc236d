/*
 * Builds the password change and masks its log text; the current password comes from the base
 * request, the new one from this class.
 */
#include "trade/messages/ReqChangPassword.h"

namespace kq {

Bytes ReqChangPassword::toData() const {
    TradeXmlElement root = rootElement("change_password");
    root.addChild(elementWithName("user_id", user_id()));
    root.addChild(elementWithName("session", session()));
    root.addChild(elementWithName("password", password()));
    root.addChild(elementWithName("new_password", m_newpassword));
    root.addChild(elementWithName("ae", m_ae_id));
    TradeXmlElement extra = elementWithName("extra");
    // An unset reset_type is written as an empty attribute, so extra always has it.
    extra.addAttribute("reset_type", m_reset_type.value_or(""));
    root.addChild(std::move(extra));
    return finish(root);
}

std::string ReqChangPassword::maskedForLog(std::string text) const {
    // The base masks first, then the new password is masked by its value.
    return maskSecret(BaseReq::maskedForLog(std::move(text)), m_newpassword);
}

}  // namespace kq
