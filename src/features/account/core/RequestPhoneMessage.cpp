#include "features/account/core/RequestPhoneMessage.h"

#include "features/account/core/AccountText.h"
#include "http/ResponseServersDomain.h"

namespace kq {

RequestPhoneMessage::RequestPhoneMessage(const std::optional<std::string>& newPhone,
                                         const std::optional<std::string>& verifyCode,
                                         const std::optional<std::string>& action)
    : m_newMobile(accountText(newPhone)),
      m_verifyCode(accountText(verifyCode)),
      m_action(accountText(action)) {}

std::string RequestPhoneMessage::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestPhoneMessage::requestParamsDic() const {
    return nlohmann::json{{"phoneNumber", m_newMobile},
                          {"verifyCode", m_verifyCode},
                          {"action", m_action.empty() ? std::string(kDefaultAction) : m_action},
                          {"isVerify", "false"},
                          {"msgContent", ""}};
}

}  // namespace kq
