#pragma once

#include "features/account/core/AccountExchange.h"
#include "http/BaseLogic.h"

#include <string>

namespace kq {

// The login-password change: returns at once and later runs exactly one of its blocks on the main queue
// (the success block for result 1). The form has checked the input; nothing is checked here.
class SettingModifyPasswordLogic : public BaseLogic {
public:
    // The confirmation is the form's business and is never sent.
    static void setOldPwd(const std::string& oldPwd, const std::string& newPwd,
                          const std::string& newPwdComfirm, AccountBlock successBlock,
                          AccountBlock failedBlock);
    // "txz" for a passport log-in, "mobile" for every other.
    static std::string subTypeForLoginType(int16_t loginType);
};

}  // namespace kq
