#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The registration service's own SMS sending, used once the number's other account is known.
class RequestPhoneMessage : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/registration/MsgVerifyCode";
    static constexpr std::string_view kDefaultAction = "sendCode";

    RequestPhoneMessage(const std::optional<std::string>& newPhone,
                        const std::optional<std::string>& verifyCode,
                        const std::optional<std::string>& action);

    std::string requestUrl() const override;
    // "phoneNumber", "verifyCode", "action" ("sendCode" when empty), "isVerify" ("false"), "msgContent" ("").
    nlohmann::json requestParamsDic() const override;

private:
    std::string m_newMobile;
    std::string m_verifyCode;
    std::string m_action;
};

}  // namespace kq
