#include "trade/messages/ReqVerifycode.h"

#include "foundation/Tools.h"

namespace kq {

Bytes ReqVerifycode::toData() const {
    TradeXmlElement root = rootElement("verifycode");
    root.addChild(elementWithName("user_id", user_id()));
    root.addChild(elementWithName("password", password()));
    root.addChild(elementWithName("session", session()));
    TradeXmlElement extra = elementWithName("extra");
    extra.addAttribute("device_code", Tools::getHardwareUUID().value_or(""));
    extra.addAttribute("device_name", std::string(kDeviceName));
    extra.addAttribute("areaCode", m_area_code.value_or(""));
    extra.addAttribute("phoneNumber", m_phone_code.value_or(""));
    extra.addAttribute("verify_type", m_verify_type.value_or(""));
    extra.addAttribute("verifycode_adderss", m_verifycode_adderss.value_or(""));
    extra.addAttribute("send_way", m_send_way.value_or(""));
    root.addChild(std::move(extra));
    return finish(root);
}

}  // namespace kq
