/*
 * Builds the login document and its masked log form. The account values are elements of the root,
 * while the two-factor and device values are attributes of extra, some of them written only in
 * certain login modes.
 */
#include "trade/messages/ReqLogin.h"

#include "foundation/Tools.h"

namespace kq {

std::optional<std::string> ReqLogin::languageForSetting(uint64_t lang) {
    switch (lang) {
    case 1: return "CHS";
    case 2: return "CHT";
    case 3: return "ENG";
    default: return std::nullopt;
    }
}

Bytes ReqLogin::toData() const {
    TradeXmlElement root = rootElement("login");
    root.addChild(elementWithName("user_id", user_id()));
    root.addChild(elementWithName("password", password()));
    root.addChild(elementWithName("language", m_language));
    root.addChild(elementWithName("terminal_type", m_terminal_type));
    root.addChild(elementWithName("encoding", std::string("utf8")));
    root.addChild(elementWithName("session", session()));

    TradeXmlElement extra = elementWithName("extra");
    extra.addAttribute("opt_code", m_otpcode.value_or(""));
    extra.addAttribute("device_code", Tools::getHardwareUUID().value_or(""));
    // The device name is the terminal type again, so setting terminal_type changes both places.
    extra.addAttribute("device_name", m_terminal_type.value_or(""));
    // Only type 5 is written; with the default 0 neither useridtype nor matchno appears. A matchno
    // that is set but empty is still written.
    if (m_useridtype == kUserIdTypeSessionToken) {
        extra.addAttribute("useridtype", std::to_string(m_useridtype));
        if (m_matchno) {
            extra.addAttribute("matchno", *m_matchno);
        }
    }
    extra.addAttribute("phoneNumber", m_phone_code.value_or(""));
    extra.addAttribute("areaCode", m_area_code.value_or(""));
    // The flag alone decides: without it the three values are left out even if set, and with it
    // unset ones are written empty.
    if (m_iszuvarozaroptcode) {
        extra.addAttribute("sms_serialno", m_sms_serialno.value_or(""));
        extra.addAttribute("send_way", m_send_way.value_or(""));
        extra.addAttribute("verifycode_adderss", m_verifycode_adderss.value_or(""));
    }
    root.addChild(std::move(extra));
    return finish(root);
}

std::string ReqLogin::maskedForLog(std::string text) const {
    text = BaseReq::maskedForLog(std::move(text));
    // An unset or empty code leaves nothing to hide, so the base's text is returned.
    return m_otpcode && !m_otpcode->empty() ? maskAttribute(std::move(text), "opt_code", kMask) : text;
}

}  // namespace kq
