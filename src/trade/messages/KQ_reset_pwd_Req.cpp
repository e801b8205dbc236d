#include "trade/messages/KQ_reset_pwd_Req.h"

namespace kq {

Bytes KQ_reset_pwd_Req::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root,
                {{"ae", &m_ae}, {"user_id", &user_id()}, {"password", &password()}, {"session", &session()}});
    root.addChild(extraElement({{"areaCode", &m_area_code},
                                {"phoneNumber", &m_phoneNumber},
                                {"phoneCaptcha", &m_phoneCaptcha},
                                {"password", &m_resetPassword},
                                {"reset_type", &m_reset_type},
                                {"verify_num", &m_verify_num},
                                {"date_of_birth", &m_date_of_birth},
                                {"email", &m_email},
                                {"verify_key", &m_verify_key},
                                {"notify_address", &m_email}}));
    return finish(root);
}

std::string KQ_reset_pwd_Req::maskedForLog(std::string text) const {
    // The attribute by name even when the new password is empty, then the value wherever else it stands.
    text = maskAttribute(BaseReq::maskedForLog(std::move(text)), "password", kMask);
    // The proof of identity and the SMS code are as secret as the password they reset.
    for (const std::string_view proof :
         {"phoneCaptcha", "verify_num", "verify_key", "date_of_birth", "email", "notify_address"}) {
        text = maskAttribute(std::move(text), proof, kMask);
    }
    return maskSecret(std::move(text), m_resetPassword);
}

}  // namespace kq
