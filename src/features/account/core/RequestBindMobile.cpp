#include "features/account/core/RequestBindMobile.h"

#include "features/account/core/AccountText.h"
#include "foundation/AppUser.h"
#include "foundation/SecurityUtil.h"
#include "foundation/Tools.h"
#include "http/ResponseServersDomain.h"

namespace kq {

RequestBindMobile::RequestBindMobile(const std::optional<std::string>& method,
                                     const std::optional<std::string>& captchecode,
                                     const std::optional<std::string>& newPhone,
                                     const std::optional<std::string>& verifyCode,
                                     const std::optional<std::string>& outUid)
    : m_method(accountText(method)),
      m_newMobile(accountText(newPhone)),
      m_verify_code(accountText(verifyCode)),
      m_captchecode(accountText(captchecode)),
      m_outUid(accountText(outUid)) {
    setUserId(AppUser::defaultUser().UAPID().value_or(std::string()));
}

std::string RequestBindMobile::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestBindMobile::needSecurityString() const {
    nlohmann::json inner{{"uid", userId()},
                         {"method", m_method},
                         {"old", m_oldMobile},
                         {"_new", m_newMobile},
                         {"verify_code", m_verify_code},
                         {"keycode", Tools::getHardwareUUID().value_or(std::string())},
                         {"captchecode", m_captchecode},
                         {"outuid", m_outUid},
                         {"smstype", m_smstype}};
    if (m_isCheck) inner["new_pwd"] = m_new_pwd;
    return inner;
}

std::string RequestBindMobile::securityText() const {
    // Typed text that is not UTF-8 is replaced rather than throwing out of the body's builder.
    return needSecurityString().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json RequestBindMobile::requestParamsDic() const {
    const std::string key = SecurityUtil::fieldKey();
    return nlohmann::json{
        {std::string(kKeyKey),
         SecurityUtil::encryptAES128Data(securityText(), key, key).value_or(std::string())}};
}

}  // namespace kq
