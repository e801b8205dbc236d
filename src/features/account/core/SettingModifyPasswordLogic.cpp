/*
 * Sends the change of the login password for the current user, with the sub type that fits the way
 * the user logged in.
 */
#include "features/account/core/SettingModifyPasswordLogic.h"

#include "features/account/core/RequestSetUserPassword.h"
#include "foundation/AppUser.h"

#include <memory>

namespace kq {

// Tests for the passport type alone, so a login type added later is sent as mobile until it gets a
// case here.
std::string SettingModifyPasswordLogic::subTypeForLoginType(int16_t loginType) {
    return std::string(loginType == AppUser::kLoginPassport ? RequestSetUserPassword::kSubTypePassport
                                                            : RequestSetUserPassword::kSubTypeMobile);
}

void SettingModifyPasswordLogic::setOldPwd(const std::string& oldPwd, const std::string& newPwd,
                                           const std::string& /*newPwdComfirm*/, AccountBlock successBlock,
                                           AccountBlock failedBlock) {
    // The login type is read at the time of the call, so a later change of login does not alter a
    // request already built.
    auto request = std::make_shared<RequestSetUserPassword>(
        oldPwd, newPwd, subTypeForLoginType(AppUser::defaultUser().loginType()));
    runAccountExchange<Response>(std::move(request), std::move(successBlock), std::move(failedBlock));
}

}  // namespace kq
