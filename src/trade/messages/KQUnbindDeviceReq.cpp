/*
 * Builds the unbinding request and its masked log form; the machine's identity is read when the
 * document is built, not stored in the request.
 */
#include "trade/messages/KQUnbindDeviceReq.h"

#include "foundation/Tools.h"

namespace kq {

Bytes KQUnbindDeviceReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"user_id", &user_id()}, {"password", &password()}, {"session", &session()}});
    // Both values are named locals because extraElement receives their addresses, which must stay
    // valid during the call.
    const std::optional<std::string> device = Tools::getHardwareUUID();
    const std::optional<std::string> name{std::string(kDeviceName)};
    root.addChild(extraElement({{"device_code", &device}, {"device_name", &name}, {"opt_code", &m_otpcode}}));
    return finish(root);
}

std::string KQUnbindDeviceReq::maskedForLog(std::string text) const {
    text = BaseReq::maskedForLog(std::move(text));
    // The mask goes by the written attribute name, opt_code, not the member's name.
    return m_otpcode && !m_otpcode->empty() ? maskAttribute(std::move(text), "opt_code", kMask) : text;
}

}  // namespace kq
